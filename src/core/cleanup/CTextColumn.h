#pragma once

#include <QString>
#include <utility>
#include <vector>

class CBulkCommands;
class CDesktop;
class CFilenameMask;
class CMaskField;
class CRenameModel;

// A column of text from the clipboard, put into the new names one line of the clipboard per
// name: at the same column of every name, counted from the start of the names or, when they
// are right-justified, from their end, starting at a chosen name and going down. A selected
// range of columns is replaced.
class CTextColumn {
public:
    // The command: the column and the first name come from the caret or selection of the mask
    // edit, or of the active new-names pane when one of those had the focus last. Starts a new
    // undo step of the mask, puts the clipboard's pieces into the names and shows the new first
    // name in the mask edit. The pass is the bulk commands' one: a piece that would put a line
    // break into a name changes nothing and is reported.
    static void Insert(CRenameModel& model, CBulkCommands& bulk, CFilenameMask& mask,
                       const CMaskField& maskField, bool fromMaskEdit, CDesktop& desktop);

    // The pieces are the clipboard text without its carriage returns, divided at every line
    // feed: a final line feed gives an empty last piece, an empty text none. Piece k goes into
    // line startLine + k. Left-justified, start and end count from the start of a name;
    // right-justified, they count back from its end (start >= end).
    CTextColumn(const QString& clipboardText, int startLine, int start, int end, bool right);

    qsizetype PieceCount() const { return qsizetype(pieces.size()); }
    // The line transformation: appends line index with its piece in place, or as it was.
    void operator()(QString& result, const QString& line, int index) const;

private:
    QString text;
    // Where each piece starts in text, and its length.
    std::vector<std::pair<qsizetype, qsizetype>> pieces;
    int startLine;
    int start;
    int end;
    bool right;
};

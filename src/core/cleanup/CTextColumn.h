#pragma once

#include <QString>
#include <QStringList>

class CFilenameMask;
class CMaskField;
class CRenameModel;
struct CPlatform;

// A column of text from the clipboard, put into the new names one line of the clipboard per
// name: at the same column of every name, counted from the start of the names or, when they
// are right-justified, from their end, starting at a chosen name and going down. A selected
// range of columns is replaced.
class CTextColumn {
public:
    // The clipboard text without its carriage returns, divided at every line feed: a final line
    // feed gives an empty last piece. An empty text gives no pieces.
    static QStringList Pieces(const QString& clipboardText);

    // The command: the column and the first name come from the caret or selection of the mask
    // edit, or of the active new-names pane when one of those had the focus last. Starts a new
    // undo step of the mask, puts the clipboard's pieces into the names and shows the new first
    // name in the mask edit. A piece that would put a line break into a name changes nothing
    // and is reported.
    static void Insert(CRenameModel& model, CFilenameMask& mask, const CMaskField& maskField,
                       bool fromMaskEdit, CPlatform& platform);

    // Piece k goes into line startLine + k. Left-justified, start and end count from the start
    // of a name; right-justified, they count back from its end (start >= end).
    CTextColumn(QStringList pieces, int startLine, int start, int end, bool right);

    // The line transformation: line index with its piece in place, or as it was.
    QString operator()(const QString& line, int index) const;

private:
    QStringList pieces;
    int startLine;
    int start;
    int end;
    bool right;
};

#include "core/cleanup/CTextColumn.h"

#include "core/model/CBulkCommands.h"
#include "core/model/CFilenameMask.h"
#include "core/model/CMaskField.h"
#include "core/model/CPaneText.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CDesktop.h"

#include <algorithm>

CTextColumn::CTextColumn(const QString& clipboardText, int startLine, int start, int end, bool right)
    : text(clipboardText), startLine(startLine), start(start), end(end), right(right) {
    if (text.contains(u'\r'))
        text.remove(u'\r');
    if (text.isEmpty())
        return;
    qsizetype begin = 0;
    for (qsizetype feed = text.indexOf(u'\n'); feed >= 0; feed = text.indexOf(u'\n', begin)) {
        pieces.emplace_back(begin, feed - begin);
        begin = feed + 1;
    }
    pieces.emplace_back(begin, text.size() - begin);
}

void CTextColumn::operator()(QString& result, const QString& line, int index) const {
    const qsizetype k = qsizetype(index) - startLine;
    if (k < 0 || k >= PieceCount()) {
        result += line;
        return;
    }
    const qsizetype n = line.size();
    // A name too short for the column gets the piece at its end (left) or its start (right);
    // the piece always goes in whole.
    qsizetype from = right ? std::max<qsizetype>(n - start, 0) : std::min<qsizetype>(start, n);
    qsizetype to = right ? std::max<qsizetype>(n - end, 0) : std::min<qsizetype>(end, n);
    // Never half of a character written as a surrogate pair: the range grows to whole
    // characters, and an insertion goes before the character it falls into.
    const bool insertion = from == to;
    if (SplitsSurrogatePair(line, from))
        --from;
    if (insertion)
        to = from;
    else if (SplitsSurrogatePair(line, to))
        ++to;
    const auto [pieceStart, pieceLength] = pieces[size_t(k)];
    result.append(QStringView(line).left(from));
    result.append(QStringView(text).sliced(pieceStart, pieceLength));
    result.append(QStringView(line).sliced(to));
}

void CTextColumn::Insert(CRenameModel& model, CBulkCommands& bulk, CFilenameMask& mask,
                         const CMaskField& maskField, bool fromMaskEdit, CDesktop& desktop) {
    const bool right = model.IsRightJustified();
    const CPaneText& pane = model.ActivePane();
    // An undo in the mask edit right after this brings the names back as they were.
    mask.BeginUndoStep();

    int start = 0;
    int end = 0;
    int startLine = 0;
    int length = 0;
    if (fromMaskEdit) {
        start = maskField.SelectionStart();
        end = maskField.SelectionEnd();
        length = int(maskField.Text().size());
    } else {
        const int startOffset = pane.SelectionStart();
        int endOffset = pane.SelectionEnd();
        startLine = pane.LineFromIndex(startOffset);
        // A selection over several lines shrinks to its start.
        if (pane.LineFromIndex(endOffset) != startLine)
            endOffset = startOffset;
        const int lineStart = pane.LineIndex(startLine);
        start = startOffset - lineStart;
        end = endOffset - lineStart;
        length = pane.LineLength(startOffset);
    }
    if (right) {
        start = length - start;
        end = length - end;
    }

    const CTextColumn column(desktop.ClipboardText(), startLine, start, end, right);
    if (column.PieceCount() == 0)
        return;
    if (bulk.TransformInto(std::cref(column)))
        mask.RefreshMaskFromFirstLine();
}

#include "core/cleanup/CTextColumn.h"

#include "core/model/CFilenameMask.h"
#include "core/model/CMaskField.h"
#include "core/model/CPaneText.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CDesktop.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"

#include <algorithm>

namespace {

constexpr int kLineBreakInPiece = 1630;

} // namespace

QStringList CTextColumn::Pieces(const QString& clipboardText) {
    QString text = clipboardText;
    text.remove(u'\r');
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

CTextColumn::CTextColumn(QStringList pieces, int startLine, int start, int end, bool right)
    : pieces(std::move(pieces)), startLine(startLine), start(start), end(end), right(right) {}

QString CTextColumn::operator()(const QString& line, int index) const {
    const qsizetype k = qsizetype(index) - startLine;
    if (k < 0 || k >= pieces.size())
        return line;
    const qsizetype n = line.size();
    // A name too short for the column gets the piece at its end (left) or its start (right);
    // the piece always goes in whole.
    const qsizetype from = right ? std::max<qsizetype>(n - start, 0) : std::min<qsizetype>(start, n);
    const qsizetype to = right ? std::max<qsizetype>(n - end, 0) : std::min<qsizetype>(end, n);
    const QString& piece = pieces[k];
    QString result;
    result.reserve(n - (to - from) + piece.size());
    result.append(QStringView(line).left(from));
    result.append(piece);
    result.append(QStringView(line).mid(to));
    return result;
}

void CTextColumn::Insert(CRenameModel& model, CFilenameMask& mask, const CMaskField& maskField,
                         bool fromMaskEdit, CPlatform& platform) {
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

    QStringList pieces = Pieces(platform.desktop.ClipboardText());
    if (pieces.isEmpty())
        return;
    if (const std::optional<int> line =
            model.TransformLines(CTextColumn(std::move(pieces), startLine, start, end, right))) {
        platform.prompts.Warning(CStringTable::Load(kLineBreakInPiece).arg(*line + 1));
        return;
    }
    mask.RefreshMaskFromFirstLine();
}

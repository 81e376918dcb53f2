/*
 * Keeps the rename list and the three panes in step, with line i standing for entry i. List text
 * flows out to the panes through the refresh methods, and transformations read the active pane and
 * write both new-names panes.
 */
#include "core/model/CRenameModel.h"

#include "core/model/CPaneText.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"

CRenameModel::CRenameModel(CPaneText& oldPane, CPaneText& leftPane, CPaneText& rightPane)
    : oldPane(oldPane), leftPane(leftPane), rightPane(rightPane) {}

QString CRenameModel::PlaceholderText() {
    return CStringTable::Load(StringId::ChooseFolderPlaceholder);
}

void CRenameModel::SetRightJustified(bool right) {
    if (right == rightJustified)
        return;
    // Must be taken before the flag changes, since ActivePane then returns the other pane.
    CPaneText& from = ActivePane();
    rightJustified = right;
    ActivePane().SetText(from.Text());
}

QString CRenameModel::ListText() const {
    QString text;
    qsizetype size = 0;
    // Two more for each "\r\n"; two names of 5 characters reserve 14 and use 12, as the last has
    // no break.
    for (const auto& entry : renameList)
        size += entry->name.size() + 2;
    text.reserve(size);
    for (size_t i = 0; i < renameList.size(); ++i) {
        if (i > 0)
            text += QLatin1String("\r\n");
        text += renameList[i]->name;
    }
    return text;
}

void CRenameModel::RefreshOldPane() {
    oldPane.SetText(renameList.empty() ? PlaceholderText() : ListText());
}

void CRenameModel::RefreshPanes(bool showPlaceholder) {
    const QString text = showPlaceholder ? PlaceholderText() : ListText();
    oldPane.SetText(text);
    leftPane.SetText(text);
    rightPane.SetText(text);
    maskUndo.Restart(text);
}

bool CRenameModel::HasUnappliedEdits() const {
    const CPaneText& pane = ActivePane();
    // Fewer lines means some entry has lost its name; lines beyond the last entry are not counted
    // as edits.
    if (pane.LineCount() < qsizetype(renameList.size()))
        return true;
    for (size_t i = 0; i < renameList.size(); ++i)
        if (pane.Line(int(i)) != renameList[i]->name)
            return true;
    return false;
}

std::optional<int> CRenameModel::TransformLines(const LineTransform& transform) {
    return TransformLinesInto(
        [&transform](QString& result, const QString& line, int index) { result += transform(line, index); });
}

std::optional<int> CRenameModel::TransformLinesInto(const LineAppend& append) {
    // The whole result is built before a pane is written, so a refused line leaves both as they
    // were.
    const CLinePass::Result result = linePass.Run(ActivePane(), append);
    if (result.refusedLine)
        return result.refusedLine;
    leftPane.SetText(result.text);
    rightPane.SetText(result.text);
    return std::nullopt;
}

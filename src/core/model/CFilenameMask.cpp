#include "core/model/CFilenameMask.h"

#include "core/model/CMaskField.h"
#include "core/model/CPaneText.h"
#include "core/model/CRenameModel.h"

#include <algorithm>

namespace {

// Runs the pane's edits as one bulk edit, closed on every way out.
class CBulkEdit {
public:
    explicit CBulkEdit(CPaneText& pane) : pane(pane) { pane.BeginBulkEdit(); }
    ~CBulkEdit() { pane.EndBulkEdit(); }
    CBulkEdit(const CBulkEdit&) = delete;
    CBulkEdit& operator=(const CBulkEdit&) = delete;

private:
    CPaneText& pane;
};

} // namespace

CFilenameMask::CFilenameMask(CRenameModel& model, CMaskField& field) : model(model), field(field) {}

void CFilenameMask::RefreshMaskFromFirstLine() {
    model.MaskUndo().updatingMask = true;
    QString text = model.ActivePane().Line(0);
    field.SetText(text, 0);
    model.MaskUndo().updatingMask = false;
    const int caret = field.SelectionStart();
    field.Remember(text, caret, caret);
}

void CFilenameMask::Reset() {
    const QString text = model.OldPane().Text();
    model.LeftPane().SetText(text);
    model.RightPane().SetText(text);
    model.MaskUndo().Restart(text);
    RefreshMaskFromFirstLine();
}

void CFilenameMask::BeginUndoStep() {
    model.MaskUndo().BeginStep(model.ActivePane().Text());
}

void CFilenameMask::Undo() {
    // Swap the panes with the snapshot: a second undo brings the undone edits back. The mask
    // edit then shows the first line of what the panes now hold, so the two never disagree.
    CMaskUndoState& mask = model.MaskUndo();
    const QString paneText = model.ActivePane().Text();
    model.LeftPane().SetText(mask.undoSnapshot);
    model.RightPane().SetText(mask.undoSnapshot);
    mask.undoSnapshot = paneText;
    mask.newStepPending = true;
    mask.updatingMask = true;
    const QString first = model.ActivePane().Line(0);
    field.SetText(first, int(std::min<qsizetype>(field.SelectionStart(), first.size())));
    mask.updatingMask = false;
}

void CFilenameMask::OnMaskChanged() {
    CMaskUndoState& mask = model.MaskUndo();
    if (mask.updatingMask)
        return;
    CPaneText& pane = model.ActivePane();

    const QString text = field.Text();
    const QString& before = field.RecordedText();
    int curStart = field.SelectionStart();
    int curEnd = field.SelectionEnd();
    int prevStart = std::clamp(field.RecordedSelStart(), 0, int(before.size()));
    int prevEnd = std::clamp(field.RecordedSelEnd(), prevStart, int(before.size()));
    const int prevLen = int(before.size());

    // The text before the change must be fetched before any line is edited, but only an undo
    // step needs it, and at 100,000 lines it is worth not building it on every key.
    bool snapshotTaken = false;
    auto takeSnapshot = [&] {
        if (!snapshotTaken)
            mask.undoSnapshot = pane.Text();
        snapshotTaken = true;
    };
    if (mask.newStepPending) {
        takeSnapshot();
        mask.newStepPending = false;
    }

    const bool singleDeletion = prevStart == prevEnd && curStart == curEnd && curStart <= prevStart &&
                                curStart < prevLen && text.size() == prevLen - 1 &&
                                QStringView(before).left(curStart) == QStringView(text).left(curStart) &&
                                QStringView(before).mid(curStart + 1) == QStringView(text).mid(curStart);
    if (singleDeletion) {
        if (!mask.inDeletionRun) {
            takeSnapshot();
            mask.lastDeleteColumn = curStart;
            mask.inDeletionRun = true;
        } else if (curStart != mask.lastDeleteColumn && curStart != mask.lastDeleteColumn - 1) {
            takeSnapshot();
        }
        mask.lastDeleteColumn = curStart;
        const int distance = prevLen - curStart;
        Replace(curStart, curStart + 1, distance, distance - 1, QString());
        return;
    }

    QString inserted = curEnd - prevStart > 0 ? text.mid(prevStart, curEnd - prevStart) : QString();
    // The change must be exactly "the old selection replaced by the inserted text". A change
    // whose record does not explain it (the text moved with no caret movement seen) is derived
    // from the texts themselves, so the lines always get the edit the mask got.
    if (before.left(prevStart) + inserted + before.mid(prevEnd) != text) {
        qsizetype prefix = 0;
        const qsizetype shorter = std::min(before.size(), text.size());
        while (prefix < shorter && before[prefix] == text[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix &&
               before[before.size() - 1 - suffix] == text[text.size() - 1 - suffix])
            ++suffix;
        prevStart = int(prefix);
        prevEnd = int(before.size() - suffix);
        inserted = text.mid(prefix, text.size() - suffix - prefix);
    }
    if (HoldsPaneLineBreak(inserted)) {
        // A line break would split every name in two and shift all later lines onto the wrong
        // files; put the mask back as it was.
        mask.updatingMask = true;
        field.SetText(before, prevStart);
        mask.updatingMask = false;
        return;
    }

    if (inserted.isEmpty()) {
        if (!mask.inDeletionRun)
            takeSnapshot();
        mask.inDeletionRun = true;
        mask.lastDeleteColumn = prevStart;
    } else if (mask.inDeletionRun) {
        if (prevStart != mask.lastDeleteColumn)
            takeSnapshot();
        mask.lastInsertColumn = prevStart;
        mask.inDeletionRun = false;
    } else {
        if (prevStart != mask.lastInsertColumn + 1)
            takeSnapshot();
        mask.lastInsertColumn = prevStart;
    }
    Replace(prevStart, prevEnd, prevLen - prevStart, prevLen - prevEnd, inserted);
}

void CFilenameMask::Replace(int start, int end, int distanceStart, int distanceEnd, const QString& inserted) {
    CPaneText& pane = model.ActivePane();
    const bool right = model.IsRightJustified();
    CBulkEdit bulk(pane);
    for (int i = 0; i < pane.LineCount(); ++i) {
        const int s = pane.LineIndex(i);
        const int n = pane.LineLength(s);
        int a = start;
        int b = std::min(end, n);
        if (right) {
            a = n - distanceStart;
            b = n - distanceEnd;
            if (a < 0)
                continue;
        } else if (start > n) {
            continue;
        }
        // The same column can fall inside a character written as a surrogate pair on this line:
        // the range grows to whole characters, and an insertion goes before that character.
        const bool insertion = a == b;
        if (a < n && SplitsSurrogatePair(pane, s + a))
            --a;
        if (insertion)
            b = a;
        else if (b < n && SplitsSurrogatePair(pane, s + b))
            ++b;
        // A line too short for a deletion is left as it is; the line break is never deleted.
        if (a == b && inserted.isEmpty())
            continue;
        pane.SetSelection(s + a, s + b);
        pane.ReplaceSelection(inserted);
    }
}

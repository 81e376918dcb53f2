#include "gui/model/CKestrandEdit.h"

#include "gui/platform/EditContextMenu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

// Files dragged onto the window are for the drop handler, never text for the mask.
bool CarriesFiles(const QMimeData* data) {
    return data && data->hasUrls();
}

} // namespace

CKestrandEdit::CKestrandEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &CKestrandEdit::OnTextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &CKestrandEdit::TrackSelection);
    connect(this, &QLineEdit::selectionChanged, this, &CKestrandEdit::TrackSelection);
    Record();
}

int CKestrandEdit::SelectionStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int CKestrandEdit::SelectionEnd() const {
    return hasSelectedText() ? selectionEnd() : cursorPosition();
}

void CKestrandEdit::SetText(const QString& text, int caret) {
    setText(text);
    setCursorPosition(caret);
    Record();
}

void CKestrandEdit::Record() {
    Remember(text(), SelectionStart(), SelectionEnd());
}

void CKestrandEdit::TrackSelection() {
    // A caret or selection move while the text is what was recorded belongs to the record of
    // the next change. Qt also moves the caret while it changes the text; those moves wait for
    // the change to be handled first.
    if (text() == RecordedText())
        Record();
}

void CKestrandEdit::OnTextChanged() {
    emit maskChanged();
    Record();
}

void CKestrandEdit::RequestUndo() {
    emit undoRequested();
    Record();
}

void CKestrandEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        RequestUndo();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CKestrandEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is the program's own rather than Qt's patched: its Undo and Redo must be the
    // mask's, and Qt's menu offers no dependable way to tell its entries apart.
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    QMenu* menu = CreateEditContextMenu(
        this,
        [this, editable, selected](EditMenuEntry entry) {
            switch (entry) {
            case EditMenuEntry::Undo:
            case EditMenuEntry::Redo:
                return editable;
            case EditMenuEntry::Cut:
            case EditMenuEntry::Delete:
                return editable && selected;
            case EditMenuEntry::Copy:
                return selected;
            case EditMenuEntry::Paste:
                return editable && !QGuiApplication::clipboard()->text().isEmpty();
            case EditMenuEntry::SelectAll:
                return !text().isEmpty() && selectedText() != text();
            }
            return false;
        },
        [this](EditMenuEntry entry) {
            switch (entry) {
            case EditMenuEntry::Undo:
            case EditMenuEntry::Redo:
                return RequestUndo();
            case EditMenuEntry::Cut:
                return cut();
            case EditMenuEntry::Copy:
                return copy();
            case EditMenuEntry::Paste:
                return paste();
            case EditMenuEntry::Delete:
                return del();
            case EditMenuEntry::SelectAll:
                return selectAll();
            }
        });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CKestrandEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (CarriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void CKestrandEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (CarriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void CKestrandEdit::dropEvent(QDropEvent* event) {
    if (CarriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

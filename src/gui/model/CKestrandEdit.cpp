#include "gui/model/CKestrandEdit.h"

#include <QContextMenuEvent>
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
    recordedText = text();
    recordedSelStart = SelectionStart();
    recordedSelEnd = SelectionEnd();
}

void CKestrandEdit::TrackSelection() {
    // A caret or selection move while the text is what was recorded belongs to the record of
    // the next change. Qt also moves the caret while it changes the text; those moves wait for
    // the change to be handled first.
    if (text() == recordedText)
        Record();
}

void CKestrandEdit::OnTextChanged() {
    emit maskChanged();
    Record();
}

void CKestrandEdit::RequestUndo() {
    recordedSelStart = kUndoMarker;
    recordedSelEnd = kUndoMarker;
    emit maskChanged();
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
    QMenu* menu = createStandardContextMenu();
    // Undo and Redo of the menu are the mask's undo too; Qt's own history is never used.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo") ||
            action->objectName() == QLatin1String("edit-redo")) {
            action->disconnect();
            action->setEnabled(!isReadOnly());
            connect(action, &QAction::triggered, this, &CKestrandEdit::RequestUndo);
        }
    }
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

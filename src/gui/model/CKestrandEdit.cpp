#include "gui/model/CKestrandEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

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
    // The menu is built here rather than taken from Qt and patched: its Undo and Redo must be
    // the mask's, and the standard menu offers no dependable way to tell its entries apart.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const auto add = [this, menu](const char* label, QKeySequence::StandardKey key, bool enabled,
                                  auto&& slot) {
        QString text = QLineEdit::tr(label);
        const QKeySequence shortcut(key);
        if (!shortcut.isEmpty() && QGuiApplication::styleHints()->showShortcutsInContextMenus())
            text += u'\t' + shortcut.toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    add("&Undo", QKeySequence::Undo, editable, [this] { RequestUndo(); });
    add("&Redo", QKeySequence::Redo, editable, [this] { RequestUndo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, editable && selected, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { paste(); });
    add("Delete", QKeySequence::UnknownKey, editable && selected, [this] { del(); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, !text().isEmpty() && selectedText() != text(),
        [this] { selectAll(); });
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

#pragma once

#include "core/model/CMaskField.h"

#include <QLineEdit>

// The filename mask edit. Qt reports only that the text changed, so the edit keeps a record of
// its text and selection as they were just before every change, whatever made it (keys, input
// method, paste, cut, delete, a drop, the context menu), and turns every undo or redo request
// into one undo of the mask. Its own single-level undo is the mask's: the panes and the edit are
// restored together.
class CKestrandEdit : public QLineEdit, public CMaskField {
    Q_OBJECT
public:
    explicit CKestrandEdit(QWidget* parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString& text, int caret) override;
    int SelectionStart() const override;
    int SelectionEnd() const override;

    // Asks for an undo, as Ctrl+Z and the context menu do.
    void RequestUndo();

signals:
    // After every change of the text.
    void maskChanged();
    // Ctrl+Z, Ctrl+Shift+Z and the context menu's Undo and Redo: one undo of the mask.
    void undoRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Record();
    void TrackSelection();
    void OnTextChanged();
};

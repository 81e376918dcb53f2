/*
 * Declares the editor widget that the rename code can use through the pane interface alone,
 * without knowing the widget.
 */
#pragma once

#include "model/CPaneText.h"

#include <QPlainTextEdit>

// Interim stand-in until the name pane lands on main.
class CNamePane : public QPlainTextEdit, public CPaneText {
    Q_OBJECT
public:
    CNamePane(bool rightAligned, bool readOnly, QWidget* parent = nullptr);

    void SetPaneFont(const QFont& font) { setFont(font); }

    QString Text() const override;
    void SetText(const QString& text) override;
    int LineCount() const override;
    // Gives the position of the line's first character, or -1 when there is no such line;
    // LineLength takes a position, not a line number.
    int LineIndex(int line) const override;
    int LineLength(int index) const override;
    QString Line(int line) const override;
    void SetSelection(int start, int end) override;
    void ReplaceSelection(const QString& text) override;
    int FirstVisibleLine() const override;
    void ScrollLines(int lines) override;
};

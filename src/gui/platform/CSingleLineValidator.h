#pragma once

#include <QValidator>

class QLineEdit;

// Keeps typed and pasted line breaks out of a one-line edit: any character that starts a new line
// in a name pane. A value taken from such an edit would otherwise split a name in two and move
// every later name onto the wrong file. An edit that would bring in one more of them is refused
// as a whole. A text the program puts into the edit itself (a setting read from a hand-edited
// file) stays as it is, and the user can still edit around it; the line transform pass refuses
// what such a text would do to the names.
class CSingleLineValidator : public QValidator {
    Q_OBJECT
public:
    // Installs itself on the edit, which owns it.
    explicit CSingleLineValidator(QLineEdit* edit);

    State validate(QString& input, int& pos) const override;

private:
    // Line breaks in the edit's text since its last change.
    qsizetype known = 0;
};

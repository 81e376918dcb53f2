/*
 * Lets a plain line edit serve as the mask field.
 */
#pragma once

#include "model/CMaskField.h"

#include <QLineEdit>

// Interim stand-in until the mask edit lands on main.
class CKestrandEdit : public QLineEdit, public CMaskField {
    Q_OBJECT
public:
    explicit CKestrandEdit(QWidget* parent = nullptr) : QLineEdit(parent) {
        // textEdited is raised by typing but not by setText, so SetMaskText does not set off
        // maskChanged.
        connect(this, &QLineEdit::textEdited, this, &CKestrandEdit::maskChanged);
    }
    QString MaskText() const override { return text(); }
    void SetMaskText(const QString& value) override { setText(value); }

signals:
    void maskChanged();
};

#pragma once

#include <QString>

// Interim stand-in until the filename mask lands on main.
class CMaskField {
public:
    virtual ~CMaskField() = default;
    virtual QString MaskText() const = 0;
    virtual void SetMaskText(const QString& text) = 0;
};

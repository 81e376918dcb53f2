#pragma once

#include <QString>

// Interim stand-in until the list commands land on main.
class CListHost {
public:
    virtual ~CListHost() = default;
    virtual void EnableListCommands(bool listCommands, bool refresh) = 0;
    virtual void SetTitle(const QString& title) = 0;
    virtual void RefreshMaskFromFirstLine() = 0;
};

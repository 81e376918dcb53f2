#pragma once

#include <QString>

// The desktop services the program uses besides questions: the clipboard, links and the
// program's own folder.
class CDesktop {
public:
    virtual ~CDesktop() = default;

    // Plain text on the clipboard, empty when there is none.
    virtual QString ClipboardText() = 0;
    // Opens a web link in the user's browser; false when nothing could open it.
    virtual bool OpenLink(const QString& url) = 0;
    // The folder of the running executable, ending in "/".
    virtual QString ApplicationDirectory() = 0;
};

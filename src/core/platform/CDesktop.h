#pragma once

#include <QString>
#include <QtGlobal>

// The desktop services the program uses besides questions: the clipboard, links, the program's
// own folder and the user's environment.
class CDesktop {
public:
    virtual ~CDesktop() = default;

    // Plain text on the clipboard, empty when there is none.
    virtual QString ClipboardText() = 0;
    // Opens a web link in the user's browser; false when nothing could open it.
    virtual bool OpenLink(const QString& url) = 0;
    // The folder of the running executable, ending in "/".
    virtual QString ApplicationDirectory() = 0;
    // The value of an environment variable of the process, empty when it is not set. Tests
    // script it, so that nothing they run looks at the real user's folders.
    virtual QString EnvironmentVariable(const char* name) { return qEnvironmentVariable(name); }
};

#pragma once

#include "core/model/CListHost.h"
#include "core/platform/CDesktop.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/platform/CUserPrompts.h"
#include "core/settings/ProgramSettings.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A window that shows nothing.
class CQuietHost : public CListHost {
public:
    void EnableListCommands(bool, bool) override {}
    void ShowFolderInTitle(const QString&) override {}
    void RefreshMaskFromFirstLine() override {}
};

// A user who is never asked anything: a question during a benchmark is a fault.
class CSilentPrompts : public CUserPrompts {
public:
    void Warning(const QString& text) override { Fail(text); }
    bool AskYesNo(const QString& text, Answer) override { return Fail(text), false; }
    Answer AskAbortRetryIgnore(const QString& text) override { return Fail(text), Answer::Abort; }
    std::optional<QString> ChooseFolder(const QString&, const QString&) override { return std::nullopt; }
    void ErrorSound() override {}

private:
    static void Fail(const QString& text) {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(text));
        std::exit(1);
    }
};

// A desktop with the clipboard text a benchmark sets, and no links or program folder.
class CBenchDesktop : public CDesktop {
public:
    QString clipboard;

    QString ClipboardText() override { return clipboard; }
    bool OpenLink(const QString&) override { return false; }
    QString ApplicationDirectory() override { return {}; }
};

// The real file system with a user who is never asked and a desktop that only holds a clipboard,
// and the settings of a scan one folder deep.
struct CBenchPlatform {
    CSilentPrompts prompts;
    CPosixFileSystem files;
    CBenchDesktop desktop;
    CPlatform platform{prompts, files, desktop};
    ProgramSettings settings;

    CBenchPlatform() { settings.FolderDepth = 1; }
};

// A generated tree under /tmp, removed when done: folders d0000.. each with files f00000..
class CBenchTree {
public:
    CBenchTree(int folders, int filesPerFolder) : folders(folders), filesPerFolder(filesPerFolder) {
        char pattern[] = "/tmp/kestrand-bench-XXXXXX";
        root = mkdtemp(pattern);
        for (int d = 0; d < folders; ++d) {
            const std::string folder = Folder(d);
            mkdir(folder.c_str(), 0700);
            for (int f = 0; f < filesPerFolder; ++f) {
                const int fd =
                    open((folder + '/' + Name(d * filesPerFolder + f)).c_str(), O_CREAT | O_WRONLY, 0600);
                if (fd >= 0)
                    close(fd);
            }
        }
    }
    ~CBenchTree() { std::system(("rm -rf '" + root + "'").c_str()); }

    std::string Folder(int d) const {
        char name[16];
        std::snprintf(name, sizeof name, "/d%04d", d);
        return root + name;
    }
    static std::string Name(int i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%06d", i);
        return name;
    }

    std::string root;
    int folders;
    int filesPerFolder;
};

// Milliseconds a shell command takes.
inline double TimeCommand(const std::string& command) {
    QElapsedTimer timer;
    timer.start();
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "command failed: %s\n", command.c_str());
    return timer.nsecsElapsed() / 1e6;
}

// The median of several runs of work, in milliseconds; setup runs untimed before each.
inline double MedianMilliseconds(int runs, const std::function<void()>& setup,
                                 const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        setup();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

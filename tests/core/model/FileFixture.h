#pragma once

#include "core/model/CApplyRenames.h"
#include "core/model/CCommandLock.h"
#include "core/model/CFolderLoader.h"
#include "core/model/CListHost.h"
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CPlatform.h"
#include "core/settings/ProgramSettings.h"
#include "support/CFakeDesktop.h"
#include "support/CFaultyFileSystem.h"
#include "support/CScriptedPrompts.h"
#include "support/CTempTree.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <utility>
#include <vector>

// The window as the file commands see it.
class CFakeListHost : public CListHost {
public:
    std::vector<std::pair<bool, bool>> enabled;
    // The folder each title named, empty for the title without one.
    QStringList titleFolders;
    int maskRefreshes = 0;
    int progressBegun = 0;
    int progressEnded = 0;
    QString progressLabel;
    qsizetype progressTotal = -1;
    std::vector<qsizetype> progressCounts;
    // The user presses Cancel once the count reaches this.
    qsizetype cancelAt = -1;
    // Runs while the progress display handles events, as a hot key would.
    std::function<void()> duringProgress;

    void EnableListCommands(bool listCommands, bool refresh) override {
        enabled.emplace_back(listCommands, refresh);
    }
    void ShowFolderInTitle(const QString& folder) override { titleFolders << folder; }
    void RefreshMaskFromFirstLine() override { ++maskRefreshes; }
    void BeginProgress(const QString& label, qsizetype total) override {
        ++progressBegun;
        progressLabel = label;
        progressTotal = total;
    }
    bool UpdateProgress(qsizetype count) override {
        progressCounts.push_back(count);
        if (duringProgress)
            duringProgress();
        return cancelAt >= 0 && count >= cancelAt;
    }
    void EndProgress() override { ++progressEnded; }
};

// The real file system, faults on demand, and a fence: nothing outside the test's own folder
// can be renamed, linked or removed, whatever the code under test asks for.
class CFencedFileSystem : public CFaultyFileSystem {
public:
    explicit CFencedFileSystem(const QString& root) : root(QFile::encodeName(root) + '/') {}

    // Every rename asked for, in order, whether it ran or not.
    std::vector<std::pair<QByteArray, QByteArray>> renames;

    int RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to) override {
        renames.emplace_back(PathOf(folder, from), PathOf(folder, to));
        return Inside(folder, from) && Inside(folder, to)
                   ? CFaultyFileSystem::RenameNoReplaceAt(folder, from, to)
                   : EPERM;
    }
    int RenameReplacingAt(int folder, const QByteArray& from, const QByteArray& to) override {
        return Inside(folder, from) && Inside(folder, to)
                   ? CFaultyFileSystem::RenameReplacingAt(folder, from, to)
                   : EPERM;
    }
    int LinkAt(int folder, const QByteArray& from, const QByteArray& to) override {
        return Inside(folder, from) && Inside(folder, to) ? CFaultyFileSystem::LinkAt(folder, from, to)
                                                          : EPERM;
    }
    int UnlinkAt(int folder, const QByteArray& name) override {
        return Inside(folder, name) ? CFaultyFileSystem::UnlinkAt(folder, name) : EPERM;
    }
    int CreateExclusiveAt(int folder, const QByteArray& name, int& created) override {
        return Inside(folder, name) ? CFaultyFileSystem::CreateExclusiveAt(folder, name, created) : EPERM;
    }

    // Stats of single names (not of open folders) that reached the file system, hook faults
    // included.
    int statusCalls = 0;
    int GetStatus(const QByteArray& path, Status& status) override {
        ++statusCalls;
        return CFaultyFileSystem::GetStatus(path, status);
    }
    int GetStatusAt(int folder, const QByteArray& name, Status& status) override {
        ++statusCalls;
        return CFaultyFileSystem::GetStatusAt(folder, name, status);
    }

private:
    bool Inside(int folder, const QByteArray& name) const {
        const QByteArray path = PathOf(folder, name);
        return path.startsWith(root) && !path.contains("/../") && !name.contains('/');
    }
    QByteArray root;
};

// A rename list on memory panes over a real temporary folder.
struct CFileFixture {
    CTempTree tree;
    CMemoryPane oldPane, leftPane, rightPane;
    CRenameModel model{oldPane, leftPane, rightPane};
    CFakeListHost host;
    CScriptedPrompts prompts;
    CFencedFileSystem files{tree.Path()};
    CFakeDesktop desktop;
    CPlatform platform{prompts, files, desktop};
    ProgramSettings settings;
    CCommandLock lock;
    CFolderLoader loader{model, host, platform, settings, lock};
    CApplyRenames apply{model, host, platform, lock};

    CFileFixture() {
        settings.LastDir = tree.Path();
        loader.SetCurrentFolder(tree.Path());
    }

    // Lists a folder below the temporary one (or the temporary one itself).
    void List(const QString& relative = QString(), int depth = 1) {
        settings.FolderDepth = uint8_t(depth);
        loader.SetCurrentFolder(relative.isEmpty() ? tree.Path() : tree.Path(relative));
        loader.Refresh();
    }
    QStringList Names() const {
        QStringList names;
        for (const auto& entry : model.Entries())
            names << entry->name;
        return names;
    }
    // Paths relative to the temporary folder.
    QStringList Paths() const {
        QStringList paths;
        for (const auto& entry : model.Entries())
            paths << entry->path.mid(tree.Path().size() + 1);
        return paths;
    }
    // Names in a folder below the temporary one, sorted; hidden ones included.
    QStringList DiskNames(const QString& relative = QString()) const {
        return QDir(relative.isEmpty() ? tree.Path() : tree.Path(relative))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    void SetNewNames(const QStringList& lines) {
        model.ActivePane().SetText(lines.join(QStringLiteral("\r\n")));
    }
};

// The fixture's file commands over another file system, for entries or faults that the fenced
// one cannot produce.
struct CCommandsOver {
    CCommandsOver(CFileFixture& f, CFileSystem& files)
        : platform{f.prompts, files, f.desktop}, loader(f.model, f.host, platform, f.settings, f.lock),
          apply(f.model, f.host, platform, f.lock) {}

    CPlatform platform;
    CFolderLoader loader;
    CApplyRenames apply;
};

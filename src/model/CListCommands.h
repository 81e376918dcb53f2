/*
 * Fills the model's rename list from a folder or from given paths and brings the panes, the mask
 * and the enabled commands in line with it. Browse chooses the folder and leaves the reading to
 * Refresh, which starts the list afresh, while RDragDropFiles adds to what is there. The panes are
 * refreshed before the mask, which is taken from a first line.
 */
#pragma once

#include "model/CListHost.h"
#include "model/CRenameModel.h"
#include "model/CStringTable.h"
#include "platform/CPlatform.h"
#include "platform/CUserPrompts.h"
#include "settings/ProgramSettings.h"

#include <QDir>
#include <QStringList>

// Interim stand-in until the list commands land on main.
class CListCommands {
public:
    CListCommands(CRenameModel& model, CListHost& host, ProgramSettings& settings, CPlatform& platform)
        : currentFolder(settings.LastDir), model(model), host(host), settings(settings), platform(platform) {}

    void Browse() {
        const auto folder = platform.prompts.ChooseFolder(CStringTable::Load(291), currentFolder);
        if (!folder)
            return;
        // Without a chosen folder the return above leaves both values alone, so the folder in use
        // and the stored one change together.
        currentFolder = *folder;
        settings.LastDir = *folder;
        Refresh();
    }
    void Refresh() {
        model.renameList.clear();
        const QDir dir(currentFolder);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            auto entry = std::make_unique<CRenameFile>();
            entry->Set(currentFolder, name, QString(), platform.prompts);
            model.renameList.push_back(std::move(entry));
        }
        model.RefreshPanes(model.renameList.empty());
        host.RefreshMaskFromFirstLine();
        host.EnableListCommands(!model.renameList.empty(), !model.renameList.empty());
        host.SetTitle(CStringTable::Load(263) + QLatin1String(" v1.1 :: ") + currentFolder);
    }
    void Clear() {
        model.renameList.clear();
        model.RefreshPanes(true);
        host.RefreshMaskFromFirstLine();
        host.EnableListCommands(false, false);
    }
    void RDragDropFiles(const QStringList& paths) {
        for (const QString& path : paths) {
            // For "/a/b.txt" the slash is at 2, which gives the folder "/a" and the name "b.txt".
            const int slash = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
            auto entry = std::make_unique<CRenameFile>();
            entry->Set(path.left(slash), path.mid(slash + 1), path, platform.prompts);
            model.renameList.push_back(std::move(entry));
        }
        model.RefreshPanes(model.renameList.empty());
        host.RefreshMaskFromFirstLine();
        // Refresh is not offered here: it would clear these entries and list currentFolder
        // instead.
        host.EnableListCommands(!model.renameList.empty(), false);
    }
    void Apply() {}

    QString currentFolder;

private:
    CRenameModel& model;
    CListHost& host;
    ProgramSettings& settings;
    CPlatform& platform;
};

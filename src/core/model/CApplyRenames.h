#pragma once

#include "core/model/CSafeRename.h"

#include <QByteArray>
#include <QString>

class CCommandLock;
class CFolderAccess;
class CListHost;
class CRenameFile;
class CRenameModel;
struct CPlatform;

// Apply: checks every new name first, then renames file i to line i of the active new-names
// pane, in list order and never over another file, asking Abort / Retry / Ignore when a rename
// fails. Runs to completion on the caller's thread; one command runs at a time (the lock).
class CApplyRenames {
public:
    CApplyRenames(CRenameModel& model, CListHost& host, CPlatform& platform, CCommandLock& lock);

    // How long Apply runs before its progress is shown, and how often it is updated after.
    void SetProgressTiming(int delayMs, int intervalMs);

    void Apply();

private:
    // Renames one file in its folder (kept open for the rest of the Apply), asking Abort / Retry /
    // Ignore on failure. True when Apply goes on with the next entry. The entry changes only when
    // the file really was renamed.
    bool RenameEntry(CRenameFile& entry, const QString& newName, CFolderAccess& folders);
    // The entry's file now has the new native name.
    void Renamed(CRenameFile& entry, const CSafeRename::Folder& folder, const QByteArray& nativeName);

    CRenameModel& model;
    CListHost& host;
    CPlatform& platform;
    CCommandLock& lock;
    CSafeRename safeRename;

    int progressDelayMs = 500;
    int progressIntervalMs = 100;
};

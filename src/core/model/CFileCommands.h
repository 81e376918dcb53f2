#pragma once

#include "core/model/CSafeRename.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class CFolderAccess;
class CListHost;
class CListedFolder;
class CProgressMeter;
class CRenameFile;
class CRenameModel;
class RDragDropFiles;
struct CPlatform;
struct ProgramSettings;

// The commands that fill the rename list from the disk and write it back: Browse, Refresh,
// Clear, dropped files and Apply. They run to completion on the caller's thread, asking the
// user through the platform's prompts and showing progress through the host.
class CFileCommands {
public:
    CFileCommands(CRenameModel& model, CListHost& host, CPlatform& platform, ProgramSettings& settings);

    // The folder Refresh lists; starts as LastDir, changed by a confirmed Browse.
    QString currentFolder;
    // How long a command runs before its progress is shown, and how often it is updated after.
    int progressDelayMs = 500;
    int progressIntervalMs = 100;

    // While a command runs, the window may handle events (its progress display does), and a hot
    // key or a drop could start another command that frees the entries the running one works
    // on. Commands that arrive then are ignored; the window may check first and play its error
    // sound.
    bool IsBusy() const { return busy; }

    // "Kestrand v1.1", which every title starts with.
    static QString TitleBase();

    // Lets the user choose a folder (starting at LastDir); a chosen one becomes the current
    // folder and LastDir and is listed.
    void Browse();
    // Lists the current folder afresh.
    void Refresh();
    // Empties the list.
    void Clear();
    // Appends the files of the folder and of its subfolders down to FolderDepth levels below
    // depth; hidden and system items are left out and symbolic links to folders never entered.
    // Returns whether the list holds anything.
    bool ScanFolder(const QString& folder, uint8_t depth);
    // Appends the dropped files and the files of the dropped folders.
    void DropFiles(RDragDropFiles& drop);
    // Renames file i to line i of the active new-names pane, after checking every line.
    void Apply();
    // Renames one file in its folder, asking Abort / Retry / Ignore on failure. True when Apply
    // goes on with the next entry. The entry changes only when the file really was renamed.
    bool RenameEntry(CRenameFile& entry, const QString& newName);

private:
    // RenameEntry within one Apply, which keeps the folders open.
    bool RenameEntry(CRenameFile& entry, const QString& newName, CFolderAccess& folders);
    // The entry's file now has the new name.
    void Renamed(CRenameFile& entry, const QString& newName, int folder, bool trustInodes,
                 const QByteArray& nativeName);
    void ClearList();
    // The native path of a folder given as text.
    QByteArray NativeFolder(const QString& folder);
    // Lists a folder the user chose, its path followed as it is.
    void ScanRoot(const QByteArray& nativeFolder, const QString& folder, uint8_t depth);
    // Lists an open folder: its files in natural order, then each subfolder in that order.
    void ScanOpen(int descriptor, const std::shared_ptr<const CListedFolder>& listed,
                  const QByteArray& nativeFolder, const QString& folder, uint8_t depth);
    // A file or subfolder left out because its path would reach the platform's limit.
    void CountPathFailure(const QString& folder, const QString& name);
    // Appends a dropped file or link; false when the path cannot stand as an entry.
    void AppendDropped(const QByteArray& path);
    // Whether the name would break its line in the panes; such names are counted and left out.
    bool LeaveOut(const QString& name);
    // Counts the list for a running progress display.
    void CountProgress();
    // Shows the warnings about names and paths left out by the last scan or drop.
    void ReportLeftOut();

    CRenameModel& model;
    CListHost& host;
    CPlatform& platform;
    ProgramSettings& settings;
    CSafeRename safeRename;

    bool busy = false;
    CProgressMeter* scanProgress = nullptr;
    bool scanCancelled = false;
    qsizetype leftOut = 0;
    qsizetype pathFailures = 0;
    QString firstFailedPath;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class CCommandLock;
class CListHost;
class CListedFolder;
class CProgressMeter;
class CRenameModel;
class RDragDropFiles;
struct CPlatform;
struct ProgramSettings;

// The commands that fill the rename list from the disk: Browse, Refresh, Clear and dropped
// files. They run to completion on the caller's thread, asking the user through the platform's
// prompts and showing progress through the host; one command runs at a time (the lock).
class CFolderLoader {
public:
    CFolderLoader(CRenameModel& model, CListHost& host, CPlatform& platform, ProgramSettings& settings,
                  CCommandLock& lock);

    // The folder Refresh lists; starts as LastDir, changed by a confirmed Browse.
    const QString& CurrentFolder() const { return currentFolder; }
    void SetCurrentFolder(const QString& folder) { currentFolder = folder; }
    // How long a command runs before its progress is shown, and how often it is updated after.
    void SetProgressTiming(int delayMs, int intervalMs);

    // Browse, Refresh, Clear and a drop rebuild the panes from the list: when that would throw
    // away new names not applied yet, they ask first, and a No leaves everything as it was.
    //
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

private:
    // Whether the panes may be rebuilt from the list: asks first when that would lose new names
    // not applied yet.
    bool MayDiscardNewNames();
    // Refresh once the user agreed, the command lock held.
    void ListCurrentFolder();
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
    // The folder of the file dropped last, kept open while the drop goes on.
    class DropFolder;
    // Appends a dropped file or link, unless the path cannot stand as an entry.
    void AppendDropped(const QByteArray& path, DropFolder& folder);
    // Whether the name would break its line in the panes; such names are counted and left out.
    bool LeaveOut(const QString& name);
    // Counts the list for a running progress display.
    void CountProgress();
    // Shows the warnings about a stopped listing, which found that many files, and about names
    // and paths left out by the last scan or drop.
    void ReportLeftOut(qsizetype found);

    CRenameModel& model;
    CListHost& host;
    CPlatform& platform;
    ProgramSettings& settings;
    CCommandLock& lock;

    QString currentFolder;
    int progressDelayMs = 500;
    int progressIntervalMs = 100;
    CProgressMeter* scanProgress = nullptr;
    bool scanCancelled = false;
    qsizetype leftOut = 0;
    qsizetype pathFailures = 0;
    QString firstFailedPath;
};

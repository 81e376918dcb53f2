/*
 * Fills the rename list from a chosen folder or from dropped paths, and renames the listed files
 * after the lines of the active new-names pane. ScanNative walks a folder tree and AppendDropped
 * takes a single file; both add to the model's list and report to the progress display, whose
 * cancel ends the scan but keeps what was found. Entry i belongs to pane line i, so the panes are
 * refreshed once the list has changed. A shared busy flag makes a command return at once while
 * another one holds it.
 */
#include "core/model/CFileCommands.h"

#include "core/model/CListHost.h"
#include "core/model/CPaneText.h"
#include "core/model/CProgressMeter.h"
#include "core/model/CRenameModel.h"
#include "core/model/MakePath.h"
#include "core/model/RDragDropFiles.h"
#include "core/model/RenameErrorText.h"
#include "core/platform/CFileSystem.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <vector>

namespace {

// The new name as Apply checks it: carriage returns off both ends, then blanks off the end and
// the start. Empty when the line cannot be a name.
QString CheckedName(QString line) {
    // The loops stop where begin meets end, so a line of nothing but carriage returns and blanks
    // gives an empty name, which Apply refuses. Two blanks, "a b", a blank and a carriage return
    // give "a b".
    qsizetype begin = 0, end = line.size();
    while (begin < end && line[begin] == u'\r')
        ++begin;
    while (end > begin && line[end - 1] == u'\r')
        --end;
    while (end > begin && line[end - 1] == u' ')
        --end;
    while (begin < end && line[begin] == u' ')
        ++begin;
    QString name = line.sliced(begin, end - begin);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    for (QChar c : name)
        if (c == u':' || c == u'\\' || c == u'?' || c == u'*')
            return QString();
    return name;
}

// Marks the commands busy for the lifetime of one command.
class CBusy {
public:
    // Sets the flag without looking at it, so the caller tests it first: a second holder inside a
    // running command would clear the flag too early. The destructor also covers the early
    // returns.
    explicit CBusy(bool& busy) : busy(busy) { busy = true; }
    ~CBusy() { busy = false; }
    // A copy would clear the flag when it goes, while the command is still running.
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    bool& busy;
};

} // namespace

CFileCommands::CFileCommands(CRenameModel& model, CListHost& host, CPlatform& platform,
                             ProgramSettings& settings)
    : currentFolder(settings.LastDir), model(model), host(host), platform(platform), settings(settings),
      safeRename(platform.files) {}

QString CFileCommands::TitleBase() {
    return CStringTable::Load(StringId::ApplicationName) + QLatin1String(" v1.1");
}

// Takes no CBusy of its own: Refresh tests the flag and would return at once if it were held here.
void CFileCommands::Browse() {
    if (busy)
        return;
    const QString initial = settings.LastDir.left(kPathLimit - 1);
    const std::optional<QString> chosen =
        platform.prompts.ChooseFolder(CStringTable::Load(StringId::ChooseFolderTitle), initial);
    if (!chosen || chosen->isEmpty())
        return;
    // Must be set before Refresh, which scans currentFolder.
    currentFolder = *chosen;
    settings.LastDir = *chosen;
    Refresh();
}

void CFileCommands::Refresh() {
    if (busy)
        return;
    CBusy running(busy);
    // Also switches the list commands off; they come back below when the scan has found something.
    ClearList();
    bool found = false;
    leftOut = 0;
    scanCancelled = false;
    {
        CProgressMeter progress(host, CStringTable::Load(StringId::ListingFiles), 0, progressDelayMs,
                                progressIntervalMs);
        // Lets CountProgress reach the meter from deep inside the scan. The meter is local to this
        // block, so the pointer is reset before the block ends and cannot outlive it.
        scanProgress = &progress;
        found = ScanFolder(currentFolder, 0);
        scanProgress = nullptr;
    }
    // A cancelled scan that had already added files counts as found, so those files stay listed.
    model.RefreshPanes(!found);
    host.RefreshMaskFromFirstLine();
    host.EnableListCommands(found, found);
    host.SetTitle(TitleBase() + QLatin1String(" :: ") + currentFolder);
    ReportLeftOut();
}

void CFileCommands::Clear() {
    if (busy)
        return;
    CBusy running(busy);
    ClearList();
}

// Leaves the busy flag alone, so that Refresh can call it while holding the flag; Clear is the
// same work as a command of its own.
void CFileCommands::ClearList() {
    model.renameList.clear();
    model.RefreshPanes(true);
    host.RefreshMaskFromFirstLine();
    host.EnableListCommands(false, false);
    host.SetTitle(TitleBase());
}

// The result tells whether the list holds entries, not whether this scan added them; Refresh
// empties the list first, so there it means both. If no absolute path can be built, nothing is
// scanned.
bool CFileCommands::ScanFolder(const QString& folder, uint8_t depth) {
    // Entries must name their files wherever the program's working folder is.
    QString absolute = folder;
    if (!folder.isEmpty() && !folder.startsWith(QLatin1Char('/')))
        absolute = MakePath(QDir::currentPath(), folder).value_or(QString());
    if (!absolute.isEmpty())
        ScanNative(QFile::encodeName(absolute), absolute, depth);
    return !model.renameList.empty();
}

// Works through one folder, then calls itself for the subfolders. With a FolderDepth of 1, the
// chosen folder at depth 0 notes its subfolders (0 < 1), and those at depth 1 are listed but go no
// deeper.
void CFileCommands::ScanNative(const QByteArray& nativeFolder, const QString& folder, uint8_t depth) {
    // Disk calls take the native bytes, as a name that is not valid UTF-8 cannot be won back from
    // its decoded text.
    struct Subfolder {
        QByteArray nativePath;
        QString path;
    };
    std::vector<Subfolder> subfolders;
    CFileSystem& files = platform.files;
    const bool descend = depth < settings.FolderDepth;

    // The visitor has no result by which to end the listing, so after a cancel it passes over the
    // remaining items.
    const auto visit = [&](const char* item, CFileSystem::EntryType type) {
        // A leading dot hides a name, and also covers "." and "..".
        if (scanCancelled || item[0] == '.')
            return;
        const qsizetype length = qsizetype(std::strlen(item));
        // Borrows the bytes of item without a copy, so it must not be kept beyond this call; what
        // gets stored is the joined path.
        const QByteArray nativeName = QByteArray::fromRawData(item, length);
        const std::optional<QByteArray> nativePath = MakeNativePath(nativeFolder, nativeName);
        if (type == CFileSystem::EntryType::Unknown || type == CFileSystem::EntryType::Symlink) {
            CFileSystem::Status status;
            if (!nativePath)
                return;
            // Some file systems give no type while listing, so it is read from the entry itself.
            // If that shows a link, the next test still applies to it.
            if (type == CFileSystem::EntryType::Unknown) {
                if (files.GetStatus(*nativePath, status) != 0)
                    return;
                type = status.type;
            }
            if (type == CFileSystem::EntryType::Symlink) {
                // A link is renamed as a link; one to a folder is never entered, so that a scan
                // stays in the chosen tree and always ends.
                if (files.GetTargetStatus(*nativePath, status) == 0 &&
                    status.type != CFileSystem::EntryType::File)
                    return;
                // Reached by a link to a file and by one whose target cannot be read; a link to a
                // folder or a device has returned above.
                type = CFileSystem::EntryType::File;
            }
        }
        if (type == CFileSystem::EntryType::Directory) {
            if (!descend)
                return;
            const QString name = QFile::decodeName(nativeName);
            const std::optional<QString> path = MakePath(folder, name);
            if (!path || !nativePath) {
                platform.prompts.Warning(CStringTable::Load(StringId::PathFailed) + QLatin1Char(' ') +
                                         folder + name);
                return;
            }
            // Scanned after this listing ends, so a folder's own files stand in the list before
            // those of its subfolders.
            subfolders.push_back({*nativePath, *path});
            return;
        }
        // Devices, pipes and sockets are not listed.
        if (type != CFileSystem::EntryType::File)
            return;
        const QString name = QString::fromUtf8(item, length);
        if (LeaveOut(name))
            return;
        const std::optional<QString> path = MakePath(folder, name);
        auto entry = std::make_unique<CRenameFile>();
        if (nativePath)
            entry->SetNative(nativeFolder, *nativePath);
        if (!nativePath || !path) {
            // Reported by Set, which cannot build the path either.
            entry->Set(folder, name, QString(), platform.prompts);
            return;
        }
        entry->Set(folder, name, *path, platform.prompts);
        model.renameList.push_back(std::move(entry));
        // Comes after the entry is in the list, as the number shown is the list's size. A cancel
        // noticed here keeps this entry.
        CountProgress();
    };
    // When the listing fails, files already added stay in the list, but the subfolders noted so
    // far are not entered.
    if (files.ListDirectory(nativeFolder, visit) != 0)
        return;
    for (const Subfolder& subfolder : subfolders) {
        if (scanCancelled)
            break;
        ScanNative(subfolder.nativePath, subfolder.path, uint8_t(depth + 1));
    }
}

// Adds to the list instead of replacing it as Refresh does, so several drops can build up one
// list.
void CFileCommands::DropFiles(RDragDropFiles& drop) {
    if (busy)
        return;
    CBusy running(busy);
    leftOut = 0;
    scanCancelled = false;
    {
        CProgressMeter progress(host, CStringTable::Load(StringId::ListingFiles), 0, progressDelayMs,
                                progressIntervalMs);
        scanProgress = &progress;
        QByteArray path;
        while (!scanCancelled && drop.Next(path)) {
            // The root folder adds nothing, however it is spelled.
            if (path.isEmpty() || path.count('/') == path.size())
                continue;
            CFileSystem::Status status;
            if (platform.files.GetStatus(path, status) != 0)
                continue;
            if (status.type == CFileSystem::EntryType::Directory) {
                // The depth starts at 0 for each dropped folder, so FolderDepth counts from that
                // folder.
                ScanNative(path, QFile::decodeName(path), 0);
                continue;
            }
            // The second call overwrites status with the target's, so the last test is about what
            // the link points to. A link to a folder adds nothing, while a broken one goes on to
            // be appended.
            if (status.type == CFileSystem::EntryType::Symlink &&
                platform.files.GetTargetStatus(path, status) == 0 &&
                status.type == CFileSystem::EntryType::Directory)
                continue;
            AppendDropped(path);
        }
        scanProgress = nullptr;
    }
    // Judged by the whole list: a drop that adds nothing leaves earlier entries usable.
    const bool empty = model.renameList.empty();
    model.RefreshPanes(empty);
    host.RefreshMaskFromFirstLine();
    host.EnableListCommands(!empty, false);
    host.SetTitle(TitleBase());
    ReportLeftOut();
}

void CFileCommands::AppendDropped(const QByteArray& path) {
    // In "/music/a.mp3" the last slash is at 6, which gives the folder "/music" and the name
    // "a.mp3". A path without a slash, or with nothing after its last one, adds no entry.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return;
    // A file in the root folder keeps "/" as its folder: an empty one would be the working folder.
    const QByteArray nativeDirectory = slash == 0 ? QByteArray("/") : path.left(slash);
    const QString name = QFile::decodeName(path.mid(slash + 1));
    if (name.isEmpty() || LeaveOut(name))
        return;
    auto entry = std::make_unique<CRenameFile>();
    entry->SetNative(nativeDirectory, path);
    entry->Set(QFile::decodeName(nativeDirectory), name, QFile::decodeName(path), platform.prompts);
    model.renameList.push_back(std::move(entry));
    CountProgress();
}

// A name with a line break would take up two pane lines and shift the later names against their
// files. Each true result is also counted for the warning, so call this once per file.
bool CFileCommands::LeaveOut(const QString& name) {
    if (!HoldsPaneLineBreak(name))
        return false;
    ++leftOut;
    return true;
}

void CFileCommands::CountProgress() {
    // Update returns true for a cancel. The flag raised here is looked at before the next item,
    // subfolder or dropped path is taken.
    if (scanProgress && scanProgress->Update(qsizetype(model.renameList.size())))
        scanCancelled = true;
}

// Called once the meter's block has ended, so one warning covers the whole command, however many
// files were left out.
void CFileCommands::ReportLeftOut() {
    if (leftOut > 0)
        platform.prompts.Warning(CStringTable::Load(StringId::NamesWithLineBreaksLeftOut).arg(leftOut));
    leftOut = 0;
}

// Collects and checks the names of all entries before the first rename, so a line that is refused
// leaves the files on disk as they were.
void CFileCommands::Apply() {
    if (busy)
        return;
    CBusy running(busy);
    auto& list = model.renameList;
    if (list.empty())
        return;
    const CPaneText& pane = model.ActivePane();
    if (pane.LineCount() < qsizetype(list.size())) {
        platform.prompts.Warning(CStringTable::Load(StringId::NotEnoughNewNames));
        return;
    }
    std::vector<QString> names;
    names.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const QString line = ReadPaneLine(pane, int(i));
        // A line left as it was keeps its file as it is, even where a Linux name has blanks
        // around it or a character the check refuses: trimming it would rename a file nobody
        // touched, and refusing it would stop every other rename.
        QString name = line == list[i]->name ? line : CheckedName(line);
        if (name.isEmpty()) {
            platform.prompts.Warning(CStringTable::Load(StringId::InvalidNewName).arg(qulonglong(i + 1)));
            return;
        }
        names.push_back(std::move(name));
    }
    {
        CProgressMeter progress(host, CStringTable::Load(StringId::RenamingFiles), qsizetype(list.size()),
                                progressDelayMs, progressIntervalMs);
        for (size_t i = 0; i < list.size(); ++i) {
            // Cancel is the user's Abort, taken before the next file.
            if (progress.Update(qsizetype(i)))
                return;
            if (!RenameEntry(*list[i], names[i]))
                return;
        }
    }
    model.RefreshPanes(false);
    host.RefreshMaskFromFirstLine();
}

// True lets Apply go on to the next entry: the name was unchanged or the user chose Ignore. A path
// that cannot be built or an Abort gives false and ends the run; after a successful rename the
// result is that of Set.
bool CFileCommands::RenameEntry(CRenameFile& entry, const QString& newName) {
    if (newName == entry.name)
        return true;
    CUserPrompts& prompts = platform.prompts;
    for (;;) {
        const QByteArray nativeName = newName.toUtf8();
        const std::optional<QString> path = MakePath(entry.directory, newName);
        const std::optional<QByteArray> nativePath = MakeNativePath(entry.nativeDirectory, nativeName);
        if (!path || !nativePath) {
            prompts.Warning(CStringTable::Load(StringId::NewPathFailed) + QLatin1Char(' ') + entry.directory +
                            entry.name);
            return false;
        }
        const int error = safeRename.Rename(entry.nativePath, *nativePath, entry.nativeDirectory, nativeName);
        if (error == 0)
            break;
        const QString text = CStringTable::Load(StringId::RenameFailed) + QLatin1String("\n\n") +
                             RenameErrorText(error, entry.path, newName) + QLatin1String("\n\n") +
                             CStringTable::Load(StringId::AbortRetryIgnoreQuestion);
        switch (prompts.AskAbortRetryIgnore(text)) {
        case CUserPrompts::Answer::Retry:
            // Goes on with the for loop, not the switch, so the same rename is tried again for as
            // long as the user picks Retry.
            continue;
        case CUserPrompts::Answer::Ignore:
            // The file still has its old name, so the entry keeps it too.
            return true;
        default:
            return false;
        }
    }
    // Reached after a successful rename and in no other way, so the entry does not take a name its
    // file failed to get. The path is left empty for Set to build from the folder and the new
    // name.
    return entry.Set(entry.directory, newName, QString(), prompts);
}

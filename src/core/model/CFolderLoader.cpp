#include "core/model/CFolderLoader.h"

#include "core/model/CCommandLock.h"
#include "core/model/CListHost.h"
#include "core/model/CListedFolder.h"
#include "core/model/CPaneText.h"
#include "core/model/CProgressMeter.h"
#include "core/model/CRenameModel.h"
#include "core/model/MakePath.h"
#include "core/model/NativeName.h"
#include "core/model/NaturalOrder.h"
#include "core/model/RDragDropFiles.h"
#include "core/platform/CFileSystem.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr QChar kReplacementCharacter(0xFFFD);

} // namespace

// The files of a drop mostly come from one folder: it is opened and recorded once, and its
// entries share the record, so that Apply opens it once as well.
class CFolderLoader::DropFolder {
public:
    explicit DropFolder(CFileSystem& files) : files(files) {}
    DropFolder(const DropFolder&) = delete;
    DropFolder& operator=(const DropFolder&) = delete;
    ~DropFolder() { Close(); }

    // Opens the folder unless it is the one open; a folder that could not be opened or looked at
    // is tried again for the next file.
    void Open(const QByteArray& folder) {
        if (listed && path == folder)
            return;
        Close();
        if (files.OpenFolder(CFileSystem::kWorkingFolder, folder, true, descriptor) != 0) {
            descriptor = -1;
            return;
        }
        CFileSystem::Status status;
        if (files.GetDescriptorStatus(descriptor, status) != 0)
            return;
        path = folder;
        listed = std::make_shared<const CListedFolder>(folder, QByteArray(), status,
                                                       files.TrustsInodes(descriptor));
    }
    int Descriptor() const { return descriptor; }
    // The record of the open folder; none when it could not be opened.
    const std::shared_ptr<const CListedFolder>& Listed() const { return listed; }

private:
    void Close() {
        if (descriptor >= 0)
            files.Close(descriptor);
        descriptor = -1;
        listed.reset();
        path.clear();
    }

    CFileSystem& files;
    QByteArray path;
    int descriptor = -1;
    std::shared_ptr<const CListedFolder> listed;
};

CFolderLoader::CFolderLoader(CRenameModel& model, CListHost& host, CPlatform& platform,
                             ProgramSettings& settings, CCommandLock& lock)
    : model(model), host(host), platform(platform), settings(settings), lock(lock),
      currentFolder(settings.LastDir) {}

void CFolderLoader::SetProgressTiming(int delayMs, int intervalMs) {
    progressDelayMs = delayMs;
    progressIntervalMs = intervalMs;
}

void CFolderLoader::Browse() {
    if (lock.IsBusy())
        return;
    const QString initial = settings.LastDir.left(kPathLimit - 1);
    const std::optional<QString> chosen =
        platform.prompts.ChooseFolder(CStringTable::Load(StringId::ChooseFolderTitle), initial);
    if (!chosen || chosen->isEmpty() || lock.IsBusy())
        return;
    const CCommandLock::Hold running(lock);
    if (!MayDiscardNewNames())
        return;
    currentFolder = *chosen;
    settings.LastDir = *chosen;
    ListCurrentFolder();
}

void CFolderLoader::Refresh() {
    if (lock.IsBusy())
        return;
    const CCommandLock::Hold running(lock);
    if (MayDiscardNewNames())
        ListCurrentFolder();
}

bool CFolderLoader::MayDiscardNewNames() {
    // The list commands rebuild the panes from the list, which throws away every name typed but
    // not applied; a slip of Alt+F must not cost the user an hour of typing.
    return !model.HasUnappliedEdits() ||
           platform.prompts.AskYesNo(CStringTable::Load(StringId::DiscardUnappliedNames),
                                     CUserPrompts::Answer::No);
}

void CFolderLoader::ListCurrentFolder() {
    ClearList();
    bool found = false;
    leftOut = 0;
    pathFailures = 0;
    scanCancelled = false;
    {
        CProgressMeter progress(host, CStringTable::Load(StringId::ListingFiles), 0, progressDelayMs,
                                progressIntervalMs);
        scanProgress = &progress;
        found = ScanFolder(currentFolder, 0);
        scanProgress = nullptr;
    }
    model.RefreshPanes(!found);
    host.RefreshMaskFromFirstLine();
    host.EnableListCommands(found, found);
    host.ShowFolderInTitle(currentFolder);
    ReportLeftOut(qsizetype(model.Entries().size()));
}

void CFolderLoader::Clear() {
    if (lock.IsBusy())
        return;
    const CCommandLock::Hold running(lock);
    if (MayDiscardNewNames())
        ClearList();
}

void CFolderLoader::ClearList() {
    model.ClearEntries();
    model.RefreshPanes(true);
    host.RefreshMaskFromFirstLine();
    host.EnableListCommands(false, false);
    host.ShowFolderInTitle(QString());
}

bool CFolderLoader::ScanFolder(const QString& folder, uint8_t depth) {
    // Entries must name their files wherever the program's working folder is.
    QString absolute = folder;
    if (!folder.isEmpty() && !folder.startsWith(QLatin1Char('/')))
        absolute = MakePath(QDir::currentPath(), folder).value_or(QString());
    if (!absolute.isEmpty())
        ScanRoot(NativeFolder(absolute), absolute, depth);
    return !model.Entries().empty();
}

QByteArray CFolderLoader::NativeFolder(const QString& folder) {
    const QByteArray direct = EncodeNativeText(folder);
    CFileSystem& files = platform.files;
    CFileSystem::Status status;
    if (!folder.contains(kReplacementCharacter) || files.GetTargetStatus(direct, status) == 0)
        return direct;
    // A folder whose name is not UTF-8 comes back from the text of a folder chooser or of the
    // settings with U+FFFD in place of its bytes, as Qt reads names: find the name that Qt reads
    // the same, one folder at a time (the first in list order, should several read alike).
    QByteArray native;
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QByteArray name = EncodeNativeText(part);
        if (part.contains(kReplacementCharacter)) {
            const QByteArray parent = native.isEmpty() ? QByteArray("/") : native;
            int descriptor = -1;
            if (files.OpenFolder(CFileSystem::kWorkingFolder, parent, true, descriptor) == 0) {
                QString bestText;
                QByteArray best;
                files.ListFolder(descriptor, [&](const char* entry, CFileSystem::EntryType, ino_t) {
                    const QString text = QFile::decodeName(entry);
                    if (text == part && (best.isNull() || NaturalLess(text, entry, bestText, best))) {
                        bestText = text;
                        best = entry;
                    }
                });
                files.Close(descriptor);
                if (!best.isNull())
                    name = best;
            }
        }
        native += '/' + name;
    }
    return native.isEmpty() ? direct : native;
}

void CFolderLoader::ScanRoot(const QByteArray& nativeFolder, const QString& folder, uint8_t depth) {
    CFileSystem& files = platform.files;
    int descriptor = -1;
    if (files.OpenFolder(CFileSystem::kWorkingFolder, nativeFolder, true, descriptor) != 0)
        return;
    CFileSystem::Status status;
    if (files.GetDescriptorStatus(descriptor, status) == 0) {
        const auto listed = std::make_shared<const CListedFolder>(nativeFolder, QByteArray(), status,
                                                                  files.TrustsInodes(descriptor));
        ScanOpen(descriptor, listed, nativeFolder, folder, depth);
    }
    files.Close(descriptor);
}

void CFolderLoader::ScanOpen(int descriptor, const std::shared_ptr<const CListedFolder>& listed,
                             const QByteArray& nativeFolder, const QString& folder, uint8_t depth) {
    struct Item {
        QString name;
        QByteArray nativeName;
        CFileSystem::EntryType type;
        ino_t inode;
    };
    using Type = CFileSystem::EntryType;
    std::vector<Item> files, subfolders;
    CFileSystem& fileSystem = platform.files;
    const bool descend = depth < settings.FolderDepth;

    const auto visit = [&](const char* item, Type type, ino_t inode) {
        // A leading dot hides a name, and also covers "." and "..".
        if (item[0] == '.' || (type == Type::Directory && !descend) || type == Type::Other)
            return;
        (type == Type::Directory ? subfolders : files).push_back({DecodeNativeName(item), item, type, inode});
    };
    if (scanCancelled || fileSystem.ListFolder(descriptor, visit) != 0)
        return;
    const auto byName = [](const Item& a, const Item& b) {
        return NaturalLess(a.name, a.nativeName, b.name, b.nativeName);
    };

    // Entries whose type the listing left open, and links: a link is renamed as a link; one to a
    // folder is never entered, so that a scan stays in the chosen tree and always ends.
    std::vector<Item> checked;
    checked.reserve(files.size());
    for (Item& item : files) {
        if (item.type == Type::Unknown) {
            CFileSystem::Status status;
            if (fileSystem.GetStatusAt(descriptor, item.nativeName, status) != 0)
                continue;
            item.type = status.type;
            item.inode = status.inode;
            if (item.type == Type::Directory) {
                if (descend)
                    subfolders.push_back(std::move(item));
                continue;
            }
        }
        if (item.type == Type::Symlink) {
            CFileSystem::Status target;
            const std::optional<QByteArray> linkPath = MakeNativePath(nativeFolder, item.nativeName);
            if (linkPath && fileSystem.GetTargetStatus(*linkPath, target) == 0 && target.type != Type::File)
                continue;
            item.type = Type::File;
        }
        if (item.type == Type::File && !LeaveOut(item.name))
            checked.push_back(std::move(item));
    }
    std::sort(checked.begin(), checked.end(), byName);
    std::sort(subfolders.begin(), subfolders.end(), byName);

    // The item's paths, or nothing (counted) when they would reach the platform's limit.
    std::optional<QString> path;
    std::optional<QByteArray> nativePath;
    const auto buildPaths = [&](const Item& item) {
        path = MakePath(folder, item.name);
        nativePath = MakeNativePath(nativeFolder, item.nativeName);
        if (path && nativePath)
            return true;
        CountPathFailure(folder, item.name);
        return false;
    };
    for (const Item& item : checked) {
        if (scanCancelled)
            return;
        if (!buildPaths(item))
            continue;
        CFileIdentity identity;
        if (listed->TrustsInodes() && item.inode != 0) {
            identity = CFileIdentity::FromInode(item.inode);
        } else {
            CFileSystem::Status status;
            if (fileSystem.GetStatusAt(descriptor, item.nativeName, status) != 0)
                continue;
            identity = CFileIdentity::FromStatus(status, listed->TrustsInodes());
        }
        auto entry = std::make_unique<CRenameFile>();
        entry->SetNative(nativeFolder, *nativePath);
        entry->Set(folder, item.name, *path, platform.prompts);
        entry->folder = listed;
        entry->identity = identity;
        model.Append(std::move(entry));
        CountProgress();
    }
    for (const Item& item : subfolders) {
        if (scanCancelled)
            return;
        if (!buildPaths(item))
            continue;
        // Opened by its name in the folder just listed, a link refused: what is scanned is the
        // folder that was listed, even if its name was swapped for a link meanwhile.
        int subfolder = -1;
        if (fileSystem.OpenFolder(descriptor, item.nativeName, false, subfolder) != 0)
            continue;
        CFileSystem::Status status;
        if (fileSystem.GetDescriptorStatus(subfolder, status) == 0) {
            const bool trust = status.device == listed->Device() ? listed->TrustsInodes()
                                                                 : fileSystem.TrustsInodes(subfolder);
            const auto child = std::make_shared<const CListedFolder>(
                listed->Root(), listed->Below() + item.nativeName + '/', status, trust);
            ScanOpen(subfolder, child, *nativePath, *path, uint8_t(depth + 1));
        }
        fileSystem.Close(subfolder);
    }
}

void CFolderLoader::DropFiles(RDragDropFiles& drop) {
    if (lock.IsBusy())
        return;
    const CCommandLock::Hold running(lock);
    if (!MayDiscardNewNames())
        return;
    leftOut = 0;
    pathFailures = 0;
    scanCancelled = false;
    const qsizetype listedBefore = qsizetype(model.Entries().size());
    {
        CProgressMeter progress(host, CStringTable::Load(StringId::ListingFiles), 0, progressDelayMs,
                                progressIntervalMs);
        scanProgress = &progress;
        DropFolder folder(platform.files);
        QByteArray path;
        while (!scanCancelled && drop.Next(path)) {
            // The root folder adds nothing, however it is spelled.
            if (path.isEmpty() || path.count('/') == path.size())
                continue;
            CFileSystem::Status status;
            if (platform.files.GetStatus(path, status) != 0)
                continue;
            if (status.type == CFileSystem::EntryType::Directory) {
                ScanRoot(path, DecodeNativeName(path), 0);
                continue;
            }
            if (status.type == CFileSystem::EntryType::Symlink &&
                platform.files.GetTargetStatus(path, status) == 0 &&
                status.type == CFileSystem::EntryType::Directory)
                continue;
            AppendDropped(path, folder);
        }
        scanProgress = nullptr;
    }
    const bool empty = model.Entries().empty();
    model.RefreshPanes(empty);
    host.RefreshMaskFromFirstLine();
    host.EnableListCommands(!empty, false);
    host.ShowFolderInTitle(QString());
    ReportLeftOut(qsizetype(model.Entries().size()) - listedBefore);
}

void CFolderLoader::AppendDropped(const QByteArray& path, DropFolder& folder) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return;
    // A file in the root folder keeps "/" as its folder: an empty one would be the working folder.
    const QByteArray nativeDirectory = slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray nativeName = path.mid(slash + 1);
    const QString name = DecodeNativeName(nativeName);
    if (name.isEmpty() || LeaveOut(name))
        return;
    auto entry = std::make_unique<CRenameFile>();
    entry->SetNative(nativeDirectory, path);
    entry->Set(DecodeNativeName(nativeDirectory), name, DecodeNativeName(path), platform.prompts);
    // The dropped file's folder is the folder the user chose; which file was dropped is recorded
    // as for a listed one.
    folder.Open(nativeDirectory);
    CFileSystem::Status status;
    if (folder.Listed() && platform.files.GetStatusAt(folder.Descriptor(), nativeName, status) == 0) {
        entry->folder = folder.Listed();
        entry->identity = CFileIdentity::FromStatus(status, folder.Listed()->TrustsInodes());
    }
    model.Append(std::move(entry));
    CountProgress();
}

void CFolderLoader::CountPathFailure(const QString& folder, const QString& name) {
    if (pathFailures++ == 0)
        firstFailedPath = MakeDisplayPath(folder, name);
}

bool CFolderLoader::LeaveOut(const QString& name) {
    if (!HoldsPaneLineBreak(name))
        return false;
    ++leftOut;
    return true;
}

void CFolderLoader::CountProgress() {
    if (scanProgress && scanProgress->Update(qsizetype(model.Entries().size())))
        scanCancelled = true;
}

void CFolderLoader::ReportLeftOut(qsizetype found) {
    CUserPrompts& prompts = platform.prompts;
    // The partial list stays, since the user may want just those files; but nothing else would
    // tell a list that stops somewhere in the tree from a whole one before an Apply.
    if (scanCancelled)
        prompts.Warning(CStringTable::Load(StringId::ListingStopped).arg(found));
    // One box however many paths failed: a deep folder of long names would otherwise raise one
    // per file before the window appears.
    if (pathFailures == 1)
        prompts.Warning(CStringTable::Load(StringId::PathFailed) + QLatin1Char(' ') + firstFailedPath);
    else if (pathFailures > 1)
        prompts.Warning(
            CStringTable::Load(StringId::PathsFailed).arg(QString::number(pathFailures), firstFailedPath));
    if (leftOut > 0)
        prompts.Warning(CStringTable::Load(StringId::NamesWithLineBreaksLeftOut).arg(leftOut));
    leftOut = 0;
    pathFailures = 0;
    firstFailedPath.clear();
}

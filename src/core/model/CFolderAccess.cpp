/*
 * Hands out open descriptors for the folders of entries and keeps up to four of them, ordered by
 * use. Open looks among those first; failing that, it opens the folder, through OpenListed when
 * the entry has a listing record and by its path otherwise. The descriptors stay owned here and
 * are closed on eviction or destruction.
 */
#include "core/model/CFolderAccess.h"

#include "core/model/CListedFolder.h"
#include "core/model/CRenameFile.h"
#include "core/model/CSafeRename.h"
#include "core/platform/CFileSystem.h"

#include <cerrno>

namespace {

// Folders kept open at once: the current one and a few it may come back to (a file dropped
// twice, a drop of files from two folders).
constexpr size_t kOpenFolders = 4;

} // namespace

CFolderAccess::~CFolderAccess() {
    for (const COpenFolder& open : opened)
        files.Close(open.folder.descriptor);
}

int CFolderAccess::Open(const CRenameFile& entry, CSafeRename::Folder& folder) {
    const CListedFolder* listed = entry.folder.get();
    for (size_t i = opened.size(); i-- > 0;) {
        // Records are compared by address; entries without one share a folder only when their
        // native paths are equal.
        if (opened[i].listed != listed || (!listed && opened[i].path != entry.nativeDirectory))
            continue;
        // Copied before the erase, which would invalidate a reference into the vector.
        const COpenFolder found = opened[i];
        opened.erase(opened.begin() + qsizetype(i));
        opened.push_back(found);
        folder = found.folder;
        return 0;
    }
    int descriptor = -1;
    int error = 0;
    if (listed) {
        error = OpenListed(*listed, descriptor);
        folder.trustInodes = listed->TrustsInodes();
    } else {
        // Nothing recorded: the folder as its path names it now.
        error = files.OpenFolder(CFileSystem::kWorkingFolder, entry.nativeDirectory, true, descriptor);
        folder.trustInodes = error == 0 && files.TrustsInodes(descriptor);
    }
    if (error != 0)
        return error;
    CFileSystem::Status status;
    files.GetDescriptorStatus(descriptor, status);
    folder.descriptor = descriptor;
    folder.device = status.device;
    folder.inode = status.inode;
    // With A, B, C and D open and A least recently used, opening E closes A.
    if (opened.size() == kOpenFolders) {
        files.Close(opened.front().folder.descriptor);
        opened.erase(opened.begin());
    }
    opened.push_back({listed, listed ? QByteArray() : entry.nativeDirectory, folder});
    return 0;
}

int CFolderAccess::OpenListed(const CListedFolder& folder, int& descriptor) {
    int current = -1;
    if (const int error = files.OpenFolder(CFileSystem::kWorkingFolder, folder.Root(), true, current))
        return error;
    const QByteArray& below = folder.Below();
    // For "a/b/", this opens "a" and then "b" inside it; start then reaches 4, the size, and the
    // loop ends. An empty Below leaves the root itself.
    for (qsizetype start = 0; start < below.size();) {
        const qsizetype slash = below.indexOf('/', start);
        const qsizetype end = slash < 0 ? below.size() : slash;
        int next = -1;
        const int error = files.OpenFolder(current, below.mid(start, end - start), false, next);
        // Closed before the error is looked at, so a failed step leaves no descriptor open.
        files.Close(current);
        // A link, or no folder at all, where a folder was listed.
        if (error == ELOOP || error == ENOTDIR)
            return CSafeRename::kFolderChanged;
        if (error != 0)
            return error;
        current = next;
        start = end + 1;
    }
    CFileSystem::Status status;
    if (files.GetDescriptorStatus(current, status) != 0 || !folder.IsSame(status)) {
        files.Close(current);
        return CSafeRename::kFolderChanged;
    }
    descriptor = current;
    return 0;
}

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
    for (const COpenFolder& folder : open)
        files.Close(folder.descriptor);
}

int CFolderAccess::Open(const CRenameFile& entry, int& descriptor, bool& trustInodes) {
    const CListedFolder* listed = entry.folder.get();
    for (size_t i = open.size(); i-- > 0;) {
        if (open[i].folder != listed || (!listed && open[i].path != entry.nativeDirectory))
            continue;
        const COpenFolder found = open[i];
        open.erase(open.begin() + qsizetype(i));
        open.push_back(found);
        descriptor = found.descriptor;
        trustInodes = found.trustInodes;
        return 0;
    }
    int error = 0;
    if (listed) {
        error = OpenListed(*listed, descriptor);
        trustInodes = listed->TrustsInodes();
    } else {
        // Nothing recorded: the folder as its path names it now.
        error = files.OpenFolder(CFileSystem::kWorkingFolder, entry.nativeDirectory, true, descriptor);
        trustInodes = error == 0 && files.TrustsInodes(descriptor);
    }
    if (error != 0)
        return error;
    if (open.size() == kOpenFolders) {
        files.Close(open.front().descriptor);
        open.erase(open.begin());
    }
    open.push_back({listed, listed ? QByteArray() : entry.nativeDirectory, descriptor, trustInodes});
    return 0;
}

int CFolderAccess::OpenListed(const CListedFolder& folder, int& descriptor) {
    int current = -1;
    if (const int error = files.OpenFolder(CFileSystem::kWorkingFolder, folder.Root(), true, current))
        return error;
    const QByteArray& below = folder.Below();
    for (qsizetype start = 0; start < below.size();) {
        const qsizetype slash = below.indexOf('/', start);
        const qsizetype end = slash < 0 ? below.size() : slash;
        int next = -1;
        const int error = files.OpenFolder(current, below.mid(start, end - start), false, next);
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

#pragma once

#include "core/platform/CPosixFileSystem.h"

#include <algorithm>
#include <functional>
#include <map>

// The real file system with faults injected on purpose. A hook sees each call before it runs and
// may return an errno to make the call fail without touching the disk, or 0 to let it run. Calls
// within a folder descriptor reach the hook with full paths (the folder's path as it was opened
// and the name), so hooks need not know about descriptors.
class CFaultyFileSystem : public CPosixFileSystem {
public:
    enum class Call {
        Status,
        TargetStatus,
        Open,
        List,
        StatusAt,
        Rename,
        RenameReplacing,
        Link,
        Unlink,
        Create
    };
    using Hook = std::function<int(Call call, const QByteArray& path, const QByteArray& target)>;

    Hook hook;
    int renameCalls = 0;
    // Reports inode numbers as some FUSE file systems do: made up anew for every call.
    bool scrambleInodes = false;

    int GetStatus(const QByteArray& path, Status& status) override;
    int GetTargetStatus(const QByteArray& path, Status& status) override;
    int OpenFolder(int folder, const QByteArray& name, bool followLink, int& opened) override;
    void Close(int descriptor) override;
    int ListFolder(int folder, const EntryVisitor& visit) override;
    int GetDescriptorStatus(int descriptor, Status& status) override;
    int GetStatusAt(int folder, const QByteArray& name, Status& status) override;
    bool TrustsInodes(int folder) override;
    int RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to) override;
    int RenameReplacingAt(int folder, const QByteArray& from, const QByteArray& to) override;
    int LinkAt(int folder, const QByteArray& from, const QByteArray& to) override;
    int UnlinkAt(int folder, const QByteArray& name) override;
    int CreateExclusiveAt(int folder, const QByteArray& name, int& created) override;

    // The path a name in an open folder had when the folder was opened.
    QByteArray PathOf(int folder, const QByteArray& name) const;
    // Descriptors opened through this file system and not closed yet.
    size_t OpenDescriptors() const { return paths.size(); }
    size_t MostOpenDescriptors() const { return mostOpen; }

private:
    int Fault(Call call, const QByteArray& path, const QByteArray& target = {}) const;
    void Opened(int descriptor, const QByteArray& path);
    ino_t Scrambled(ino_t inode);

    std::map<int, QByteArray> paths;
    size_t mostOpen = 0;
    ino_t nextInode = 1;
};

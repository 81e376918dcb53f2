#pragma once

#include "core/platform/CPosixFileSystem.h"

#include <functional>

// The real file system with faults injected on purpose. A hook sees each call before it runs and
// may return an errno to make the call fail without touching the disk, or 0 to let it run.
class CFaultyFileSystem : public CPosixFileSystem {
public:
    enum class Call { List, Status, TargetStatus, Rename, Link, Unlink };
    using Hook = std::function<int(Call call, const QByteArray& path, const QByteArray& target)>;

    Hook hook;
    int renameCalls = 0;

    int ListDirectory(const QByteArray& folder, const EntryVisitor& visit) override;
    int GetStatus(const QByteArray& path, Status& status) override;
    int GetTargetStatus(const QByteArray& path, Status& status) override;
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override;
    int Link(const QByteArray& from, const QByteArray& to) override;
    int Unlink(const QByteArray& path) override;

private:
    int Fault(Call call, const QByteArray& path, const QByteArray& target = {}) const;
};

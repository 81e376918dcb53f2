/*
 * Turns file operations into system calls and holds no state between them. Descriptors from
 * OpenFolder and CreateExclusiveAt belong to the caller, who ends them with Close. The int methods
 * return 0 or the errno of the failed call.
 */
#pragma once

#include "core/platform/CFileSystem.h"

// The real file system, through POSIX and Linux calls.
class CPosixFileSystem : public CFileSystem {
public:
    int GetStatus(const QByteArray& path, Status& status) override;
    int GetTargetStatus(const QByteArray& path, Status& status) override;
    int OpenFolder(int folder, const QByteArray& name, bool followLink, int& opened) override;
    void Close(int descriptor) override;
    int ListFolder(int folder, const EntryVisitor& visit) override;
    int GetDescriptorStatus(int descriptor, Status& status) override;
    int GetStatusAt(int folder, const QByteArray& name, Status& status) override;
    // False only for a folder on a FUSE file system; when fstatfs fails, the answer is true.
    bool TrustsInodes(int folder) override;
    int RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to) override;
    int RenameReplacingAt(int folder, const QByteArray& from, const QByteArray& to) override;
    int LinkAt(int folder, const QByteArray& from, const QByteArray& to) override;
    int UnlinkAt(int folder, const QByteArray& name) override;
    int CreateExclusiveAt(int folder, const QByteArray& name, int& created) override;
};

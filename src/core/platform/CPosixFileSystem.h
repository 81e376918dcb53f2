#pragma once

#include "core/platform/CFileSystem.h"

// The real file system, through POSIX and Linux calls.
class CPosixFileSystem : public CFileSystem {
public:
    int ListDirectory(const QByteArray& folder, const EntryVisitor& visit) override;
    int GetStatus(const QByteArray& path, Status& status) override;
    int GetTargetStatus(const QByteArray& path, Status& status) override;
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override;
    int Link(const QByteArray& from, const QByteArray& to) override;
    int Unlink(const QByteArray& path) override;
};

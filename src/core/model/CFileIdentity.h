#pragma once

#include "core/platform/CFileSystem.h"

// Which file a name named when it was listed, so that a rename can tell whether the name still
// names that file. Where inode numbers can be trusted, the inode number says it (a folder
// listing reports it without a stat per file); where they cannot, the size and the modification
// and change times, which an untouched file keeps.
class CFileIdentity {
public:
    // Nothing known: every file matches.
    CFileIdentity() = default;
    // The inode number a folder listing reported.
    static CFileIdentity FromInode(ino_t inode);
    static CFileIdentity FromStatus(const CFileSystem::Status& status, bool trustInodes);

    bool IsKnown() const { return kind != Kind::Unknown; }
    // Whether the status is of the file that was listed. A folder never matches a file.
    bool Matches(const CFileSystem::Status& status) const;

    // Whether two statuses taken at the same moment are of one file.
    static bool SameFile(const CFileSystem::Status& a, const CFileSystem::Status& b, bool trustInodes);

private:
    enum class Kind : unsigned char { Unknown, Inode, Times };
    Kind kind = Kind::Unknown;
    bool folder = false;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 changed = 0;
};

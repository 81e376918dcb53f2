#pragma once

#include <QByteArray>
#include <functional>
#include <sys/types.h>

// Every file-system call of the program goes through this interface, so that tests can inject
// faults. Paths are native byte strings: on Linux a file name is bytes, not text.
class CFileSystem {
public:
    enum class EntryType { Unknown, File, Directory, Symlink, Other };

    struct Status {
        EntryType type = EntryType::Unknown;
        dev_t device = 0;
        ino_t inode = 0;
    };

    // One directory entry as the listing reports it. The type comes from the directory entry
    // itself where the file system provides it, so a listing needs no stat per file.
    using EntryVisitor = std::function<void(const char* name, EntryType type)>;

    virtual ~CFileSystem() = default;

    // Visits every entry of the folder (including "." and ".."), in the file system's order.
    // Returns 0, or the errno that stopped the listing from starting.
    virtual int ListDirectory(const QByteArray& folder, const EntryVisitor& visit) = 0;
    // Status of the path itself, symbolic links not followed (lstat). Returns 0 or errno.
    virtual int GetStatus(const QByteArray& path, Status& status) = 0;
    // Status of what the path points to, links followed (stat). Returns 0 or errno.
    virtual int GetTargetStatus(const QByteArray& path, Status& status) = 0;
    // Renames without ever replacing an existing target (EEXIST then). Returns 0 or errno.
    virtual int RenameNoReplace(const QByteArray& from, const QByteArray& to) = 0;
    // Creates a hard link; refuses an existing target. Returns 0 or errno.
    virtual int Link(const QByteArray& from, const QByteArray& to) = 0;
    // Removes a name (not a folder). Returns 0 or errno.
    virtual int Unlink(const QByteArray& path) = 0;
};

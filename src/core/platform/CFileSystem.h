#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <sys/types.h>

// Every file-system call of the program goes through this interface, so that tests can inject
// faults. Paths are native byte strings: on Linux a file name is bytes, not text.
//
// Most calls work on a folder descriptor and a single name in it. A path is looked up anew at
// every call, and another program can swap one of its folders for a link between two calls; a
// descriptor keeps naming the folder that was opened.
class CFileSystem {
public:
    enum class EntryType { Unknown, File, Directory, Symlink, Other };

    // Where a folder descriptor is expected: names are then paths, relative to the program's
    // working folder or absolute (AT_FDCWD).
    static constexpr int kWorkingFolder = -100;

    struct Status {
        EntryType type = EntryType::Unknown;
        dev_t device = 0;
        ino_t inode = 0;
        nlink_t links = 0;
        qint64 size = 0;
        // Nanoseconds since the epoch.
        qint64 modified = 0;
        qint64 changed = 0;
    };

    // One directory entry as the listing reports it. The type and inode number come from the
    // directory entry itself where the file system provides them, so a listing needs no stat per
    // file; the type is Unknown otherwise.
    using EntryVisitor = std::function<void(const char* name, EntryType type, ino_t inode)>;

    virtual ~CFileSystem() = default;

    // Status of the path itself, symbolic links not followed (lstat). Returns 0 or errno.
    virtual int GetStatus(const QByteArray& path, Status& status) = 0;
    // Status of what the path points to, links followed (stat). Returns 0 or errno.
    virtual int GetTargetStatus(const QByteArray& path, Status& status) = 0;

    // Opens the folder name in folder for the calls below. Without followLink the name itself
    // must not be a symbolic link (ELOOP then). Returns 0 or errno; a descriptor opened is given
    // back with Close.
    virtual int OpenFolder(int folder, const QByteArray& name, bool followLink, int& opened) = 0;
    virtual void Close(int descriptor) = 0;
    // Visits every entry of the open folder (including "." and ".."), in the file system's
    // order. Returns 0, or the errno that stopped the listing from starting.
    virtual int ListFolder(int folder, const EntryVisitor& visit) = 0;
    // Status of an open folder or file. Returns 0 or errno.
    virtual int GetDescriptorStatus(int descriptor, Status& status) = 0;
    // Status of a name in the folder, symbolic links not followed. Returns 0 or errno.
    virtual int GetStatusAt(int folder, const QByteArray& name, Status& status) = 0;
    // Whether inode numbers in this folder's file system name files for good. Many FUSE file
    // systems make them up per lookup, or per spelling of a name.
    virtual bool TrustsInodes(int folder) = 0;
    // Renames within the folder without ever replacing an existing target (EEXIST then).
    // Returns 0 or errno; EINVAL or ENOSYS where the file system cannot refuse a target.
    virtual int RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to) = 0;
    // Renames within the folder, replacing the target: only ever onto a file the program has
    // just created itself. Returns 0 or errno.
    virtual int RenameReplacingAt(int folder, const QByteArray& from, const QByteArray& to) = 0;
    // Creates a hard link within the folder; refuses an existing target. Returns 0 or errno.
    virtual int LinkAt(int folder, const QByteArray& from, const QByteArray& to) = 0;
    // Removes a name (not a folder). Returns 0 or errno.
    virtual int UnlinkAt(int folder, const QByteArray& name) = 0;
    // Creates an empty file that did not exist before (EEXIST otherwise) and opens it. Returns 0
    // or errno; the descriptor is given back with Close.
    virtual int CreateExclusiveAt(int folder, const QByteArray& name, int& created) = 0;
};

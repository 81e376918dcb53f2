#pragma once

#include <QByteArray>

class CFileSystem;

// Renames a file within its folder without ever replacing another file, on any Linux file
// system: an existing target is always refused, whatever the file system offers.
class CSafeRename {
public:
    // Failures of our own, besides the errno values the file system reports.
    enum Error : int {
        // The new name holds "/" (which would move the file) or a NUL (which would cut it).
        kBadName = -1,
        // The file system refuses every rename that leaves an existing file alone.
        kNoSafeRename = -2,
        // A change of letter case went through but the file system did not keep the new case.
        kCaseNotKept = -3,
    };

    explicit CSafeRename(CFileSystem& files) : files(files) {}

    // Renames from to folder/newName (to is that path, already built). Returns 0 or the reason.
    int Rename(const QByteArray& from, const QByteArray& to, const QByteArray& folder,
               const QByteArray& newName);

private:
    // Rename that refuses an existing target, with a link and unlink where the file system
    // lacks the no-replace flag.
    int Move(const QByteArray& from, const QByteArray& to);
    // Whether the folder lists exactly this name (letter case and all).
    bool Lists(const QByteArray& folder, const QByteArray& name);
    // A change of letter case on a file system that ignores case: the new name already names
    // the same file, so go through a temporary name.
    int RenameThroughTemporary(const QByteArray& from, const QByteArray& to, const QByteArray& folder,
                               const QByteArray& newName);

    CFileSystem& files;
    unsigned temporaryCounter = 0;
};

#pragma once

#include "core/platform/CFileSystem.h"

#include <QByteArray>
#include <QSet>
#include <map>
#include <utility>

class CFileIdentity;

// Renames a file within its folder without ever replacing another file, on any Linux file
// system: an existing target is always refused, whatever the file system offers, and nothing
// another program puts under a name meanwhile is removed.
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
        // The old name names another file than the one that was listed.
        kNotListedFile = -4,
        // The folder is no longer the folder that was listed (swapped for a link or another one).
        kFolderChanged = -5,
        // Another program put a file under the old name while it was being renamed: the listed
        // file has the new name, the other program's file the old one.
        kReplacedWhileRenaming = -6,
        // The same, but a third file took the old name as well: the other program's file is kept
        // under KeptName().
        kOtherFileKept = -7,
    };

    // An open folder to rename in.
    struct Folder {
        int descriptor = -1;
        // Whether its inode numbers name files for good (see CFileSystem::TrustsInodes).
        bool trustInodes = true;
        dev_t device = 0;
        ino_t inode = 0;
    };

    explicit CSafeRename(CFileSystem& files) : files(files) {}

    // Forgets what was learnt about folders; called before every Apply.
    void Begin() {
        keepsCase.clear();
        filled.clear();
    }

    // Renames from to to within the open folder. listed says which file from must still name.
    // Returns 0 or the reason.
    int Rename(const Folder& folder, const QByteArray& from, const QByteArray& to,
               const CFileIdentity& listed);

    // The name under which the other program's file was kept after kOtherFileKept.
    const QByteArray& KeptName() const { return keptName; }

private:
    // A rename that refuses an existing target: the no-replace flag; without it, a link and the
    // removal of the old name; without links, the reservation of the new name.
    int Move(int folder, const QByteArray& from, const QByteArray& to);
    // From and to name one file, linked just now: removes from, unless another program has put
    // its own file there meanwhile.
    int DropOldName(int folder, const QByteArray& from, const QByteArray& to);
    // Reserves to by creating it empty and exclusively, then renames from onto it.
    int RenameOntoReservation(int folder, const QByteArray& from, const QByteArray& to);
    // A private name in the folder, reserved by an empty file of its own; the descriptor of that
    // file is handed out. Returns 0 or errno.
    int Reserve(int folder, QByteArray& name, int& descriptor);
    // A fresh name for a file of our own, hidden.
    QByteArray PrivateName();
    // Takes back the link to made to from, when a later step failed.
    void TakeBackLink(int folder, const QByteArray& from, const QByteArray& to);
    // Removes a name if it still names the given file.
    void RemoveIfSame(int folder, const QByteArray& name, const CFileSystem::Status& expected);
    // Whether the folder lists exactly this name (letter case and all).
    bool Lists(int folder, const QByteArray& name);
    // A change of letter case on a file system that ignores case: the new name already names
    // the same file, so go through a temporary name.
    int RenameThroughTemporary(const Folder& folder, const QByteArray& from, const QByteArray& to);
    // The new name is taken: by the same file under another spelling, on a file system that
    // ignores letter case, the rename goes through; otherwise it is refused.
    int RenameSameFile(const Folder& folder, const QByteArray& from, const QByteArray& to);
    bool SameFile(const CFileSystem::Status& a, const CFileSystem::Status& b) const;

    CFileSystem& files;
    bool trustInodes = true;
    unsigned temporaryCounter = 0;
    QByteArray keptName;
    // Per folder (device and inode) of this Apply: whether it keeps the letter case it is given.
    // Learnt from the first change of case there, so a folder is listed once, not per file.
    std::map<std::pair<dev_t, ino_t>, bool> keepsCase;
    // Names this Apply has renamed a file onto, in folders whose inode numbers are made up: a
    // file listed under such a name before is not there any more, even where the one there now
    // has the same size and times (exFAT keeps times to two seconds).
    QSet<QByteArray> filled;
};

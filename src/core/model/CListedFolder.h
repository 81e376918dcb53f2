#pragma once

#include "core/platform/CFileSystem.h"

#include <QByteArray>

// A folder as it was listed, shared by the entries listed from it. Apply opens it again the same
// way: the folder the user chose (or dropped, or the folder of a dropped file) through its path,
// links followed, and every folder below it one name at a time, links refused; then it checks
// that it is still the folder that was listed. A folder swapped for a link to another one
// meanwhile cannot redirect a rename.
class CListedFolder {
public:
    // below: the names under root, each followed by "/" (empty for root itself); status: the
    // open folder's.
    CListedFolder(QByteArray root, QByteArray below, const CFileSystem::Status& status, bool trustInodes)
        : root(std::move(root)), below(std::move(below)), device(status.device), inode(status.inode),
          trustInodes(trustInodes) {}

    const QByteArray& Root() const { return root; }
    const QByteArray& Below() const { return below; }
    bool TrustsInodes() const { return trustInodes; }
    dev_t Device() const { return device; }
    // Whether an open folder is this one. Where inode numbers are made up, the device is all
    // that can be compared; the walk that refuses links is what keeps a rename in place there.
    bool IsSame(const CFileSystem::Status& status) const {
        return status.type == CFileSystem::EntryType::Directory && status.device == device &&
               (!trustInodes || status.inode == inode);
    }

private:
    QByteArray root;
    QByteArray below;
    dev_t device;
    ino_t inode;
    bool trustInodes;
};

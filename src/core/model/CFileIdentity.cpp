/*
 * Records what identifies a listed file and compares it with a later status: by inode number alone
 * where those are trusted, otherwise by size and both times together.
 */
#include "core/model/CFileIdentity.h"

CFileIdentity CFileIdentity::FromInode(ino_t inode) {
    CFileIdentity identity;
    identity.kind = Kind::Inode;
    identity.inode = inode;
    return identity;
}

CFileIdentity CFileIdentity::FromStatus(const CFileSystem::Status& status, bool trustInodes) {
    CFileIdentity identity;
    identity.kind = trustInodes ? Kind::Inode : Kind::Times;
    identity.folder = status.type == CFileSystem::EntryType::Directory;
    identity.inode = status.inode;
    identity.size = status.size;
    identity.modified = status.modified;
    identity.changed = status.changed;
    return identity;
}

bool CFileIdentity::Matches(const CFileSystem::Status& status) const {
    // Tested before the kind, so even an identity with nothing known refuses a folder. FromInode
    // leaves folder false, so its identities match no folder either.
    if ((status.type == CFileSystem::EntryType::Directory) != folder)
        return false;
    switch (kind) {
    case Kind::Inode:
        return status.inode == inode;
    case Kind::Times:
        return status.size == size && status.modified == modified && status.changed == changed;
    default:
        return true;
    }
}

bool CFileIdentity::SameFile(const CFileSystem::Status& a, const CFileSystem::Status& b, bool trustInodes) {
    if (a.type != b.type || a.device != b.device)
        return false;
    if (trustInodes)
        return a.inode == b.inode;
    // The link count can join in here because both statuses are at hand; an identity does not
    // record it.
    return a.links == b.links && a.size == b.size && a.modified == b.modified && a.changed == b.changed;
}

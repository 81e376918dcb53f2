#include "core/model/CSafeRename.h"

#include "core/model/CFileIdentity.h"
#include "core/model/NativeName.h"

#include <QString>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Tries for a private name before giving up; each try is a fresh number.
constexpr int kReserveAttempts = 100;

bool SameLettersIgnoringCase(const QByteArray& a, const QByteArray& b) {
    // Decoded reversibly: bytes that are not UTF-8 must differ as they do, not all read as U+FFFD.
    return DecodeNativeName(a).compare(DecodeNativeName(b), Qt::CaseInsensitive) == 0;
}

} // namespace

int CSafeRename::Rename(const Folder& where, const QByteArray& from, const QByteArray& to,
                        const CFileIdentity& listed) {
    if (to.contains('/') || to.contains('\0'))
        return kBadName;
    const int folder = where.descriptor;
    trustInodes = where.trustInodes;
    keptName.clear();
    // Only folders whose inode numbers are made up keep the names they were filled under.
    const QByteArray folderKey = trustInodes ? QByteArray()
                                             : QByteArray::number(qulonglong(where.device)) + ':' +
                                                   QByteArray::number(qulonglong(where.inode)) + '/';
    CFileSystem::Status source;
    if (listed.IsKnown()) {
        if (!trustInodes && filled.contains(folderKey + from))
            return kNotListedFile;
        if (const int error = files.GetStatusAt(folder, from, source))
            return error;
        if (!listed.Matches(source))
            return kNotListedFile;
    }
    int error = Move(folder, from, to);
    if (error == EEXIST)
        error = RenameSameFile(where, from, to);
    if (!trustInodes && (error == 0 || error == kReplacedWhileRenaming || error == kOtherFileKept))
        filled.insert(folderKey + to);
    return error;
}

int CSafeRename::RenameSameFile(const Folder& where, const QByteArray& from, const QByteArray& to) {
    const int folder = where.descriptor;
    const int error = EEXIST;
    CFileSystem::Status source;
    CFileSystem::Status target;
    if (files.GetStatusAt(folder, from, source) != 0 || files.GetStatusAt(folder, to, target) != 0)
        return error;
    // Where inode numbers are made up, equal sizes and times alone could pair two files; a
    // spelling of the same name in other letters is then required as well.
    if (!SameFile(source, target) || (!trustInodes && !SameLettersIgnoringCase(from, to)))
        return error;
    // Same file under both names: either a second hard link that really carries the new name,
    // which must stay, or a file system that ignores letter case. A file with one link has no
    // second name, so the folder is read only when it has more.
    if (source.links > 1 && Lists(folder, to))
        return error;
    return RenameThroughTemporary(where, from, to);
}

bool CSafeRename::SameFile(const CFileSystem::Status& a, const CFileSystem::Status& b) const {
    return CFileIdentity::SameFile(a, b, trustInodes);
}

int CSafeRename::Move(int folder, const QByteArray& from, const QByteArray& to) {
    const int error = files.RenameNoReplaceAt(folder, from, to);
    if (error != EINVAL && error != ENOSYS)
        return error;
    // No no-replace flag here: a hard link refuses an existing target just the same.
    const int linkError = files.LinkAt(folder, from, to);
    if (linkError == EPERM || linkError == EOPNOTSUPP || linkError == ENOSYS || linkError == EXDEV ||
        linkError == EMLINK)
        return RenameOntoReservation(folder, from, to);
    if (linkError != 0)
        return linkError;
    return DropOldName(folder, from, to);
}

int CSafeRename::DropOldName(int folder, const QByteArray& from, const QByteArray& to) {
    CFileSystem::Status linked;
    if (const int error = files.GetStatusAt(folder, to, linked))
        return error; // Both names stay: nothing is lost.
    // Removing from directly could remove a file another program has just saved under that
    // name. Moving the name aside is one atomic step that takes whatever it names now; only then
    // is it compared with the file that was linked.
    QByteArray aside;
    int reservation = -1;
    if (const int error = Reserve(folder, aside, reservation)) {
        TakeBackLink(folder, from, to);
        return error;
    }
    CFileSystem::Status placeholder;
    files.GetDescriptorStatus(reservation, placeholder);
    files.Close(reservation);
    if (const int error = files.RenameReplacingAt(folder, from, aside)) {
        RemoveIfSame(folder, aside, placeholder);
        TakeBackLink(folder, from, to);
        return error;
    }
    // Both names are looked at after the move, which changes the change time of what it moves
    // (where that is all a file is known by).
    CFileSystem::Status moved;
    if (files.GetStatusAt(folder, aside, moved) == 0 && files.GetStatusAt(folder, to, linked) == 0 &&
        SameFile(moved, linked)) {
        files.UnlinkAt(folder, aside);
        return 0;
    }
    // Another program's file: it goes back under its name, without replacing anything. The
    // listed file keeps its new name.
    if (files.LinkAt(folder, aside, from) == 0) {
        files.UnlinkAt(folder, aside);
        return kReplacedWhileRenaming;
    }
    keptName = aside;
    return kOtherFileKept;
}

int CSafeRename::RenameOntoReservation(int folder, const QByteArray& from, const QByteArray& to) {
    // Neither the no-replace flag nor links (FAT and exFAT through FUSE): the new name is taken
    // by an empty file created exclusively, so that no other file can be there, and the rename
    // replaces only that file. What remains is the moment between the check that the name still
    // holds that empty file and the rename: a file another program renames onto that name then,
    // replacing a file it never created, would be replaced in turn.
    int reservation = -1;
    if (const int error = files.CreateExclusiveAt(folder, to, reservation))
        return error == EPERM || error == EOPNOTSUPP ? kNoSafeRename : error;
    CFileSystem::Status mine, there;
    int error = files.GetDescriptorStatus(reservation, mine);
    if (error == 0 && (files.GetStatusAt(folder, to, there) != 0 || !SameFile(mine, there)))
        error = EEXIST;
    if (error == 0)
        error = files.RenameReplacingAt(folder, from, to);
    if (error != 0)
        RemoveIfSame(folder, to, mine);
    files.Close(reservation);
    return error;
}

int CSafeRename::Reserve(int folder, QByteArray& name, int& descriptor) {
    int error = EEXIST;
    for (int attempt = 0; attempt < kReserveAttempts && error == EEXIST; ++attempt) {
        name = PrivateName();
        error = files.CreateExclusiveAt(folder, name, descriptor);
    }
    return error;
}

QByteArray CSafeRename::PrivateName() {
    return ".kestrand-" + QByteArray::number(qint64(getpid())) + '-' + QByteArray::number(++temporaryCounter);
}

void CSafeRename::TakeBackLink(int folder, const QByteArray& from, const QByteArray& to) {
    // Only while the old name still names the file as well: otherwise the new link may be all
    // that is left of it.
    CFileSystem::Status old, linked;
    if (files.GetStatusAt(folder, from, old) == 0 && files.GetStatusAt(folder, to, linked) == 0 &&
        linked.links > 1 && SameFile(old, linked))
        files.UnlinkAt(folder, to);
}

void CSafeRename::RemoveIfSame(int folder, const QByteArray& name, const CFileSystem::Status& expected) {
    CFileSystem::Status now;
    if (files.GetStatusAt(folder, name, now) == 0 && SameFile(now, expected))
        files.UnlinkAt(folder, name);
}

bool CSafeRename::Lists(int folder, const QByteArray& name) {
    bool found = false;
    files.ListFolder(folder, [&](const char* entry, CFileSystem::EntryType, ino_t) {
        if (!found && std::strcmp(entry, name.constData()) == 0)
            found = true;
    });
    return found;
}

int CSafeRename::RenameThroughTemporary(const Folder& where, const QByteArray& from, const QByteArray& to) {
    const int folder = where.descriptor;
    const std::pair<dev_t, ino_t> key{where.device, where.inode};
    const auto known = keepsCase.find(key);
    if (known != keepsCase.end() && !known->second)
        return kCaseNotKept;
    QByteArray temporary;
    int error = EEXIST;
    for (int attempt = 0; attempt < kReserveAttempts && error == EEXIST; ++attempt) {
        temporary = PrivateName();
        error = Move(folder, from, temporary);
    }
    if (error != 0)
        return error;
    error = Move(folder, temporary, to);
    if (error != 0) {
        Move(folder, temporary, from);
        return error;
    }
    if (known != keepsCase.end())
        return 0;
    const bool kept = Lists(folder, to);
    keepsCase[key] = kept;
    return kept ? 0 : kCaseNotKept;
}

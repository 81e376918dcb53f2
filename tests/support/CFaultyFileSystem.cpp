/*
 * Passes file operations on to CPosixFileSystem unless the test's hook returns an errno first.
 * Operations within a folder turn its descriptor back into a path through a map that OpenFolder
 * fills and Close empties. The size of that map also gives the number of folders open now and at
 * the peak. With scrambleInodes set, made-up inode numbers from a running counter replace real
 * ones in listings and several status calls.
 */
#include "support/CFaultyFileSystem.h"

int CFaultyFileSystem::Fault(Call call, const QByteArray& path, const QByteArray& target) const {
    return hook ? hook(call, path, target) : 0;
}

QByteArray CFaultyFileSystem::PathOf(int folder, const QByteArray& name) const {
    // A descriptor not opened through this object has no entry, and an absolute name does not
    // depend on its folder, so both give the name unchanged.
    const auto found = paths.find(folder);
    if (found == paths.end() || name.startsWith('/'))
        return name;
    if (name.isEmpty())
        return found->second;
    // The root already ends in a slash: / and sub give /sub, while /tmp and sub give /tmp/sub.
    return found->second.endsWith('/') ? found->second + name : found->second + '/' + name;
}

void CFaultyFileSystem::Opened(int descriptor, const QByteArray& path) {
    paths[descriptor] = path;
    mostOpen = std::max(mostOpen, paths.size());
}

ino_t CFaultyFileSystem::Scrambled(ino_t inode) {
    // The counter starts at 1, so the first made-up number is 2 and asking twice about one file
    // gives two different numbers.
    return scrambleInodes ? ++nextInode : inode;
}

int CFaultyFileSystem::GetStatus(const QByteArray& path, Status& status) {
    if (int e = Fault(Call::Status, path))
        return e;
    const int error = CPosixFileSystem::GetStatus(path, status);
    status.inode = Scrambled(status.inode);
    return error;
}

int CFaultyFileSystem::GetTargetStatus(const QByteArray& path, Status& status) {
    if (int e = Fault(Call::TargetStatus, path))
        return e;
    return CPosixFileSystem::GetTargetStatus(path, status);
}

int CFaultyFileSystem::OpenFolder(int folder, const QByteArray& name, bool followLink, int& opened) {
    const QByteArray path = PathOf(folder, name);
    if (int e = Fault(Call::Open, path))
        return e;
    const int error = CPosixFileSystem::OpenFolder(folder, name, followLink, opened);
    // A failed open leaves no descriptor to close, so recording it would make OpenDescriptors()
    // count too many.
    if (error == 0)
        Opened(opened, path);
    return error;
}

void CFaultyFileSystem::Close(int descriptor) {
    // The system may give a closed number to another folder, so the old path must not stay behind.
    paths.erase(descriptor);
    CPosixFileSystem::Close(descriptor);
}

int CFaultyFileSystem::ListFolder(int folder, const EntryVisitor& visit) {
    if (int e = Fault(Call::List, PathOf(folder, {})))
        return e;
    if (!scrambleInodes)
        return CPosixFileSystem::ListFolder(folder, visit);
    // Entries are numbered as they are visited, so a number from the listing will not match what
    // GetStatusAt later gives for the same name.
    return CPosixFileSystem::ListFolder(
        folder, [&](const char* name, EntryType type, ino_t inode) { visit(name, type, Scrambled(inode)); });
}

int CFaultyFileSystem::GetDescriptorStatus(int descriptor, Status& status) {
    const int error = CPosixFileSystem::GetDescriptorStatus(descriptor, status);
    // Directories keep their real number, so an open folder can still be recognised by it while
    // scrambling is on.
    if (status.type != EntryType::Directory)
        status.inode = Scrambled(status.inode);
    return error;
}

int CFaultyFileSystem::GetStatusAt(int folder, const QByteArray& name, Status& status) {
    if (int e = Fault(Call::StatusAt, PathOf(folder, name)))
        return e;
    const int error = CPosixFileSystem::GetStatusAt(folder, name, status);
    status.inode = Scrambled(status.inode);
    return error;
}

bool CFaultyFileSystem::TrustsInodes(int folder) {
    return !scrambleInodes && CPosixFileSystem::TrustsInodes(folder);
}

int CFaultyFileSystem::RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to) {
    // Counted before the hook is asked, so a rename that the hook fails is included.
    ++renameCalls;
    if (int e = Fault(Call::Rename, PathOf(folder, from), PathOf(folder, to)))
        return e;
    return CPosixFileSystem::RenameNoReplaceAt(folder, from, to);
}

int CFaultyFileSystem::RenameReplacingAt(int folder, const QByteArray& from, const QByteArray& to) {
    if (int e = Fault(Call::RenameReplacing, PathOf(folder, from), PathOf(folder, to)))
        return e;
    return CPosixFileSystem::RenameReplacingAt(folder, from, to);
}

int CFaultyFileSystem::LinkAt(int folder, const QByteArray& from, const QByteArray& to) {
    if (int e = Fault(Call::Link, PathOf(folder, from), PathOf(folder, to)))
        return e;
    return CPosixFileSystem::LinkAt(folder, from, to);
}

int CFaultyFileSystem::UnlinkAt(int folder, const QByteArray& name) {
    if (int e = Fault(Call::Unlink, PathOf(folder, name)))
        return e;
    return CPosixFileSystem::UnlinkAt(folder, name);
}

int CFaultyFileSystem::CreateExclusiveAt(int folder, const QByteArray& name, int& created) {
    // If the hook fails the call, no file is made and created keeps the value the caller gave it.
    if (int e = Fault(Call::Create, PathOf(folder, name)))
        return e;
    return CPosixFileSystem::CreateExclusiveAt(folder, name, created);
}

#include "support/CFaultyFileSystem.h"

int CFaultyFileSystem::Fault(Call call, const QByteArray& path, const QByteArray& target) const {
    return hook ? hook(call, path, target) : 0;
}

int CFaultyFileSystem::ListDirectory(const QByteArray& folder, const EntryVisitor& visit) {
    if (int e = Fault(Call::List, folder))
        return e;
    return CPosixFileSystem::ListDirectory(folder, visit);
}

int CFaultyFileSystem::GetStatus(const QByteArray& path, Status& status) {
    if (int e = Fault(Call::Status, path))
        return e;
    return CPosixFileSystem::GetStatus(path, status);
}

int CFaultyFileSystem::GetTargetStatus(const QByteArray& path, Status& status) {
    if (int e = Fault(Call::TargetStatus, path))
        return e;
    return CPosixFileSystem::GetTargetStatus(path, status);
}

int CFaultyFileSystem::RenameNoReplace(const QByteArray& from, const QByteArray& to) {
    ++renameCalls;
    if (int e = Fault(Call::Rename, from, to))
        return e;
    return CPosixFileSystem::RenameNoReplace(from, to);
}

int CFaultyFileSystem::Link(const QByteArray& from, const QByteArray& to) {
    if (int e = Fault(Call::Link, from, to))
        return e;
    return CPosixFileSystem::Link(from, to);
}

int CFaultyFileSystem::Unlink(const QByteArray& path) {
    if (int e = Fault(Call::Unlink, path))
        return e;
    return CPosixFileSystem::Unlink(path);
}

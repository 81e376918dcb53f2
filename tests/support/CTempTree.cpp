/*
 * Builds a real folder tree on disk for tests and reads it back as plain data. Snapshot() walks
 * whatever is on disk at that moment, and Contents() drops the paths from that result.
 */
#include "support/CTempTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <ftw.h>

CTempTree::CTempTree() = default;

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);
    // Zero keeps nftw walking, so an entry that cannot be removed does not stop the rest.
    return 0;
}

} // namespace

CTempTree::~CTempTree() {
    // FTW_DEPTH visits a folder after its contents, as remove() fails on a non-empty one; FTW_PHYS
    // keeps links from being followed out of the tree.
    if (dir.isValid())
        nftw(QFile::encodeName(dir.path()).constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QByteArray CTempTree::AddNativeFile(const QByteArray& name, const QByteArray& content) {
    // Joined as bytes, because a QString could not carry invalid UTF-8 unchanged.
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
    if (FILE* file = std::fopen(path.constData(), "w")) {
        std::fwrite(content.constData(), 1, size_t(content.size()), file);
        std::fclose(file);
    }
    return path;
}

void CTempTree::AddFile(const QString& relative, const QByteArray& content) {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Null, not empty, selects the default: passing "" creates an empty file.
    if (file.open(QIODevice::WriteOnly))
        file.write(content.isNull() ? relative.toUtf8() : content);
}

void CTempTree::AddFolder(const QString& relative) {
    QDir().mkpath(Path(relative));
}

QMap<QString, QByteArray> CTempTree::Snapshot() const {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is left out, not listed as empty.
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(dir.path()).relativeFilePath(path), file.readAll());
    }
    return files;
}

QList<QByteArray> CTempTree::Contents() const {
    // Values come in path order, duplicates kept; sorting removes the influence of names.
    QList<QByteArray> contents = Snapshot().values();
    std::sort(contents.begin(), contents.end());
    return contents;
}

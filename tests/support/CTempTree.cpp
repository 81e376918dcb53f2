#include "support/CTempTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

CTempTree::CTempTree() = default;

void CTempTree::AddFile(const QString& relative, const QByteArray& content) {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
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
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(dir.path()).relativeFilePath(path), file.readAll());
    }
    return files;
}

QList<QByteArray> CTempTree::Contents() const {
    QList<QByteArray> contents = Snapshot().values();
    std::sort(contents.begin(), contents.end());
    return contents;
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

// Walks the items of one drop, in drop order. Paths are native byte strings, so a dropped file
// whose name is not valid UTF-8 is still found under its exact name.
class RDragDropFiles {
public:
    explicit RDragDropFiles(QList<QByteArray> nativePaths);
    virtual ~RDragDropFiles();

    // The local files among the dropped URLs, in order; other URLs are left out.
    static RDragDropFiles FromUrls(const QList<QUrl>& urls);
    // The native path a local-file URL names, byte for byte; empty for any other URL.
    static QByteArray NativePathFromUrl(const QUrl& url);

    // The next item's full path; false when there are no more.
    bool Next(QByteArray& path);

    qsizetype FileCount() const { return paths.size(); }
    // The index of the item Next hands out next.
    qsizetype NextIndex() const { return nextIndex; }

private:
    qsizetype nextIndex = 0;
    QList<QByteArray> paths;
};

#include "core/model/RDragDropFiles.h"

RDragDropFiles::RDragDropFiles(QList<QByteArray> nativePaths) : paths(std::move(nativePaths)) {}

RDragDropFiles::~RDragDropFiles() = default;

RDragDropFiles RDragDropFiles::FromUrls(const QList<QUrl>& urls) {
    QList<QByteArray> paths;
    paths.reserve(urls.size());
    for (const QUrl& url : urls) {
        QByteArray path = NativePathFromUrl(url);
        if (!path.isEmpty())
            paths << path;
    }
    return RDragDropFiles(std::move(paths));
}

QByteArray RDragDropFiles::NativePathFromUrl(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    // The encoded form keeps bytes that are not UTF-8 as percent escapes, which toLocalFile()
    // would turn into replacement characters.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

bool RDragDropFiles::Next(QByteArray& path) {
    if (nextIndex >= paths.size())
        return false;
    path = paths[nextIndex++];
    return true;
}

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A real temporary folder that tests fill with files; everything a test renames stays inside it.
class CTempTree {
public:
    CTempTree();
    // Removes the whole tree through its native names, which QTemporaryDir cannot do for names
    // that are not valid UTF-8.
    ~CTempTree();
    CTempTree(const CTempTree&) = delete;
    CTempTree& operator=(const CTempTree&) = delete;

    QString Path() const { return dir.path(); }
    QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    bool IsValid() const { return dir.isValid(); }

    // Creates the file (and its folders) with the given content; the content defaults to the
    // relative path, so every file's content tells where it started.
    void AddFile(const QString& relative, const QByteArray& content = {});
    void AddFolder(const QString& relative);
    // Creates a file under a native name (any bytes but "/" and NUL) directly in the root and
    // returns its native path.
    QByteArray AddNativeFile(const QByteArray& name, const QByteArray& content = {});
    // Every regular file below the root: relative path -> content.
    QMap<QString, QByteArray> Snapshot() const;
    // The file contents alone, sorted: what must survive any sequence of renames.
    QList<QByteArray> Contents() const;

private:
    QTemporaryDir dir;
};

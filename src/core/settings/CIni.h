#pragma once

#include "core/settings/CIniDocument.h"

#include <QString>
#include <cstdint>

// One section of one INI file. The file is read once, on first use; writes change the copy in
// memory and reach the disk together with Save(), which changes nothing but the file's bytes.
class CIni {
public:
    static constexpr qsizetype textRoom = 255;
    static constexpr qsizetype longTextRoom = 32511;

    // An empty path means the executable's name with ".ini" in the application directory; a
    // path that does not begin with "/" is taken relative to the application directory; an
    // empty section means the application's name.
    CIni(const QString& filePath, const QString& section, const QString& applicationDirectory = QString());
    // A section of text held in memory only, bound to no file; Save() does nothing.
    CIni(const CIniDocument& document, const QString& section);

    // At most textRoom characters; an absent default counts as empty.
    QString ReadText(const QString& key, const QString& defaultText = QString());
    int32_t ReadNumber(const QString& key, int32_t defaultValue);
    bool ReadFlag(const QString& key, bool defaultFlag);
    // At most longTextRoom characters.
    QString ReadLongText(const QString& key, const QString& defaultText);

    void WriteText(const QString& key, const QString& text);
    void WriteNumber(const QString& key, int32_t value);
    void WriteFlag(const QString& key, bool flag);

    // Writes the file when something was written since the last save. The settings file stays
    // the same file: a link stays a link and its target gets the new bytes, and the file keeps
    // its mode and owner. Where it can, the save writes a temporary file in the same folder,
    // flushed to disk and renamed over the old one, so a failure at any point leaves the old
    // file whole; a file with more than one link, or whose owner or folder does not allow that,
    // is written in place, and put back as it was if the write fails. Left exactly as it is, with
    // no temporary file beside it: a file that could not be read (not a regular file, or over
    // the size limit), one holding NUL bytes, one the user may not write, and a link that leads
    // nowhere. A save that would make the file larger than the limit is refused with a line on
    // standard error, since the file could never be read again. A missing file is created, and
    // its missing folders with it, readable by the user alone. False when nothing reached the
    // disk.
    bool Save();

    const QString& FilePath() const { return filePath; }
    const QString& Section() const { return section; }
    const CIniDocument& Document();

private:
    void Load();
    QString ReadLimited(const QString& key, const QString& defaultText, qsizetype room);

    QString filePath;
    QString section;
    // The bytes read, to put back if a write in place fails.
    QByteArray original;
    CIniDocument document;
    bool loaded = false;
    bool fileBound = true;
    bool readable = true;
    bool changed = false;
};

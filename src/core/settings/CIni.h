#pragma once

#include "core/settings/CIniDocument.h"

#include <QString>
#include <cstdint>

// One section of one INI file. The file is read once, on first use; writes change the copy in
// memory and reach the disk together with Save(), which replaces the file atomically.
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

    // Writes the file when something was written since the last save: a temporary file in the
    // same folder, flushed to disk and renamed over the old one, so a failure at any point leaves
    // the old file whole. A file that exists but could not be read is never replaced, or its
    // other sections would be lost. False when nothing reached the disk.
    bool Save();

    const QString& FilePath() const { return filePath; }
    const QString& Section() const { return section; }
    const CIniDocument& Document();

private:
    void Load();
    QString ReadLimited(const QString& key, const QString& defaultText, qsizetype room);

    QString filePath;
    QString section;
    CIniDocument document;
    bool loaded = false;
    bool fileBound = true;
    bool readable = true;
    bool changed = false;
};

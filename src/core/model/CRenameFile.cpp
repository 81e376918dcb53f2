/*
 * Fills in a rename entry's display texts and the native bytes that go with them. Native values
 * stored through SetNative before Set are kept; Set encodes the texts only where these are still
 * null.
 */
#include "core/model/CRenameFile.h"

#include "core/model/MakePath.h"
#include "core/model/NativeName.h"
#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"
#include "core/platform/StringIds.h"

bool CRenameFile::Set(const QString& directory, const QString& name, const QString& path,
                      CUserPrompts& prompts) {
    this->directory = directory;
    this->name = name;
    if (nativeDirectory.isNull())
        nativeDirectory = EncodeNativeText(directory);
    if (!path.isEmpty()) {
        this->path = path;
        if (nativePath.isNull())
            nativePath = EncodeNativeText(path);
        return true;
    }
    // The display path and the native path are built separately, and both must succeed before
    // either is stored. On failure directory and name already hold the new values, while both
    // paths keep their old ones.
    const std::optional<QString> built = MakePath(directory, name);
    const std::optional<QByteArray> nativeName = EncodeNativeName(name);
    const std::optional<QByteArray> builtNative =
        nativeName ? MakeNativePath(nativeDirectory, *nativeName) : std::nullopt;
    if (!built || !builtNative) {
        prompts.Warning(CStringTable::Load(StringId::PathFailed) + QLatin1Char(' ') +
                        MakeDisplayPath(directory, name));
        return false;
    }
    this->path = *built;
    nativePath = *builtNative;
    return true;
}

void CRenameFile::SetNative(const QByteArray& nativeDirectory, const QByteArray& nativePath) {
    this->nativeDirectory = nativeDirectory;
    this->nativePath = nativePath;
}

#include "core/model/RenameErrorText.h"

#include "core/model/CSafeRename.h"
#include "core/model/MakePath.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"

#include <cerrno>

namespace {

// When the text is too long, the second text (a new name or the system's description) keeps at
// most this many characters, so that the path, which says which file failed, keeps the room;
// the path is shortened to no fewer characters than kShortestPath, so that some of it remains.
constexpr qsizetype kLongestSecondText = 60;
constexpr qsizetype kShortestPath = 16;

// The string with the description for an error; %1 is the path, %2 the new name (or, for an
// error without a text of its own, the system's description).
int TextId(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return StringId::RenameAccessDenied;
    case EEXIST:
    case ENOTEMPTY:
        return StringId::RenameTargetExists;
    case ENOENT:
        return StringId::RenameNotFound;
    case EXDEV:
        return StringId::RenameOtherFileSystem;
    case ENAMETOOLONG:
        return StringId::RenameNameTooLong;
    case EBUSY:
    case ETXTBSY:
        return StringId::RenameInUse;
    case EROFS:
        return StringId::RenameReadOnlyFileSystem;
    case ENOSPC:
    case EDQUOT:
        return StringId::RenameDiskFull;
    case EINVAL:
    case EILSEQ:
        return StringId::RenameInvalidName;
    case CSafeRename::kBadName:
        return StringId::RenameBadCharacter;
    case CSafeRename::kNoSafeRename:
        return StringId::RenameNoSafeRename;
    case CSafeRename::kCaseNotKept:
        return StringId::RenameCaseNotKept;
    case ENOTDIR:
        return StringId::RenamePathNotFolder;
    case EIO:
        return StringId::RenameHardwareError;
    case ELOOP:
        return StringId::RenameLinkLoop;
    case CSafeRename::kNotListedFile:
        return StringId::RenameNotListedFile;
    case CSafeRename::kFolderChanged:
        return StringId::RenameFolderChanged;
    case CSafeRename::kReplacedWhileRenaming:
        return StringId::RenameReplacedWhileRenaming;
    case CSafeRename::kOtherFileKept:
        return StringId::RenameOtherFileKept;
    default:
        return StringId::RenameOtherError;
    }
}

} // namespace

QString RenameErrorText(int error, const QString& path, const QString& newName) {
    const QString format = CStringTable::Load(TextId(error));
    const bool hasSecond = format.contains(QLatin1String("%2"));
    QString second = TextId(error) == StringId::RenameOtherError ? qt_error_string(error) : newName;
    QString first = path;
    // arg() with both texts at once inserts them as plain text: a "%" in a path stays.
    const auto fill = [&] { return hasSecond ? format.arg(first, second) : format.arg(first); };
    QString text = fill();
    if (text.size() <= kErrorTextLimit)
        return text;
    const qsizetype fixed = text.size() - first.size() - (hasSecond ? second.size() : 0);
    if (hasSecond)
        second = ShortenInMiddle(second, std::min(second.size(), kLongestSecondText));
    first = ShortenInMiddle(
        first, std::max(kShortestPath, kErrorTextLimit - fixed - (hasSecond ? second.size() : 0)));
    text = fill();
    return text.left(kErrorTextLimit);
}

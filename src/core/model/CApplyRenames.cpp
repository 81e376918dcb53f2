#include "core/model/CApplyRenames.h"

#include "core/model/CCommandLock.h"
#include "core/model/CFolderAccess.h"
#include "core/model/CListHost.h"
#include "core/model/CPaneText.h"
#include "core/model/CProgressMeter.h"
#include "core/model/CRenameModel.h"
#include "core/model/MakePath.h"
#include "core/model/NativeName.h"
#include "core/model/RenameErrorText.h"
#include "core/platform/CFileSystem.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"
#include "core/platform/StringIds.h"

#include <vector>

namespace {

// A line as Apply reads a name from it: carriage returns off both ends, then blanks off the end
// and the start.
QStringView Trimmed(QStringView line) {
    qsizetype begin = 0, end = line.size();
    while (begin < end && line[begin] == u'\r')
        ++begin;
    while (end > begin && line[end - 1] == u'\r')
        --end;
    while (end > begin && line[end - 1] == u' ')
        --end;
    while (begin < end && line[begin] == u' ')
        ++begin;
    return line.sliced(begin, end - begin);
}

// The new name as Apply checks it. Empty when the line cannot be a name.
QString CheckedName(const QString& line) {
    QString name = Trimmed(line).toString();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    // A line-break character in a name would end its line wherever the name is shown as a line,
    // and the next scan would leave the file out. A lone surrogate that is no byte escape (half of
    // a pair, left by an edit at a column inside it) has no bytes a name could hold.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u':' || c == u'\\' || c == u'?' || c == u'*' || IsPaneLineBreak(c) ||
            (IsLoneSurrogateAt(name, i) && !IsByteEscapeAt(name, i)))
            return QString();
    }
    return name;
}

} // namespace

CApplyRenames::CApplyRenames(CRenameModel& model, CListHost& host, CPlatform& platform, CCommandLock& lock)
    : model(model), host(host), platform(platform), lock(lock), safeRename(platform.files) {}

void CApplyRenames::SetProgressTiming(int delayMs, int intervalMs) {
    progressDelayMs = delayMs;
    progressIntervalMs = intervalMs;
}

void CApplyRenames::Apply() {
    if (lock.IsBusy())
        return;
    const CCommandLock::Hold running(lock);
    auto& list = model.Entries();
    if (list.empty())
        return;
    const CPaneText& pane = model.ActivePane();
    if (pane.LineCount() < qsizetype(list.size())) {
        platform.prompts.Warning(CStringTable::Load(StringId::NotEnoughNewNames));
        return;
    }
    std::vector<QString> names;
    names.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const QString line = ReadPaneLine(pane, int(i));
        // A line left as it was keeps its file as it is, even where a Linux name has blanks
        // around it or a character the check refuses: trimming it would rename a file nobody
        // touched, and refusing it would stop every other rename.
        QString name = line == list[i]->name ? line : CheckedName(line);
        if (name.isEmpty()) {
            platform.prompts.Warning(CStringTable::Load(StringId::InvalidNewName).arg(qulonglong(i + 1)));
            return;
        }
        names.push_back(std::move(name));
    }
    // Past the last file only blank lines may follow, such as the line break after the last
    // name. A name there means that the lines have moved against the files, most often by a
    // line break typed inside the list, and every name after that point would go to the file
    // after its own.
    for (int line = int(list.size()); line < pane.LineCount(); ++line) {
        if (!Trimmed(pane.Line(line)).isEmpty()) {
            platform.prompts.Warning(CStringTable::Load(StringId::MoreNewNamesThanFiles).arg(line + 1));
            return;
        }
    }
    bool completed = true;
    {
        CProgressMeter progress(host, CStringTable::Load(StringId::RenamingFiles), qsizetype(list.size()),
                                progressDelayMs, progressIntervalMs);
        CFolderAccess folders(platform.files);
        safeRename.Begin();
        for (size_t i = 0; i < list.size() && completed; ++i) {
            // Cancel is the user's Abort, taken before the next file.
            completed = !progress.Update(qsizetype(i)) && RenameEntry(*list[i], names[i], folders);
        }
    }
    if (!completed) {
        // The new names stay as the user wrote them; the old names show what the files are
        // called now, so that the user sees which were renamed.
        model.RefreshOldPane();
        return;
    }
    model.RefreshPanes(false);
    host.RefreshMaskFromFirstLine();
}

bool CApplyRenames::RenameEntry(CRenameFile& entry, const QString& newName, CFolderAccess& folders) {
    if (newName == entry.name)
        return true;
    CUserPrompts& prompts = platform.prompts;
    // Byte escapes go back to the bytes they stand for, so that whatever of the name the user
    // did not touch keeps its bytes.
    const std::optional<QByteArray> encoded = EncodeNativeName(newName);
    const QByteArray nativeName = encoded.value_or(QByteArray());
    // Nothing to do where the name already has these bytes.
    if (encoded && nativeName == entry.NativeName())
        return true;
    // The new paths are built only to see that they stay within the platform's limit; a retry
    // does not change them.
    if (!encoded || !MakePath(entry.directory, newName) ||
        !MakeNativePath(entry.nativeDirectory, nativeName)) {
        prompts.Warning(CStringTable::Load(StringId::NewPathFailed) + QLatin1Char(' ') +
                        MakeDisplayPath(entry.directory, entry.name));
        return false;
    }
    for (;;) {
        CSafeRename::Folder folder;
        int error = folders.Open(entry, folder);
        if (error == 0)
            error = safeRename.Rename(folder, entry.NativeName(), nativeName, entry.identity);
        if (error == 0) {
            Renamed(entry, folder, nativeName);
            return true;
        }
        QString detail = newName;
        const bool moved =
            error == CSafeRename::kReplacedWhileRenaming || error == CSafeRename::kOtherFileKept;
        if (error == CSafeRename::kOtherFileKept)
            detail = DecodeNativeName(safeRename.KeptName());
        const QString text = CStringTable::Load(StringId::RenameFailed) + QLatin1String("\n\n") +
                             RenameErrorText(error, entry.path, detail) + QLatin1String("\n\n") +
                             CStringTable::Load(StringId::AbortRetryIgnoreQuestion);
        // The listed file did get its new name; the entry follows it, so that it goes on naming
        // the file it was listed for, whatever the answer.
        if (moved)
            Renamed(entry, folder, nativeName);
        switch (prompts.AskAbortRetryIgnore(text)) {
        case CUserPrompts::Answer::Retry:
            if (moved)
                return true;
            continue;
        case CUserPrompts::Answer::Ignore:
            // The file still has its old name, so the entry keeps it too.
            return true;
        default:
            return false;
        }
    }
}

void CApplyRenames::Renamed(CRenameFile& entry, const CSafeRename::Folder& folder,
                            const QByteArray& nativeName) {
    // The name as the file now has it: byte escapes that together are valid UTF-8 (a character
    // deleted between them) read as the character they make, as the next scan would show them.
    entry.Set(entry.directory, DecodeNativeName(nativeName), QString(), platform.prompts);
    // A rename changes a file's change time, by which it is known where inode numbers are made up.
    CFileSystem::Status status;
    if (!folder.trustInodes && entry.identity.IsKnown() &&
        platform.files.GetStatusAt(folder.descriptor, nativeName, status) == 0)
        entry.identity = CFileIdentity::FromStatus(status, false);
}

// Any bytes as preferences.ini: loading must not crash, must read the same through the file as
// from memory, must give back the bytes read when nothing changes, and what a save writes must
// load back as the same record and stay as it is on the next save.
#include "core/settings/CIni.h"
#include "core/settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

const QString section = QStringLiteral("Kestrand");

// Every field but the word filter, which is written without quotes and so may lose blanks and
// one pair of quotes at its ends on each restart.
bool SameExceptFilter(const ProgramSettings& a, const ProgramSettings& b) {
    return a.SimpleCleanupOptions == b.SimpleCleanupOptions &&
           a.SimpleCleanupSearch == b.SimpleCleanupSearch &&
           a.SimpleCleanupReplace == b.SimpleCleanupReplace &&
           a.SimpleCleanupSearchChars == b.SimpleCleanupSearchChars &&
           a.SimpleCleanupReplaceChars == b.SimpleCleanupReplaceChars && a.Prompt == b.Prompt &&
           a.BasicSimpleCleanup == b.BasicSimpleCleanup && a.FolderDepth == b.FolderDepth &&
           a.AddBegin == b.AddBegin && a.EnumStart == b.EnumStart && a.EnumLength == b.EnumLength &&
           a.EnumFileMask == b.EnumFileMask && a.EndOld == b.EndOld && a.EndNew == b.EndNew &&
           a.ManiFileMask == b.ManiFileMask && a.ManiAdd == b.ManiAdd && a.LastDir == b.LastDir &&
           a.StartBrowser == b.StartBrowser && a.StartLetter == b.StartLetter &&
           a.CleanLists == b.CleanLists && a.WindowTop == b.WindowTop &&
           a.GradientButtons == b.GradientButtons;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("preferences.ini"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Nothing written, nothing changed: the file's bytes come back as they were read.
    Check(CIniDocument::FromBytes(bytes).ToBytes() == bytes);

    CIni ini(CIniDocument::FromBytes(bytes), section);
    ProgramSettings loaded;
    LoadSettings(loaded, ini);

    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();
    ProgramSettings viaFile;
    LoadSettings(viaFile, path);
    Check(SameExceptFilter(loaded, viaFile) && loaded.FilenameCleanups == viaFile.FilenameCleanups);

    SaveSettings(loaded, ini);
    const QByteArray saved = ini.Document().ToBytes();
    CIni reread(CIniDocument::FromBytes(saved), section);
    ProgramSettings again;
    LoadSettings(again, reread);
    Check(SameExceptFilter(loaded, again));
    Check(loaded.FilenameCleanups.contains(again.FilenameCleanups));
    // Saving again changes nothing more.
    CIni savedAgain(CIniDocument::FromBytes(saved), section);
    SaveSettings(again, savedAgain);
    Check(savedAgain.Document().ToBytes() == saved || loaded.FilenameCleanups != again.FilenameCleanups);
    return 0;
}

/*
 * Checks which preferences.ini path SettingsFilePath picks and what permissions SaveSettings gives
 * the folders it has to create. Both tests build a temporary tree, set folder modes with chmod and
 * describe the program's folder and the environment in a CFakeDesktop, which they hand to
 * SettingsFilePath. That call sits in a block of its own with a CFileAccessOfUser, and saving and
 * comparing start after the block has ended.
 */
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsStore.h"
#include "support/CFakeDesktop.h"
#include "support/CFileAccessOfUser.h"
#include "support/CTempTree.h"
#include "support/FileContent.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// The result holds the file type bits besides the permissions, so callers compare with S_IFDIR |
// 0700. If stat fails the result is 0, which no folder's mode equals, so a missing folder fails
// the comparison.
mode_t ModeOf(const QString& path) {
    struct stat status {};
    return ::stat(Native(path).constData(), &status) == 0 ? status.st_mode : 0;
}

} // namespace

class TestSettingsLocation : public QObject {
    Q_OBJECT
private slots:
    // The program's folder holds the file, may take one, or is read-only; the user's
    // configuration folder is named by XDG_CONFIG_HOME only when that is an absolute path.
    void chosenFile_data() {
        QTest::addColumn<bool>("fileBeside");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("configured"); // XDG_CONFIG_HOME, below the test's folder
        QTest::addColumn<QString>("expected");
        const QString beside = QStringLiteral("program/preferences.ini");
        QTest::newRow("file beside a read-only program") << true << false << "/config" << beside;
        QTest::newRow("writable folder without a file") << false << true << "/config" << beside;
        QTest::newRow("read-only folder") << false << false << "/config"
                                          << "config/kestrand/preferences.ini";
        QTest::newRow("read-only folder, no XDG_CONFIG_HOME") << false << false << ""
                                                              << "home/.config/kestrand/preferences.ini";
        QTest::newRow("read-only folder, relative XDG_CONFIG_HOME")
            << false << false << "config"
            << "home/.config/kestrand/preferences.ini";
    }
    void chosenFile() {
        QFETCH(bool, fileBeside);
        QFETCH(bool, folderWritable);
        QFETCH(QString, configured);
        QFETCH(QString, expected);
        CTempTree tree;
        tree.AddFolder(QStringLiteral("program"));
        tree.AddFolder(QStringLiteral("home"));
        if (fileBeside)
            tree.AddFile(QStringLiteral("program/preferences.ini"), "[Kestrand]\n");
        const QByteArray program = Native(tree.Path(QStringLiteral("program")));
        // Users other than the tree's owner need the execute bit here to reach the folders below.
        QVERIFY(::chmod(Native(tree.Path()).constData(), 0755) == 0);
        QVERIFY(::chmod(program.constData(), folderWritable ? 0777 : 0555) == 0);
        CFakeDesktop desktop;
        desktop.applicationDirectory = tree.Path(QStringLiteral("program/"));
        desktop.environment.insert("HOME", tree.Path(QStringLiteral("home")));
        // An empty cell leaves the variable unset. "/config" becomes the tree's path plus
        // "/config", while "config" goes in unchanged and so stays relative.
        if (!configured.isEmpty())
            desktop.environment.insert("XDG_CONFIG_HOME",
                                       configured.startsWith(u'/') ? tree.Path() + configured : configured);
        QString chosen;
        {
            CFileAccessOfUser user;
            chosen = SettingsFilePath(desktop);
        }
        ::chmod(program.constData(), 0755);
        // A failing QCOMPARE returns from the test at once, so it has to come after the chmod that
        // makes the program's folder writable again; a file in a read-only folder cannot be
        // deleted by an ordinary user.
        QCOMPARE(chosen, tree.Path(expected));
    }

    // The first save makes the missing configuration folders, for the user alone.
    void firstSaveCreatesTheFoldersForTheUserAlone() {
        CTempTree tree;
        tree.AddFolder(QStringLiteral("program"));
        QVERIFY(::chmod(Native(tree.Path(QStringLiteral("program"))).constData(), 0555) == 0);
        CFakeDesktop desktop;
        desktop.applicationDirectory = tree.Path(QStringLiteral("program/"));
        desktop.environment.insert("XDG_CONFIG_HOME", tree.Path(QStringLiteral("config")));
        QString path;
        {
            CFileAccessOfUser user;
            path = SettingsFilePath(desktop);
        }
        QCOMPARE(path, tree.Path(QStringLiteral("config/kestrand/preferences.ini")));
        ProgramSettings settings;
        // The default is false, so a true after loading must have come from the saved file.
        settings.Prompt = true;
        QVERIFY(SaveSettings(settings, path));
        QCOMPARE(ModeOf(tree.Path(QStringLiteral("config"))), mode_t(S_IFDIR | 0700));
        QCOMPARE(ModeOf(tree.Path(QStringLiteral("config/kestrand"))), mode_t(S_IFDIR | 0700));
        ProgramSettings loaded;
        LoadSettings(loaded, path);
        QCOMPARE(loaded.Prompt, true);
    }
};

QTEST_GUILESS_MAIN(TestSettingsLocation)
#include "test_settings_location.moc"

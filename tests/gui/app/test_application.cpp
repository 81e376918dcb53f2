/*
 * Runs the whole program through InitInstance and then checks what it left in its settings file.
 * Program joins the real file system, working in a temporary folder, with a fake desktop and
 * scripted prompts. Settings are written before Run, the action passed to Run works on the main
 * window and has to close it, and the file is read back afterwards.
 */
#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/settings/SettingsStore.h"
#include "gui/app/CKestrandApp.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/controls/FooButton.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/model/CNamePane.h"
#include "support/CFakeDesktop.h"
#include "support/CFileAccessOfUser.h"
#include "support/CScriptedPrompts.h"
#include "support/CTempTree.h"

#include <QFile>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The program's folder is a temporary one, so the settings file lands there.
struct Program {
    CTempTree folder;
    CScriptedPrompts prompts;
    CPosixFileSystem files;
    CFakeDesktop desktop;
    // Built from the three members above, and the app from the platform, so the order of
    // declaration has to stay as it is.
    CPlatform platform{prompts, files, desktop};
    CKestrandApp app{platform};

    // The app is already constructed when this body runs, so the folder counts only for what is
    // looked up later, during Run.
    Program() { desktop.applicationDirectory = folder.Path() + QLatin1Char('/'); }
    QString SettingsFile() const { return folder.Path(QStringLiteral("preferences.ini")); }
    // A failed QVERIFY marks the test as failed but returns only from this helper. The file is
    // opened without text mode, so line ends are written exactly as given.
    void WriteSettings(const QByteArray& text) {
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Loads into a fresh object, not the app's own settings, so a comparison sees only what
    // reached the file.
    ProgramSettings Saved() const {
        ProgramSettings saved;
        LoadSettings(saved, SettingsFile());
        return saved;
    }
    // Runs the program; the action runs inside the modal run of the main window.
    void Run(const std::function<void(CKestrandDlg&)>& action) {
        // Shows that the action really ran; without it, a program that ended before its window
        // came up would pass unnoticed.
        bool acted = false;
        // The timer fires only once events are being handled, which happens inside the modal run
        // that InitInstance starts below.
        QTimer::singleShot(0, [this, action, &acted] {
            QVERIFY(app.MainDialog());
            CKestrandDlg& dialog = *app.MainDialog();
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            acted = true;
            action(dialog);
        });
        // False is the expected result of an ordinary run too, not a sign of failure.
        QCOMPARE(app.InitInstance(), false);
        QVERIFY(acted);
        // The main window is gone after the run, so an action must not keep its reference to the
        // dialog.
        QVERIFY(!app.MainDialog());
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void SettingsSavedOnEveryExitPath_data();
    void SettingsSavedOnEveryExitPath();
    void FirstRunCreatesTheSettingsFile();
    void OneSettingsFileServesTheWholeRun();
    void FontsAreTenPoints();
};

void TestApplication::SettingsSavedOnEveryExitPath_data() {
    // The numbers are the cases of the switch in the test; 4 and 5 share its default branch and
    // differ in the settings and the prompt.
    QTest::addColumn<int>("way");
    QTest::newRow("Quit button") << 0;
    QTest::newRow("Alt+Q") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("close box") << 3;
    QTest::newRow("Enter in the mask edit") << 4;
    QTest::newRow("Enter after a prompt") << 5;
}

void TestApplication::SettingsSavedOnEveryExitPath() {
    QFETCH(int, way);
    Program program;
    program.WriteSettings(way == 5 ? "[Kestrand]\r\nCleanLists=1\r\nPrompt=1\r\n"
                                   : "[Kestrand]\r\nCleanLists=1\r\n");
    // The answer has to be ready beforehand, because the prompt comes up while the program is
    // running.
    if (way == 5)
        program.prompts.Answer(CUserPrompts::Answer::Yes);
    const QString chosen = program.folder.Path(QStringLiteral("chosen"));
    program.Run([&](CKestrandDlg& dialog) {
        // A value changed during the run, as a folder choice would.
        program.app.Settings().LastDir = chosen;
        program.app.Settings().WindowTop = true;
        switch (way) {
        case 0:
            QTest::mouseClick(dialog.Button(MainWindowControl::QuitButton), Qt::LeftButton);
            break;
        case 1:
            // The key goes to whichever widget has the focus, as it would from the keyboard.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
            break;
        case 2:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case 3:
            dialog.close();
            break;
        default:
            dialog.MaskEdit()->setFocus();
            QTest::keyClick(dialog.MaskEdit(), Qt::Key_Return);
            break;
        }
    });
    const ProgramSettings saved = program.Saved();
    // The first two values were changed only in memory during the run, so finding them in the file
    // shows that this way out saved them.
    QCOMPARE(saved.LastDir, chosen);
    QCOMPARE(saved.WindowTop, true);
    QCOMPARE(saved.CleanLists, true);
    // Only the last row started with Prompt=1, and the run must leave that value as it was.
    QCOMPARE(saved.Prompt, way == 5);
}

void TestApplication::FirstRunCreatesTheSettingsFile() {
    Program program;
    // The default LastDir is the home folder, listed at start: make it one of ours.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", program.folder.Path().toLocal8Bit());
    program.folder.AddFile(QStringLiteral("listed.txt"));
    // A count is never negative, so -1 left over would show that the title was never read.
    int listed = -1;
    program.Run([&](CKestrandDlg& dialog) {
        listed = static_cast<int>(dialog.windowTitle().count(QStringLiteral(" :: ")));
        dialog.close();
    });
    // Restored only after the run, since the program looks up the home folder while starting.
    qputenv("HOME", home);
    QCOMPARE(listed, 1);
    QVERIFY(QFile::exists(program.SettingsFile()));
    const ProgramSettings saved = program.Saved();
    // The test never sets LastDir, so this value comes from the changed HOME.
    QCOMPARE(saved.LastDir, program.folder.Path());
    QCOMPARE(saved.Prompt, ProgramSettings().Prompt);
}

// In a program folder the user cannot write, the settings come from the user's configuration
// folder and go back there at exit, even when the program's folder became writable meanwhile.
void TestApplication::OneSettingsFileServesTheWholeRun() {
    Program program;
    const QString configured = program.folder.Path(QStringLiteral("config/kestrand/preferences.ini"));
    program.folder.AddFile(QStringLiteral("config/kestrand/preferences.ini"), "[Kestrand]\nCleanLists=1\n");
    program.desktop.environment.insert("XDG_CONFIG_HOME", program.folder.Path(QStringLiteral("config")));
    // Open to the ordinary user the test runs the program as.
    for (const QString& folder : {QStringLiteral("config"), QStringLiteral("config/kestrand")})
        QVERIFY(::chmod(QFile::encodeName(program.folder.Path(folder)).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(configured).constData(), 0666) == 0);
    const QByteArray programFolder = QFile::encodeName(program.folder.Path());
    // Takes away write permission on the program's folder, leaving the configuration folder as the
    // place for the settings.
    QVERIFY(::chmod(programFolder.constData(), 0555) == 0);
    const QString chosen = program.folder.Path(QStringLiteral("chosen"));
    bool readFromConfiguration = false;
    {
        // Lives only for the run, so the preparation above and the checks below happen outside its
        // scope.
        CFileAccessOfUser user;
        program.Run([&](CKestrandDlg& dialog) {
            readFromConfiguration = program.app.Settings().CleanLists;
            program.app.Settings().LastDir = chosen;
            // Makes the program's folder writable in mid-run. A program that chose its settings
            // file afresh at exit could now pick this folder, which the check for SettingsFile()
            // below would reveal.
            user.AsOwner([&] { ::chmod(programFolder.constData(), 0777); });
            dialog.close();
        });
    }
    ::chmod(programFolder.constData(), 0755);
    QVERIFY(readFromConfiguration);
    QVERIFY(!QFile::exists(program.SettingsFile()));
    ProgramSettings saved;
    // Saved() would read from the program's folder, so the configured file is loaded directly.
    LoadSettings(saved, configured);
    QCOMPARE(saved.LastDir, chosen);
    QCOMPARE(saved.CleanLists, true);
}

void TestApplication::FontsAreTenPoints() {
    Program program;
    program.WriteSettings("[Kestrand]\nCleanLists=1\n");
    // Holds copies of the fonts, because the panes no longer exist once Run returns.
    QList<QFont> paneFonts;
    program.Run([&](CKestrandDlg& dialog) {
        for (MainWindowControl id : {MainWindowControl::LeftNewNamesPane,
                                     MainWindowControl::RightNewNamesPane, MainWindowControl::OldNamesPane})
            paneFonts << dialog.Pane(id)->font();
        dialog.close();
    });
    QCOMPARE(program.app.DialogFont().pointSize(), 10);
    QCOMPARE(program.app.MonospaceFont().pointSize(), 10);
    // The names line up in columns: narrow and wide letters take the same room.
    paneFonts << program.app.MonospaceFont();
    for (const QFont& font : paneFonts) {
        const QFontMetricsF metrics(font);
        // Four narrow letters and four wide ones are equally long only in a fixed-width font.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
                 metrics.horizontalAdvance(QStringLiteral("WWWW")));
    }
    QVERIFY(CKestrandApp::TextControlAvailable());
}

QTEST_MAIN(TestApplication)
#include "test_application.moc"

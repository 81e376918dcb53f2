#include "core/model/CPaneText.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsStore.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/cleanup/CSimpleCleanupDialog.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/model/CNamePane.h"
#include "gui/tools/CRenameToolsDlg.h"
#include "support/CFakeDesktop.h"
#include "support/CScriptedPrompts.h"
#include "support/CTempTree.h"
#include "support/CWindowFixture.h"
#include "support/UserInput.h"
#include "support/WhileModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The main window with a few dropped files, a scripted user at the message boxes, and the new
// names edited by hand so that the hidden pane is stale.
struct Window : CWindowFixture {
    CTempTree tree;

    Window() { settings.CleanLists = true; }

    CKestrandDlg& Open(const QStringList& names, const QString& newNames) {
        Show();
        QList<QUrl> urls;
        for (const QString& name : names) {
            tree.AddFile(name);
            urls << QUrl::fromLocalFile(tree.Path(name));
        }
        dialog->OnDropFiles(urls);
        Model().LeftPane().SetText(newNames);
        Model().RightPane().SetText(QStringLiteral("stale"));
        dialog->MaskEdit()->setFocus();
        return *dialog;
    }
    CRenameModel& Model() { return dialog->Model(); }
    // An Alt combination as the keyboard delivers it to whatever has the focus in the window,
    // which is in front again once a dialog has closed.
    void PressAlt(Qt::Key letter) {
        BackInFront();
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
    }
    void BackInFront() {
        if (QApplication::activeWindow() != dialog.get() && !Activate(dialog.get()))
            qWarning("main window did not become active");
    }
    // Both new-names panes hold the text; the old names and the list are untouched.
    void ExpectNewNames(const QString& text, const QStringList& oldNames) {
        QCOMPARE(Model().LeftPane().Text(), text);
        QCOMPARE(Model().RightPane().Text(), text);
        QCOMPARE(Model().OldPane().Text(), oldNames.join(QStringLiteral("\r\n")));
        QStringList listed;
        for (const auto& entry : Model().Entries())
            listed << entry->name;
        QCOMPARE(listed, oldNames);
    }
};

// The dialog the program is waiting on, once it is active.
template <class Dialog> Dialog* ActiveDialog() {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog && !Activate(dialog))
        qWarning("dialog did not become active");
    return dialog;
}

// A tool and a mode chosen in the Rename Tools dialog the program waits on, then Enter.
void ChooseTool(RenameTool tool, int mode) {
    auto* dialog = ActiveDialog<CRenameToolsDlg>();
    QVERIFY(dialog);
    Choose(dialog->Get<QComboBox>(RenameToolsControl::ToolList), int(tool));
    Choose(dialog->Get<QComboBox>(RenameToolsControl::ModeList), mode);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

const QStringList kNames{QStringLiteral("one.txt"), QStringLiteral("two.txt"), QStringLiteral("three.txt")};

// Puts the caret or selection where a user would with the keys: in the mask edit from column
// from to column to; in the active pane on a line, from column from to column to, or with
// to = -1 from there down to the next line.
void Select(Window& w, const QString& where, int line, int from, int to) {
    QWidget* target = w.dialog->MaskEdit();
    if (where == QLatin1String("pane")) {
        target = &static_cast<CNamePane&>(w.Model().ActivePane());
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < line; ++i)
            QTest::keyClick(target, Qt::Key_Down);
    } else {
        target->setFocus();
    }
    QTest::keyClick(target, Qt::Key_Home);
    for (int i = 0; i < from; ++i)
        QTest::keyClick(target, Qt::Key_Right);
    if (to < 0)
        QTest::keyClick(target, Qt::Key_Down, Qt::ShiftModifier);
    for (int i = from; i < to; ++i)
        QTest::keyClick(target, Qt::Key_Right, Qt::ShiftModifier);
}

} // namespace

class TestBulkWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanupFromItsHotKey() {
        Window w;
        w.Open(kNames, QStringLiteral("the_best.song.mp3\r\nMy%20Song%21.mp3\r\nSHARED hello.avi"));
        const QString mask = w.dialog->MaskEdit()->text();
        w.PressAlt(Qt::Key_C);
        w.ExpectNewNames(QStringLiteral("The Best Song.mp3\r\nMy Song!.mp3\r\nHello.avi"), kNames);
        // The command leaves the mask edit as it was.
        QCOMPARE(w.dialog->MaskEdit()->text(), mask);
        QVERIFY(w.prompts.asked.empty());
    }

    void basicSimpleCleanupFromItsHotKey() {
        Window w;
        w.settings.BasicSimpleCleanup = true;
        w.Open(kNames, QStringLiteral("a.b_c.tx_t\r\n\r\nname."));
        const QString mask = w.dialog->MaskEdit()->text();
        w.PressAlt(Qt::Key_S);
        // No dialog opens (it would wait for an answer here): the names change at once.
        w.ExpectNewNames(QStringLiteral("a b c.tx t\r\n\r\nname."), kNames);
        QCOMPARE(w.dialog->MaskEdit()->text(), mask);
    }

    void simpleCleanupThroughItsDialog() {
        using Id = SimpleCleanupControl;
        Window w;
        w.Open(kNames, QStringLiteral("M\u00fcller_q.y.txt\r\nplain\r\n"));
        // Cancel after changing everything keeps the settings and the names.
        WhileModal({[] {
            auto* dialog = ActiveDialog<CSimpleCleanupDialog>();
            QVERIFY(dialog);
            Tick(dialog->Get<QCheckBox>(Id::ConvertDotsCheck));
            TypeOver(dialog->Get<QLineEdit>(Id::PairSearchEdit), QStringLiteral("x"));
            QTest::mouseClick(dialog->Get<QPushButton>(Id::AddPairButton), Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }});
        w.PressAlt(Qt::Key_S);
        const ProgramSettings defaults;
        QCOMPARE(w.settings.SimpleCleanupOptions, defaults.SimpleCleanupOptions);
        QCOMPARE(w.settings.SimpleCleanupSearchChars, defaults.SimpleCleanupSearchChars);
        QCOMPARE(w.Model().LeftPane().Text(), QStringLiteral("M\u00fcller_q.y.txt\r\nplain\r\n"));
        QCOMPARE(w.Model().RightPane().Text(), QStringLiteral("stale"));

        // OK stores the five values and runs the cleanup with them.
        WhileModal({[] {
            auto* dialog = ActiveDialog<CSimpleCleanupDialog>();
            QVERIFY(dialog);
            Tick(dialog->Get<QCheckBox>(Id::SearchReplaceCheck));
            Tick(dialog->Get<QCheckBox>(Id::ReplaceCharsCheck));
            TypeOver(dialog->Get<QLineEdit>(Id::SearchEdit), QStringLiteral("Q"));
            TypeOver(dialog->Get<QLineEdit>(Id::ReplaceEdit), QStringLiteral("Z"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }});
        w.PressAlt(Qt::Key_S);
        w.ExpectNewNames(QStringLiteral("Mueller Z y.txt\r\nplain\r\n"), kNames);
        // Back in the window, the focus returns to the mask edit, which shows the first name then.
        w.BackInFront();
        QCOMPARE(w.dialog->MaskEdit()->text(), QStringLiteral("Mueller Z y.txt"));
        QCOMPARE(w.settings.SimpleCleanupOptions, 3 | 16 | 64);
        QCOMPARE(w.settings.SimpleCleanupSearch, QStringLiteral("Q"));
        QCOMPARE(w.settings.SimpleCleanupReplace, QStringLiteral("Z"));
        // The pairs are stored in the order the dialog lists them: by search text, case folded.
        QCOMPARE(
            w.settings.SimpleCleanupSearchChars,
            QStringLiteral("\"\u00df\";\"\u00c4\";\"\u00e4\";\"\u00d6\";\"\u00f6\";\"\u00dc\";\"\u00fc\""));
        QCOMPARE(w.settings.SimpleCleanupReplaceChars,
                 QStringLiteral("\"ss\";\"Ae\";\"ae\";\"Oe\";\"oe\";\"Ue\";\"ue\""));
        QVERIFY(w.prompts.asked.empty());
    }

    void textColumnFromItsHotKey_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("expected");
        const auto lines = [](const char* text) { return QString::fromUtf8(text).split(u'|'); };
        const QStringList xyzw = lines("x|y|z|w");
        const QString abc = QStringLiteral("A\nB\nC");
        QTest::newRow("left, caret at the start of the mask")
            << xyzw << false << "mask" << 0 << 0 << 0 << abc << lines("Ax|By|Cz|w");
        QTest::newRow("left, the mask's selection is the column")
            << lines("abcd|efgh|ijkl") << false << "mask" << 0 << 1 << 3 << abc << lines("aAd|eBh|iCl");
        QTest::newRow("right, caret at the end of the mask")
            << xyzw << true << "mask" << 0 << 1 << 1 << abc << lines("xA|yB|zC|w");
        QTest::newRow("right, caret before the ending")
            << lines("1.mp3|22.mp3") << true << "mask" << 0 << 1 << 1 << abc << lines("1A.mp3|22B.mp3");
        QTest::newRow("right, a name shorter than the distance gets the piece at its start")
            << lines("abcdefgh|ab") << true << "mask" << 0 << 1 << 1 << abc << lines("aAbcdefgh|Bab");
        QTest::newRow("left, a name shorter than the column gets the piece at its end")
            << lines("abcdef|ab|abcd") << false << "mask" << 0 << 4 << 4 << abc << lines("abcdAef|abB|abcdC");
        QTest::newRow("caret in the pane on the second line")
            << xyzw << false << "pane" << 1 << 0 << 0 << abc << lines("x|Ay|Bz|Cw");
        QTest::newRow("right, caret in the pane before an ending")
            << lines("1.mp3|22.mp3|333.mp3") << true << "pane" << 1 << 2 << 2 << abc
            << lines("1.mp3|22A.mp3|333B.mp3");
        QTest::newRow("a selection over two lines shrinks to its start")
            << lines("abcd|efgh|ijkl") << false << "pane" << 0 << 2 << -1 << abc
            << lines("abAcd|efBgh|ijCkl");
        QTest::newRow("a final line feed gives an empty last piece")
            << lines("abcd|efgh|ijkl|mnop") << false << "mask" << 0 << 1 << 3 << QStringLiteral("A\nB\n")
            << lines("aAd|eBh|il|mnop");
        QTest::newRow("carriage returns are dropped")
            << xyzw << false << "mask" << 0 << 0 << 0 << QStringLiteral("A\r\nB\r\nC\r")
            << lines("Ax|By|Cz|w");
        QTest::newRow("pieces beyond the last name are left over")
            << lines("x|y") << false << "mask" << 0 << 1 << 1 << abc << lines("xA|yB");
        QTest::newRow("any other character goes in as it is")
            << lines("x|y") << false << "mask" << 0 << 1 << 1 << QStringLiteral("\t/:\nä\u00A0")
            << lines("x\t/:|yä\u00A0");
        QTest::newRow("a column inside a surrogate pair goes before the character")
            << lines("ab|\xf0\x9f\x92\xa9"
                     "b")
            << false << "mask" << 0 << 1 << 1 << abc
            << lines("aAb|B\xf0\x9f\x92\xa9"
                     "b");
        QTest::newRow("a selection ending inside a surrogate pair takes the character")
            << lines("ab|\xf0\x9f\x92\xa9"
                     "b")
            << false << "mask" << 0 << 0 << 1 << abc << lines("Ab|Bb");
        QTest::newRow("an empty clipboard changes nothing")
            << xyzw << false << "mask" << 0 << 0 << 0 << QString() << xyzw;
        QTest::newRow("a clipboard of carriage returns changes nothing")
            << xyzw << false << "mask" << 0 << 0 << 0 << QStringLiteral("\r\r") << xyzw;
    }
    void textColumnFromItsHotKey() {
        QFETCH(QStringList, names);
        QFETCH(bool, right);
        QFETCH(QString, where);
        QFETCH(int, line);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, expected);
        Window w;
        CKestrandDlg& dialog = w.Open(names, names.join(QStringLiteral("\r\n")));
        if (right)
            qobject_cast<QRadioButton*>(dialog.Control(MainWindowControl::RightJustifiedRadio))->click();
        Select(w, where, line, from, to);
        w.desktop.clipboard = clipboard;
        w.PressAlt(Qt::Key_I);
        if (QString(clipboard).remove(u'\r').isEmpty()) {
            // Nothing to insert: the panes stay as they are, the hidden one stale.
            QCOMPARE(w.Model().ActivePane().Text(), names.join(QStringLiteral("\r\n")));
            QCOMPARE(w.Model().RightPane().Text(), QStringLiteral("stale"));
        } else {
            w.ExpectNewNames(expected.join(QStringLiteral("\r\n")), names);
            QCOMPARE(dialog.MaskEdit()->text(), expected.first());
        }
        QVERIFY(w.prompts.asked.empty());
        QCOMPARE(w.prompts.errorSounds, 0);

        // An undo in the mask edit right after brings the names back.
        dialog.MaskEdit()->setFocus();
        QTest::keyClick(dialog.MaskEdit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Model().ActivePane().Text(), names.join(QStringLiteral("\r\n")));
        QCOMPARE(dialog.MaskEdit()->text(), names.first());
    }

    void textColumnNeverBreaksAName() {
        const QString names = QStringLiteral("x\r\ny\r\nz");
        for (const char16_t lineBreak : {u'\u2028', u'\u2029', u'\u0085', u'\uFDD0', u'\uFDD1'}) {
            Window w;
            CKestrandDlg& dialog = w.Open(kNames, names);
            const QString mask = dialog.MaskEdit()->text();
            // The piece for the second name holds the break.
            w.desktop.clipboard = QStringLiteral("A\nB") + QChar(lineBreak) + QStringLiteral("C\nD");
            w.PressAlt(Qt::Key_I);
            QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::Warning),
                     QStringList{CStringTable::Load(StringId::LineBreakInNewName)
                                     .arg(QStringLiteral("2"), QStringLiteral("y"))});
            QCOMPARE(w.prompts.asked.size(), size_t(1));
            QCOMPARE(w.Model().LeftPane().Text(), names);
            QCOMPARE(w.Model().RightPane().Text(), QStringLiteral("stale"));
            QCOMPARE(dialog.MaskEdit()->text(), mask);

            // A piece that no name receives is never written.
            w.desktop.clipboard = QStringLiteral("A\nB\nC\nD") + QChar(lineBreak);
            w.PressAlt(Qt::Key_I);
            w.ExpectNewNames(QStringLiteral("Ax\r\nBy\r\nCz"), kNames);
            QCOMPARE(w.prompts.asked.size(), size_t(1));
        }
    }

    void renameToolsFromItsHotKey() {
        using Id = RenameToolsControl;
        Window w;
        w.settings.AddBegin = true;
        w.Open(kNames, QStringLiteral("photo.jpg\r\nnotes\r\n.htaccess"));
        WhileModal({[] {
            auto* dialog = ActiveDialog<CRenameToolsDlg>();
            QVERIFY(dialog);
            Choose(dialog->Get<QComboBox>(Id::ToolList), int(RenameTool::Enumeration));
            Choose(dialog->Get<QComboBox>(Id::ModeList), int(EnumerationMode::Numbers));
            Tick(dialog->Get<QRadioButton>(Id::AddAtEndRadio));
            TypeOver(dialog->Get<QLineEdit>(Id::StartNumberEdit), QStringLiteral("9"));
            TypeOver(dialog->Get<QLineEdit>(Id::MinimumLengthEdit), QStringLiteral("2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }});
        w.PressAlt(Qt::Key_T);
        w.ExpectNewNames(QStringLiteral("photo09.jpg\r\nnotes10\r\n11.htaccess"), kNames);
        QCOMPARE(w.settings.AddBegin, false);
        QCOMPARE(w.settings.EnumStart, 9);
        QCOMPARE(w.settings.EnumLength, 2);
        // Back in the window, the focus returns to the mask edit, which shows the first name then.
        w.BackInFront();
        QCOMPARE(w.dialog->MaskEdit()->text(), QStringLiteral("photo09.jpg"));
        QVERIFY(w.prompts.asked.empty());

        // Cancel runs nothing.
        WhileModal({[] { QTest::keyClick(ActiveDialog<CRenameToolsDlg>(), Qt::Key_Escape); }});
        w.PressAlt(Qt::Key_T);
        w.ExpectNewNames(QStringLiteral("photo09.jpg\r\nnotes10\r\n11.htaccess"), kNames);
    }

    // A hand-edited settings file can hold a line break in any text a command puts into names;
    // the dialog shows it as it is, and the command changes no name and says which line.
    void lineBreaksFromTheSettingsFileChangeNoName_data() {
        QTest::addColumn<QString>("settingsText");
        QTest::addColumn<Qt::Key>("hotKey");
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("mode");
        QTest::newRow("text to add") << QStringLiteral("ManiAdd=x\u2028y") << Qt::Key_T
                                     << int(RenameTool::Manipulation) << int(ManipulationMode::AddPrefix);
        QTest::newRow("manipulation mask") << QStringLiteral("ManiFileMask=%o\u0085") << Qt::Key_T
                                           << int(RenameTool::Manipulation) << int(ManipulationMode::ByMask);
        QTest::newRow("enumeration mask")
            << QStringLiteral("EnumFileMask=%n\u2029%o") << Qt::Key_T << int(RenameTool::Enumeration)
            << int(EnumerationMode::NumbersByMask);
        QTest::newRow("new ending") << QStringLiteral("EndNew=t\uFDD0") << Qt::Key_T
                                    << int(RenameTool::FileEndings) << int(FileEndingMode::AddEnding);
        QTest::newRow("replacement") << QStringLiteral("SimpleCleanupOptions=16\nSimpleCleanupSearch=o\n"
                                                       "SimpleCleanupReplace=\uFDD1")
                                     << Qt::Key_S << 0 << 0;
        // The settings file keeps a text in double quotes; a quoted list is one more pair of them.
        QTest::newRow("pair") << QStringLiteral(
                                     "SimpleCleanupOptions=64\nSimpleCleanupSearchChars=\"\"o\"\"\n"
                                     "SimpleCleanupReplaceChars=\"\"\u2028\"\"")
                              << Qt::Key_S << 0 << 0;
    }
    void lineBreaksFromTheSettingsFileChangeNoName() {
        QFETCH(QString, settingsText);
        QFETCH(Qt::Key, hotKey);
        QFETCH(int, tool);
        QFETCH(int, mode);
        CTempTree folder;
        QFile file(folder.Path(QStringLiteral("preferences.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("[Kestrand]\n") + settingsText + QStringLiteral("\n")).toUtf8());
        file.close();
        Window w;
        LoadSettings(w.settings, file.fileName());
        w.settings.CleanLists = true;
        const QString names = QStringLiteral("a.txt\r\nphoto.jpg\r\nc");
        w.Open(kNames, names);
        if (hotKey == Qt::Key_T)
            WhileModal({[&] { ChooseTool(RenameTool(tool), mode); }});
        else
            WhileModal({[] {
                QVERIFY(ActiveDialog<CSimpleCleanupDialog>());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }});
        w.PressAlt(hotKey);
        // The first name the result would break: every name for the tools, the first name with
        // an "o" for the cleanup.
        const bool tools = hotKey == Qt::Key_T;
        QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{CStringTable::Load(StringId::LineBreakInNewName)
                                 .arg(tools ? QStringLiteral("1") : QStringLiteral("2"),
                                      tools ? QStringLiteral("a.txt") : QStringLiteral("photo.jpg"))});
        QCOMPARE(w.Model().LeftPane().Text(), names);
        QCOMPARE(w.Model().RightPane().Text(), QStringLiteral("stale"));
    }
};

QTEST_MAIN(TestBulkWindow)
#include "test_bulk_window.moc"

#include "core/model/CPaneText.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/platform/CStringTable.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsStore.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/cleanup/CSimpleCleanupDialog.h"
#include "gui/model/CKestrandEdit.h"
#include "support/CFakeDesktop.h"
#include "support/CScriptedPrompts.h"
#include "support/CTempTree.h"
#include "support/WhileModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Makes a window the active one, as the window manager does with a new dialog, and waits until
// the application agrees.
bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// The main window with a few dropped files, a scripted user at the message boxes, and the new
// names edited by hand so that the hidden pane is stale.
struct Window {
    CTempTree tree;
    CScriptedPrompts prompts;
    CPosixFileSystem files;
    CFakeDesktop desktop;
    CPlatform platform{prompts, files, desktop};
    ProgramSettings settings;
    std::unique_ptr<CKestrandDlg> dialog;

    Window() { settings.CleanLists = true; }
    ~Window() { QCOMPARE(prompts.Unused(), size_t(0)); }

    CKestrandDlg& Open(const QStringList& names, const QString& newNames) {
        dialog = std::make_unique<CKestrandDlg>(settings, platform, QFont(QStringLiteral("Monospace")));
        dialog->OnInitDialog();
        dialog->show();
        if (!Activate(dialog.get()))
            qWarning("main window did not become active");
        QList<QUrl> urls;
        for (const QString& name : names) {
            tree.AddFile(name);
            urls << QUrl::fromLocalFile(tree.Path(name));
        }
        dialog->OnDropFiles(urls);
        Model().leftPane.SetText(newNames);
        Model().rightPane.SetText(QStringLiteral("stale"));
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
        QCOMPARE(Model().leftPane.Text(), text);
        QCOMPARE(Model().rightPane.Text(), text);
        QCOMPARE(Model().oldPane.Text(), oldNames.join(QStringLiteral("\r\n")));
        QStringList listed;
        for (const auto& entry : Model().renameList)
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

// A click on the box of a check box, where a user clicks it.
void Tick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
}

void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

const QStringList kNames{QStringLiteral("one.txt"), QStringLiteral("two.txt"), QStringLiteral("three.txt")};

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
            TypeInto(dialog->Get<QLineEdit>(Id::PairSearchEdit), QStringLiteral("x"));
            QTest::mouseClick(dialog->Get<QPushButton>(Id::AddPairButton), Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }});
        w.PressAlt(Qt::Key_S);
        const ProgramSettings defaults;
        QCOMPARE(w.settings.SimpleCleanupOptions, defaults.SimpleCleanupOptions);
        QCOMPARE(w.settings.SimpleCleanupSearchChars, defaults.SimpleCleanupSearchChars);
        QCOMPARE(w.Model().leftPane.Text(), QStringLiteral("M\u00fcller_q.y.txt\r\nplain\r\n"));
        QCOMPARE(w.Model().rightPane.Text(), QStringLiteral("stale"));

        // OK stores the five values and runs the cleanup with them.
        WhileModal({[] {
            auto* dialog = ActiveDialog<CSimpleCleanupDialog>();
            QVERIFY(dialog);
            Tick(dialog->Get<QCheckBox>(Id::SearchReplaceCheck));
            Tick(dialog->Get<QCheckBox>(Id::ReplaceCharsCheck));
            TypeInto(dialog->Get<QLineEdit>(Id::SearchEdit), QStringLiteral("Q"));
            TypeInto(dialog->Get<QLineEdit>(Id::ReplaceEdit), QStringLiteral("Z"));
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
};

QTEST_MAIN(TestBulkWindow)
#include "test_bulk_window.moc"

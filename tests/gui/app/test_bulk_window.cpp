#include "core/model/CPaneText.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/platform/CStringTable.h"
#include "core/settings/ProgramSettings.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/model/CKestrandEdit.h"
#include "support/CFakeDesktop.h"
#include "support/CScriptedPrompts.h"
#include "support/CTempTree.h"

#include <QApplication>
#include <QtTest>

namespace {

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
        dialog->activateWindow();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog.get(); }))
            qWarning("main window did not become active");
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
    // An Alt combination as the keyboard delivers it to whatever has the focus.
    void PressAlt(Qt::Key letter) { QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier); }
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
};

QTEST_MAIN(TestBulkWindow)
#include "test_bulk_window.moc"

#include "core/model/CApplyRenames.h"
#include "core/model/CFolderLoader.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/controls/FooButton.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/model/CNamePane.h"
#include "gui/platform/CQtUserPrompts.h"
#include "gui/settings/PreferencesControls.h"
#include "support/ByteEscapes.h"
#include "support/CFakeDesktop.h"
#include "support/CScriptedPrompts.h"
#include "support/CTempTree.h"
#include "support/CWindowFixture.h"
#include "support/UserInput.h"
#include "support/WhileModal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

using C = MainWindowControl;

const char* const kLetters = "RCSITUBLFOAQ";

// The main window, opened on a folder.
struct Window : CWindowFixture {
    explicit Window(const QString& folder = QString(), bool cleanLists = true) {
        settings.LastDir = folder;
        settings.CleanLists = cleanLists;
    }

    CKestrandDlg& Open() { return Show(); }
    CNamePane& Pane(C id) { return *dialog->Pane(id); }
    QStringList Lines(C id) { return Pane(id).Text().split(QStringLiteral("\r\n")); }
    QStringList Names() {
        QStringList names;
        for (const auto& entry : dialog->Model().Entries())
            names << entry->name;
        return names;
    }
    // An Alt combination as the keyboard delivers it to whatever has the focus.
    void PressAlt(char letter) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        QTest::keyClick(target, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
    }
};

void Drop(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

QWidget* DropTarget(QWidget* widget) {
    if (auto* pane = qobject_cast<CNamePane*>(widget))
        return pane->viewport();
    return widget;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void OpensWithTheTemplateTextsAndState();
    void AnchorsFollowTheWindow();
    void HotKeysOfDisabledCommandsOnlySound_data();
    void HotKeysOfDisabledCommandsOnlySound();
    void HotKeysRunTheirCommandOnce();
    void HotKeysWithAnotherWindowInFrontOnlySound();
    void HotKeysGiveWayOnlyToMnemonicsOfAWindowInFront();
    void FolderChooserTakesItsOwnMnemonic();
    void RefreshHotKeyRefusedAfterDrop();
    void HotKeysDuringALongCommandOnlySound();
    void ProgressWindowsCarryTheApplicationTitle();
    void MaskEditsReachEveryName();
    void NamesThatAreNotUtf8KeepTheirBytesThroughTheMask();
    void JustificationCopiesTheText();
    void ScrollingIsSynchronised();
    void PaneKeysKeepThePanesAligned_data();
    void PaneKeysKeepThePanesAligned();
    void TabLeavesTheNamePane();
    void ShiftEnterMakesAnOrdinaryLineBreak();
    void FocusTracking();
    void QuitAsksWhenPromptIsSet_data();
    void QuitAsksWhenPromptIsSet();
    void OkActionEndsWithoutThePrompt_data();
    void OkActionEndsWithoutThePrompt();
    void ClosingAsksWhileNamesAreUnapplied_data();
    void ClosingAsksWhileNamesAreUnapplied();
    void ListCommandsAskBeforeDroppingUnappliedNames_data();
    void ListCommandsAskBeforeDroppingUnappliedNames();
    void EnterOnAFocusedButtonPressesIt();
    void StartActionRefreshListsLastDir();
    void StartActionBrowseComesBeforeTheWindow();
    void StartActionNothingShowsThePlaceholder();
    void StartPathsTakeThePlaceOfTheStartAction_data();
    void StartPathsTakeThePlaceOfTheStartAction();
    void DropsAnywhereReachTheList();
    void TextDragsStayWithTheControls();
    void KeepOnTopKeepsTheGeometry();
    void OptionsApplyKeepOnTopAndTheButtonLookAtOnce();
    void AboutShowsTheBoxWhileItIsOpen();
};

void TestMainWindow::OpensWithTheTemplateTextsAndState() {
    Window w;
    CKestrandDlg& dialog = w.Open();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrand v1.1"));
    QCOMPARE(qobject_cast<QLabel*>(dialog.Control(C::MaskLabel))->text(), CStringTable::Load(214));
    QCOMPARE(qobject_cast<QLabel*>(dialog.Control(C::OldNamesLabel))->text(),
             QStringLiteral("Original filenames:"));
    QCOMPARE(dialog.Button(C::RenameToolsButton)->text(), QStringLiteral("Rename &tools"));
    QCOMPARE(dialog.Button(C::AboutButton)->text(), QStringLiteral("Abo&ut"));
    QVERIFY(qobject_cast<QRadioButton*>(dialog.Control(C::LeftJustifiedRadio))->isChecked());
    QVERIFY(w.Pane(C::LeftNewNamesPane).isVisible());
    QVERIFY(!w.Pane(C::RightNewNamesPane).isVisible());
    QVERIFY(w.Pane(C::OldNamesPane).isReadOnly());
    QCOMPARE(w.Pane(C::OldNamesPane).accessibleName(), QStringLiteral("Original filenames:"));
    QCOMPARE(w.Pane(C::RightNewNamesPane).accessibleName(), QStringLiteral("New filenames:"));
    QVERIFY(!dialog.Control(C::MaskPlaceholderEdit)->isVisible());
    QVERIFY(dialog.MaskEdit()->isVisible());
    QCOMPARE(dialog.MaskEdit()->geometry(), dialog.Control(C::MaskPlaceholderEdit)->geometry());
    QVERIFY(!dialog.windowIcon().isNull());
    for (C id : {C::LeftNewNamesPane, C::RightNewNamesPane, C::OldNamesPane})
        QCOMPARE(w.Lines(id), QStringList{CStringTable::Load(StringId::ChooseFolderPlaceholder)});
    // List commands and Refresh start disabled; Browse, Options, About and Quit never are.
    for (C id : {C::ResetButton, C::CleanupButton, C::SimpleCleanupButton, C::InsertColumnButton,
                 C::RenameToolsButton, C::ClearButton, C::RefreshButton, C::ApplyButton})
        QVERIFY(!dialog.Button(id)->isEnabled());
    for (C id : {C::AboutButton, C::BrowseButton, C::OptionsButton, C::QuitButton})
        QVERIFY(dialog.Button(id)->isEnabled());
    for (const CKestrandDlg::Command& command : CKestrandDlg::Commands()) {
        QVERIFY(dialog.Button(command.button)->FocusRect());
        QCOMPARE(dialog.Button(command.button)->Gradient(), w.settings.GradientButtons);
    }
    QCOMPARE(dialog.LastFocusedNameControl(), static_cast<QWidget*>(dialog.MaskEdit()));
}

void TestMainWindow::AnchorsFollowTheWindow() {
    Window w;
    CKestrandDlg& dialog = w.Open();
    const QSize start = dialog.size();
    QCOMPARE(dialog.minimumSize(), start);
    QHash<QWidget*, QRect> before;
    for (C id : kMainWindowControls)
        before.insert(dialog.Control(id), dialog.Control(id)->geometry());
    QWidget* mask = dialog.MaskEdit();
    before.insert(mask, mask->geometry());
    const auto moved = [&](QWidget* control, int dx, int dy, int dw, int dh) {
        const QRect& b = before[control];
        return QRect(b.x() + dx, b.y() + dy, b.width() + dw, b.height() + dh);
    };
    const auto controls = [&](std::initializer_list<C> ids) {
        QList<QWidget*> widgets;
        for (C id : ids)
            widgets << dialog.Control(id);
        return widgets;
    };

    dialog.resize(start.width() + 200, start.height());
    for (C id : {C::LeftNewNamesPane, C::RightNewNamesPane})
        QCOMPARE(dialog.Control(id)->geometry(), moved(dialog.Control(id), 0, 0, 100, 0));
    QCOMPARE(dialog.Control(C::OldNamesPane)->geometry(),
             moved(dialog.Control(C::OldNamesPane), 100, 0, 100, 0));
    QCOMPARE(dialog.Control(C::OldNamesLabel)->geometry(),
             moved(dialog.Control(C::OldNamesLabel), 100, 0, 0, 0));
    for (QWidget* control : controls({C::ResetButton, C::AboutButton, C::ApplyButton, C::QuitButton}))
        QCOMPARE(control->geometry(), moved(control, 200, 0, 0, 0));
    QList<QWidget*> fixed =
        controls({C::MaskLabel, C::NewNamesLabel, C::LeftJustifiedRadio, C::RightJustifiedRadio,
                  C::CleanupButton, C::SimpleCleanupButton, C::InsertColumnButton, C::RenameToolsButton,
                  C::BrowseButton, C::ClearButton, C::RefreshButton, C::OptionsButton});
    fixed << mask;
    for (QWidget* control : fixed)
        QCOMPARE(control->geometry(), before[control]);

    dialog.resize(start.width(), start.height() + 120);
    for (C id : {C::LeftNewNamesPane, C::OldNamesPane})
        QCOMPARE(dialog.Control(id)->geometry(), moved(dialog.Control(id), 0, 0, 0, 120));
    for (QWidget* control : controls({C::CleanupButton, C::SimpleCleanupButton, C::InsertColumnButton,
                                      C::RenameToolsButton, C::BrowseButton, C::ClearButton, C::RefreshButton,
                                      C::OptionsButton, C::AboutButton, C::ApplyButton, C::QuitButton}))
        QCOMPARE(control->geometry(), moved(control, 0, 120, 0, 0));
    fixed = controls({C::MaskLabel, C::OldNamesLabel, C::NewNamesLabel, C::LeftJustifiedRadio,
                      C::RightJustifiedRadio, C::ResetButton});
    fixed << mask;
    for (QWidget* control : fixed)
        QCOMPARE(control->geometry(), before[control]);
}

void TestMainWindow::HotKeysOfDisabledCommandsOnlySound_data() {
    QTest::addColumn<char>("letter");
    for (char letter : {'R', 'C', 'S', 'I', 'T', 'L', 'F', 'A'})
        QTest::newRow(QByteArray(1, letter).constData()) << letter;
}

void TestMainWindow::HotKeysOfDisabledCommandsOnlySound() {
    QFETCH(char, letter);
    Window w;
    CKestrandDlg& dialog = w.Open();
    w.PressAlt(letter);
    QCOMPARE(w.prompts.errorSounds, 1);
    QVERIFY(w.prompts.asked.empty());
    QVERIFY(dialog.isVisible());
    QCOMPARE(w.Lines(C::LeftNewNamesPane),
             QStringList{CStringTable::Load(StringId::ChooseFolderPlaceholder)});
}

void TestMainWindow::HotKeysRunTheirCommandOnce() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    tree.AddFile(QStringLiteral("b.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();
    QStringList names = w.Names();
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));

    // Commands without a dialog: enabled, silent, nothing else (the clipboard is empty).
    for (char letter : {'C', 'I'})
        w.PressAlt(letter);
    // A command with a dialog opens it; Escape closes it.
    for (char letter : {'S', 'T'}) {
        WhileModal({[] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); }});
        w.PressAlt(letter);
        QVERIFY(Activate(&dialog));
    }
    QCOMPARE(w.prompts.errorSounds, 0);
    QVERIFY(w.prompts.asked.empty());

    // Reset: the new names are the old ones again.
    w.Pane(C::LeftNewNamesPane).SetText(QStringLiteral("x\r\ny"));
    w.PressAlt('R');
    QCOMPARE(w.Lines(C::LeftNewNamesPane), w.Names());

    // Refresh finds a file added since.
    tree.AddFile(QStringLiteral("c.txt"));
    w.PressAlt('F');
    QCOMPARE(w.Names().size(), 3);

    // Browse asks for a folder exactly once; the scripted user cancels.
    w.prompts.AnswerFolder(std::nullopt);
    w.PressAlt('B');
    QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::Folder),
             QStringList{CStringTable::Load(StringId::ChooseFolderTitle)});
    QCOMPARE(w.Names().size(), 3);

    w.PressAlt('A');
    QCOMPARE(w.prompts.errorSounds, 0);

    w.PressAlt('L');
    QVERIFY(w.Names().isEmpty());
    QVERIFY(!dialog.Button(C::ClearButton)->isEnabled());

    w.PressAlt('Q');
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(w.prompts.errorSounds, 0);
}

void TestMainWindow::HotKeysWithAnotherWindowInFrontOnlySound() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();

    // A modal dialog of the program in front, as the Preferences dialog or the About box is.
    QDialog front(&dialog);
    auto* edit = new QLineEdit(&front);
    front.setModal(true);
    front.show();
    QVERIFY(Activate(&front));
    edit->setFocus();
    for (int i = 0; i < CKestrandDlg::kHotKeyCount; ++i)
        w.PressAlt(kLetters[i]);
    QCOMPARE(w.prompts.errorSounds, CKestrandDlg::kHotKeyCount);
    QVERIFY(w.prompts.asked.empty());
    QVERIFY(dialog.isVisible());
    QCOMPARE(w.Names(), QStringList{QStringLiteral("a.txt")});
    QVERIFY(edit->text().isEmpty());
    front.close();

    // Another top-level window of the program, not modal.
    QWidget other;
    other.show();
    QVERIFY(Activate(&other));
    w.PressAlt('Q');
    w.PressAlt('B');
    QCOMPARE(w.prompts.errorSounds, CKestrandDlg::kHotKeyCount + 2);
    QVERIFY(dialog.isVisible());
}

void TestMainWindow::HotKeysGiveWayOnlyToMnemonicsOfAWindowInFront() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();

    // With the focus on a button the letters are still the hot keys, each run once.
    dialog.Button(C::RefreshButton)->setFocus();
    tree.AddFile(QStringLiteral("b.txt"));
    QSignalSpy refreshClicks(dialog.Button(C::RefreshButton), &QPushButton::clicked);
    w.PressAlt('F');
    QCOMPARE(refreshClicks.count(), 1);
    QCOMPARE(w.Names().size(), 2);

    // A window of the program in front has its own mnemonics: the combination is its own there,
    // and a hot key it has no use for is refused.
    QDialog front(&dialog);
    auto* retry = new QPushButton(QStringLiteral("&Retry"), &front);
    QSignalSpy retryClicks(retry, &QPushButton::clicked);
    front.show();
    QVERIFY(Activate(&front));
    w.Pane(C::LeftNewNamesPane).SetText(QStringLiteral("x\r\ny"));
    w.PressAlt('R');
    QCOMPARE(w.prompts.errorSounds, 0);
    // A mnemonic clicks its button with a short animation.
    QTRY_COMPARE(retryClicks.count(), 1);
    QCOMPARE(w.Lines(C::LeftNewNamesPane), (QStringList{"x", "y"}));
    w.PressAlt('L');
    QCOMPARE(w.prompts.errorSounds, 1);
    QCOMPARE(w.Names().size(), 2);
    // A disabled button's mnemonic takes nothing.
    retry->setEnabled(false);
    w.PressAlt('R');
    QCOMPARE(w.prompts.errorSounds, 2);
    QCOMPARE(w.Lines(C::LeftNewNamesPane), (QStringList{"x", "y"}));
    // Combinations outside the table are left alone.
    QTest::keyClick(&front, Qt::Key_R, Qt::AltModifier | Qt::ControlModifier);
    QCOMPARE(w.prompts.errorSounds, 2);
}

void TestMainWindow::FolderChooserTakesItsOwnMnemonic() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();
    // The program's own folder chooser in front of the main window, its "&Choose" on Alt+C.
    CQtUserPrompts chooserPrompts(CStringTable::Load(StringId::ApplicationName));
    bool closedByChoose = false;
    WhileModal({[&] {
        auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(Activate(chooser));
        w.PressAlt('Q');
        w.PressAlt('C');
        // A mnemonic clicks its button with a short animation.
        closedByChoose = QTest::qWaitFor([chooser] { return !chooser->isVisible(); });
        if (!closedByChoose)
            chooser->reject();
    }});
    const std::optional<QString> chosen = chooserPrompts.ChooseFolder(QStringLiteral("Choose"), tree.Path());
    QVERIFY(closedByChoose);
    QCOMPARE(chosen, std::optional<QString>(tree.Path()));
    // Alt+Q, which the chooser has no use for, was refused and left the main window open.
    QCOMPARE(w.prompts.errorSounds, 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(w.Names(), QStringList{QStringLiteral("a.txt")});
}

void TestMainWindow::RefreshHotKeyRefusedAfterDrop() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    Window w;
    CKestrandDlg& dialog = w.Open();
    dialog.OnDropFiles({QUrl::fromLocalFile(tree.Path(QStringLiteral("a.txt")))});
    QCOMPARE(w.Names(), QStringList{QStringLiteral("a.txt")});
    QVERIFY(dialog.Button(C::ApplyButton)->isEnabled());
    QVERIFY(!dialog.Button(C::RefreshButton)->isEnabled());
    w.PressAlt('F');
    QCOMPARE(w.prompts.errorSounds, 1);
    QCOMPARE(w.Names(), QStringList{QStringLiteral("a.txt")});
}

void TestMainWindow::MaskEditsReachEveryName() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    tree.AddFile(QStringLiteral("bb.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();
    CKestrandEdit* edit = dialog.MaskEdit();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    // The folder's own order, whatever it is.
    const QStringList names = w.Names();
    QCOMPARE(names.size(), 2);
    QCOMPARE(edit->text(), names[0]);
    const auto edited = [&names](const QString& prefix, const QString& beforeEnding) {
        QStringList lines;
        for (const QString& name : names)
            lines << prefix + name.chopped(3) + beforeEnding + name.right(3);
        return lines;
    };
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, QStringLiteral("X"));
    QCOMPARE(w.Lines(C::LeftNewNamesPane), edited(QStringLiteral("X"), QString()));

    // Right-justified, the same column counts from the end of every name.
    QTest::mouseClick(dialog.Control(C::RightJustifiedRadio), Qt::LeftButton);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClicks(edit, QStringLiteral("_"));
    QCOMPARE(w.Lines(C::RightNewNamesPane), edited(QStringLiteral("X"), QStringLiteral("_")));

    QTest::mouseClick(dialog.Button(C::ResetButton), Qt::LeftButton);
    QCOMPARE(w.Lines(C::RightNewNamesPane), names);
    QCOMPARE(w.prompts.errorSounds, 0);
}

void TestMainWindow::NamesThatAreNotUtf8KeepTheirBytesThroughTheMask() {
    CTempTree tree;
    // Latin-1 bytes; the two names differ only in bytes that are not UTF-8.
    tree.AddNativeFile("latin1-\xe9t\xe9.txt", "e9");
    tree.AddNativeFile("latin1-\xe8t\xe8.txt", "e8");
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();
    CKestrandEdit* edit = dialog.MaskEdit();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QCOMPARE(w.Names(),
             (QStringList{ByteEscaped("latin1-\xe8t\xe8.txt"), ByteEscaped("latin1-\xe9t\xe9.txt")}));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, QStringLiteral("X_"));
    QTest::mouseClick(dialog.Button(C::ApplyButton), Qt::LeftButton);
    QVERIFY(w.prompts.asked.empty());
    const QByteArray root = QFile::encodeName(tree.Path()) + '/';
    for (const auto& [name, content] : {std::pair<QByteArray, QByteArray>{"X_latin1-\xe8t\xe8.txt", "e8"},
                                        std::pair<QByteArray, QByteArray>{"X_latin1-\xe9t\xe9.txt", "e9"}}) {
        QFile file;
        FILE* native = std::fopen((root + name).constData(), "r");
        QVERIFY2(native, name.toHex().constData());
        QVERIFY(file.open(native, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(file.readAll(), content);
    }
    QCOMPARE(w.Lines(C::OldNamesPane),
             (QStringList{ByteEscaped("X_latin1-\xe8t\xe8.txt"), ByteEscaped("X_latin1-\xe9t\xe9.txt")}));
}

void TestMainWindow::HotKeysDuringALongCommandOnlySound() {
    CTempTree tree;
    for (int i = 0; i < 2000; ++i)
        tree.AddFile(QStringLiteral("f%1").arg(i));
    Window w(tree.Path(), true);
    CKestrandDlg& dialog = w.Open();
    dialog.FolderLoader().SetCurrentFolder(tree.Path());
    dialog.FolderLoader().SetProgressTiming(0, 0);
    // Arrives while the scan shows its progress: Clear must not pull the list from under it.
    QCoreApplication::postEvent(dialog.MaskEdit(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_L, Qt::AltModifier));
    dialog.OnRefresh();
    QCOMPARE(w.prompts.errorSounds, 1);
    QCOMPARE(w.Names().size(), 2000);
    QCOMPARE(w.Pane(C::OldNamesPane).LineCount(), 2000);
    QVERIFY(!dialog.findChild<QProgressDialog*>() || !dialog.findChild<QProgressDialog*>()->isVisible());
}

void TestMainWindow::ProgressWindowsCarryTheApplicationTitle() {
    CTempTree tree;
    for (int i = 0; i < 200; ++i)
        tree.AddFile(QStringLiteral("f%1").arg(i));
    Window w(tree.Path(), true);
    CKestrandDlg& dialog = w.Open();
    dialog.FolderLoader().SetCurrentFolder(tree.Path());
    dialog.FolderLoader().SetProgressTiming(0, 0);
    dialog.ApplyRenames().SetProgressTiming(0, 0);
    // The progress window lets events through while it is shown: each label seen, with the
    // title its window had then.
    QStringList seen;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, [&] {
        for (const QProgressDialog* progress : dialog.findChildren<QProgressDialog*>()) {
            const QString line = progress->labelText().section(u'\n', 0, 0) + " | " + progress->windowTitle();
            if (progress->isVisible() && !seen.contains(line))
                seen << line;
        }
    });
    watch.start();
    dialog.OnRefresh();
    QStringList lines = w.Lines(C::OldNamesPane);
    for (QString& line : lines)
        line.prepend(u'X');
    w.Pane(C::LeftNewNamesPane).SetText(lines.join(QStringLiteral("\r\n")));
    dialog.OnApply();
    watch.stop();
    QCOMPARE(w.Names().first(), lines.first());
    const QString title = CStringTable::Load(StringId::ApplicationName);
    QCOMPARE(seen, (QStringList{CStringTable::Load(StringId::ListingFiles) + " | " + title,
                                CStringTable::Load(StringId::RenamingFiles) + " | " + title}));
}

void TestMainWindow::JustificationCopiesTheText() {
    Window w;
    CKestrandDlg& dialog = w.Open();
    auto* left = qobject_cast<QRadioButton*>(dialog.Control(C::LeftJustifiedRadio));
    auto* right = qobject_cast<QRadioButton*>(dialog.Control(C::RightJustifiedRadio));
    w.Pane(C::LeftNewNamesPane).SetText(QString());
    w.Pane(C::LeftNewNamesPane).setFocus();
    QTest::keyClicks(&w.Pane(C::LeftNewNamesPane), QStringLiteral("typed"));
    QTest::keyClick(&w.Pane(C::LeftNewNamesPane), Qt::Key_Return);
    QTest::keyClicks(&w.Pane(C::LeftNewNamesPane), QStringLiteral("two"));
    const QStringList typed{QStringLiteral("typed"), QStringLiteral("two")};
    QCOMPARE(w.Lines(C::LeftNewNamesPane), typed);

    QTest::mouseClick(right, Qt::LeftButton);
    QVERIFY(right->isChecked());
    QVERIFY(!w.Pane(C::LeftNewNamesPane).isVisible());
    QVERIFY(w.Pane(C::RightNewNamesPane).isVisible());
    QCOMPARE(w.Lines(C::RightNewNamesPane), typed);
    QCOMPARE(&dialog.Model().ActivePane(), static_cast<CPaneText*>(&w.Pane(C::RightNewNamesPane)));

    QTest::keyClicks(&w.Pane(C::RightNewNamesPane), QStringLiteral("!"));
    QTest::mouseClick(left, Qt::LeftButton);
    QVERIFY(w.Pane(C::LeftNewNamesPane).isVisible());
    QVERIFY(!w.Pane(C::RightNewNamesPane).isVisible());
    const QString changed = w.Pane(C::RightNewNamesPane).Text();
    QCOMPARE(w.Pane(C::LeftNewNamesPane).Text(), changed);

    // The option already selected changes nothing, even when the hidden pane differs.
    w.Pane(C::RightNewNamesPane).SetText(QStringLiteral("stale"));
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(w.Pane(C::LeftNewNamesPane).Text(), changed);
    QVERIFY(w.Pane(C::LeftNewNamesPane).isVisible());
}

void TestMainWindow::ScrollingIsSynchronised() {
    CTempTree tree;
    for (int i = 0; i < 300; ++i)
        tree.AddFile(QStringLiteral("file%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    Window w(tree.Path(), false);
    w.Open();
    QCOMPARE(w.Names().size(), 300);

    w.Pane(C::OldNamesPane).verticalScrollBar()->setValue(120);
    QCOMPARE(w.Pane(C::OldNamesPane).FirstVisibleLine(), 120);
    QCOMPARE(w.Pane(C::LeftNewNamesPane).FirstVisibleLine(), 120);

    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.Pane(C::LeftNewNamesPane).viewport(), &wheel);
    const int first = w.Pane(C::LeftNewNamesPane).FirstVisibleLine();
    QVERIFY(first > 120);
    QCOMPARE(w.Pane(C::OldNamesPane).FirstVisibleLine(), first);

    // Switching justification shows the other pane at the same first line.
    QTest::mouseClick(w.dialog->Control(C::RightJustifiedRadio), Qt::LeftButton);
    QTRY_COMPARE(w.Pane(C::RightNewNamesPane).FirstVisibleLine(), first);
    w.Pane(C::RightNewNamesPane).verticalScrollBar()->setValue(40);
    QCOMPARE(w.Pane(C::OldNamesPane).FirstVisibleLine(), 40);
}

void TestMainWindow::PaneKeysKeepThePanesAligned_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<bool>("right");
    QTest::newRow("left-justified") << 207 << false;
    QTest::newRow("right-justified") << 208 << true;
    QTest::newRow("old names") << 209 << false;
}
void TestMainWindow::PaneKeysKeepThePanesAligned() {
    QFETCH(int, pane);
    QFETCH(bool, right);
    CTempTree tree;
    for (int i = 0; i < 300; ++i)
        tree.AddFile(QStringLiteral("file%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    Window w(tree.Path(), false);
    w.Open();
    if (right)
        QTest::mouseClick(w.dialog->Control(C::RightJustifiedRadio), Qt::LeftButton);
    const int shown = right ? 208 : 207;
    const auto aligned = [&] {
        const int first = w.Pane(C(pane)).FirstVisibleLine();
        return w.Pane(C::OldNamesPane).FirstVisibleLine() == first &&
               w.Pane(C(shown)).FirstVisibleLine() == first;
    };
    CNamePane& keys = w.Pane(C(pane));
    keys.setFocus();
    QTest::keyClick(&keys, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(keys.FirstVisibleLine() > 0);
    QVERIFY(aligned());
    QTest::keyClick(&keys, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(keys.FirstVisibleLine(), 0);
    QVERIFY(aligned());
    QTest::keyClick(&keys, Qt::Key_PageDown);
    QTest::keyClick(&keys, Qt::Key_PageDown);
    QVERIFY(aligned());
    if (pane != 209) {
        // Lines typed past the old names' end: the old names still show the same first line.
        QTest::keyClick(&keys, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(&keys, Qt::Key_Return);
        QCOMPARE(keys.LineCount(), 330);
        QVERIFY(aligned());
        QTest::keyClick(&keys, Qt::Key_PageUp);
        QTest::keyClick(&keys, Qt::Key_Down);
        QTest::keyClick(&keys, Qt::Key_Down);
        QVERIFY(aligned());
    }
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&keys, Qt::Key_Down);
    QVERIFY(aligned());
    // And back through the scroll bar of the other side.
    w.Pane(C::OldNamesPane).verticalScrollBar()->setValue(10);
    QVERIFY(aligned());
    QCOMPARE(keys.FirstVisibleLine(), 10);
}

void TestMainWindow::TabLeavesTheNamePane() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("name.txt"));
    Window w(tree.Path(), false);
    w.Open();
    CNamePane& pane = w.Pane(C::LeftNewNamesPane);
    pane.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&pane));
    QTest::keyClick(&pane, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != &pane);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&pane));
    QCOMPARE(pane.Text(), QStringLiteral("name.txt"));
}

void TestMainWindow::ShiftEnterMakesAnOrdinaryLineBreak() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("ab.txt"));
    Window w(tree.Path(), false);
    w.Open();
    CNamePane& pane = w.Pane(C::LeftNewNamesPane);
    pane.setFocus();
    pane.SetSelection(1, 1);
    QTest::keyClick(&pane, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(w.Lines(C::LeftNewNamesPane), QStringList({"a", "b.txt"}));
    QVERIFY(w.dialog->isVisible());
}

void TestMainWindow::FocusTracking() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("first.txt"));
    tree.AddFile(QStringLiteral("second.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.MaskEdit()));
    QCOMPARE(dialog.LastFocusedNameControl(), static_cast<QWidget*>(dialog.MaskEdit()));

    w.Pane(C::LeftNewNamesPane).setFocus();
    QCOMPARE(dialog.LastFocusedNameControl(), static_cast<QWidget*>(&w.Pane(C::LeftNewNamesPane)));
    // The old-names pane and the buttons are not name controls.
    w.Pane(C::OldNamesPane).setFocus();
    dialog.Button(C::BrowseButton)->setFocus();
    QCOMPARE(dialog.LastFocusedNameControl(), static_cast<QWidget*>(&w.Pane(C::LeftNewNamesPane)));

    // Back in the mask edit, the mask shows the first line of the active pane again.
    w.Pane(C::LeftNewNamesPane).SetText(QStringLiteral("edited.txt\r\nsecond.txt"));
    dialog.MaskEdit()->setFocus();
    QCOMPARE(dialog.LastFocusedNameControl(), static_cast<QWidget*>(dialog.MaskEdit()));
    QCOMPARE(dialog.MaskEdit()->text(), QStringLiteral("edited.txt"));

    QTest::mouseClick(dialog.Control(C::RightJustifiedRadio), Qt::LeftButton);
    w.Pane(C::RightNewNamesPane).setFocus();
    QCOMPARE(dialog.LastFocusedNameControl(), static_cast<QWidget*>(&w.Pane(C::RightNewNamesPane)));

    // Reset runs the mask edit's focus handling without moving the focus.
    dialog.Button(C::ResetButton)->click();
    QCOMPARE(dialog.LastFocusedNameControl(), static_cast<QWidget*>(dialog.MaskEdit()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w.Pane(C::RightNewNamesPane)));
}

namespace {

enum class CloseWay { Button, AltQ, Escape, CloseBox, Enter };

// Closes the window the way a user does, from the mask edit.
void Close(Window& w, CloseWay way) {
    w.dialog->MaskEdit()->setFocus();
    switch (way) {
    case CloseWay::Button:
        QTest::mouseClick(w.dialog->Button(C::QuitButton), Qt::LeftButton);
        break;
    case CloseWay::AltQ:
        w.PressAlt('Q');
        break;
    case CloseWay::Escape:
        QTest::keyClick(w.dialog->MaskEdit(), Qt::Key_Escape);
        break;
    case CloseWay::CloseBox:
        w.dialog->close();
        break;
    case CloseWay::Enter:
        QTest::keyClick(w.dialog->MaskEdit(), Qt::Key_Return);
        break;
    }
}

} // namespace

void TestMainWindow::QuitAsksWhenPromptIsSet_data() {
    QTest::addColumn<CloseWay>("way");
    QTest::newRow("button") << CloseWay::Button;
    QTest::newRow("Alt+Q") << CloseWay::AltQ;
    QTest::newRow("Escape") << CloseWay::Escape;
    QTest::newRow("close box") << CloseWay::CloseBox;
}

void TestMainWindow::QuitAsksWhenPromptIsSet() {
    QFETCH(CloseWay, way);
    {
        Window w;
        w.Open();
        Close(w, way);
        QVERIFY(w.prompts.asked.empty());
        QVERIFY(!w.dialog->isVisible());
        QCOMPARE(w.dialog->result(), int(QDialog::Rejected));
    }
    {
        Window w;
        w.settings.Prompt = true;
        CKestrandDlg& dialog = w.Open();
        w.prompts.Answer(CUserPrompts::Answer::No);
        Close(w, way);
        QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::YesNo),
                 QStringList{CStringTable::Load(StringId::CloseQuestion)});
        QVERIFY(dialog.isVisible());
        // The hot keys stay with the window.
        w.PressAlt('A');
        QCOMPARE(w.prompts.errorSounds, 1);

        w.prompts.Answer(CUserPrompts::Answer::Yes);
        Close(w, way);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(w.prompts.asked.size(), size_t(2));
    }
}

void TestMainWindow::OkActionEndsWithoutThePrompt_data() {
    QTest::addColumn<bool>("prompt");
    QTest::newRow("no prompt") << false;
    QTest::newRow("prompt") << true;
}

void TestMainWindow::OkActionEndsWithoutThePrompt() {
    QFETCH(bool, prompt);
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    Window w(tree.Path(), false);
    w.settings.Prompt = prompt;
    CKestrandDlg& dialog = w.Open();
    // Enter in a pane, the read-only one included, is the pane's.
    for (C id : {C::LeftNewNamesPane, C::OldNamesPane}) {
        w.Pane(id).setFocus();
        QTest::keyClick(&w.Pane(id), Qt::Key_End);
        QTest::keyClick(&w.Pane(id), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
    }
    // The line break made the names unapplied; taken back, nothing is left to lose.
    QTest::keyClick(&w.Pane(C::LeftNewNamesPane), Qt::Key_Backspace);
    Close(w, CloseWay::Enter);
    QVERIFY(w.prompts.asked.empty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestMainWindow::ClosingAsksWhileNamesAreUnapplied_data() {
    QTest::addColumn<CloseWay>("way");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("asks");
    const std::pair<const char*, CloseWay> ways[]{{"button", CloseWay::Button},
                                                  {"Alt+Q", CloseWay::AltQ},
                                                  {"Escape", CloseWay::Escape},
                                                  {"close box", CloseWay::CloseBox},
                                                  {"Enter", CloseWay::Enter}};
    for (const auto& [name, way] : ways)
        for (bool prompt : {false, true})
            QTest::addRow("%s, typed in the mask, prompt %d", name, int(prompt))
                << way << prompt << QStringLiteral("mask") << true;
    QTest::newRow("Enter, last line deleted") << CloseWay::Enter << false << QStringLiteral("delete") << true;
    QTest::newRow("Escape, extra line typed")
        << CloseWay::Escape << false << QStringLiteral("extra") << false;
    QTest::newRow("close box, reset after typing")
        << CloseWay::CloseBox << false << QStringLiteral("reset") << false;
    QTest::newRow("Enter, reset after typing, prompt")
        << CloseWay::Enter << true << QStringLiteral("reset") << false;
}

void TestMainWindow::ClosingAsksWhileNamesAreUnapplied() {
    QFETCH(CloseWay, way);
    QFETCH(bool, prompt);
    QFETCH(QString, edit);
    QFETCH(bool, asks);
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    tree.AddFile(QStringLiteral("b.txt"));
    Window w(tree.Path(), false);
    w.settings.Prompt = prompt;
    CKestrandDlg& dialog = w.Open();
    CNamePane& pane = w.Pane(C::LeftNewNamesPane);
    if (edit == QLatin1String("delete") || edit == QLatin1String("extra")) {
        pane.setFocus();
        QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
        if (edit == QLatin1String("delete")) {
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(&pane, Qt::Key_Backspace);
        } else {
            QTest::keyClick(&pane, Qt::Key_Return);
            QTest::keyClicks(&pane, QStringLiteral("spare"));
        }
    } else {
        dialog.MaskEdit()->setFocus();
        QTest::keyClick(dialog.MaskEdit(), Qt::Key_Home);
        QTest::keyClicks(dialog.MaskEdit(), QStringLiteral("X"));
        if (edit == QLatin1String("reset"))
            w.PressAlt('R');
    }
    const QString edited = pane.Text();
    const int result = way == CloseWay::Enter ? QDialog::Accepted : QDialog::Rejected;
    if (asks) {
        w.prompts.Answer(CUserPrompts::Answer::No);
        Close(w, way);
        // Its own question, prompt setting or not: the one about the setting would not say what
        // is at stake.
        QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::YesNo),
                 QStringList{CStringTable::Load(StringId::CloseWithUnappliedNames)});
        // Enter in that box keeps the names.
        QCOMPARE(w.prompts.asked.front().defaultAnswer, CUserPrompts::Answer::No);
        QVERIFY(dialog.isVisible());
        QCOMPARE(pane.Text(), edited);
        w.prompts.Answer(CUserPrompts::Answer::Yes);
    }
    Close(w, way);
    QCOMPARE(w.prompts.asked.size(), size_t(asks ? 2 : 0));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

namespace {

enum class ListCommand { Clear, Refresh, Browse, Drop };

} // namespace

void TestMainWindow::ListCommandsAskBeforeDroppingUnappliedNames_data() {
    QTest::addColumn<ListCommand>("command");
    QTest::newRow("Alt+L") << ListCommand::Clear;
    QTest::newRow("Alt+F") << ListCommand::Refresh;
    QTest::newRow("Alt+B") << ListCommand::Browse;
    QTest::newRow("drop") << ListCommand::Drop;
}

void TestMainWindow::ListCommandsAskBeforeDroppingUnappliedNames() {
    QFETCH(ListCommand, command);
    for (bool typed : {false, true}) {
        CTempTree tree;
        tree.AddFile(QStringLiteral("listed/a.txt"));
        tree.AddFile(QStringLiteral("listed/b.txt"));
        tree.AddFile(QStringLiteral("other/c.txt"));
        Window w(tree.Path(QStringLiteral("listed")), false);
        CKestrandDlg& dialog = w.Open();
        // Shows up in a Refresh only if the folder is really listed again.
        tree.AddFile(QStringLiteral("listed/d.txt"));
        const auto run = [&] {
            switch (command) {
            case ListCommand::Clear:
                w.PressAlt('L');
                break;
            case ListCommand::Refresh:
                w.PressAlt('F');
                break;
            case ListCommand::Browse:
                w.prompts.AnswerFolder(tree.Path(QStringLiteral("other")));
                w.PressAlt('B');
                break;
            case ListCommand::Drop:
                Drop(&dialog, {tree.Path(QStringLiteral("other/c.txt"))});
                break;
            }
        };
        const QStringList proceeded =
            command == ListCommand::Clear     ? QStringList()
            : command == ListCommand::Refresh ? QStringList{"a.txt", "b.txt", "d.txt"}
            : command == ListCommand::Browse  ? QStringList{"c.txt"}
                                              : QStringList{"a.txt", "b.txt", "c.txt"};
        const QString question = CStringTable::Load(StringId::DiscardUnappliedNames);

        if (typed) {
            dialog.MaskEdit()->setFocus();
            QTest::keyClick(dialog.MaskEdit(), Qt::Key_Home);
            QTest::keyClicks(dialog.MaskEdit(), QStringLiteral("X"));
            QCOMPARE(w.Lines(C::LeftNewNamesPane), (QStringList{"Xa.txt", "Xb.txt"}));
            const QString title = dialog.windowTitle();
            const QString edited = w.Pane(C::LeftNewNamesPane).Text();
            const QString mask = dialog.MaskEdit()->text();
            // A Browse the user cancels would lose nothing.
            if (command == ListCommand::Browse) {
                w.prompts.AnswerFolder(std::nullopt);
                w.PressAlt('B');
                QVERIFY(w.prompts.Texts(CScriptedPrompts::Kind::YesNo).isEmpty());
            }

            w.prompts.Answer(CUserPrompts::Answer::No);
            run();
            QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::YesNo), QStringList{question});
            QCOMPARE(w.prompts.asked.back().defaultAnswer, CUserPrompts::Answer::No);
            QCOMPARE(w.Names(), (QStringList{"a.txt", "b.txt"}));
            QCOMPARE(w.Lines(C::OldNamesPane), (QStringList{"a.txt", "b.txt"}));
            QCOMPARE(w.Pane(C::LeftNewNamesPane).Text(), edited);
            QCOMPARE(dialog.MaskEdit()->text(), mask);
            QCOMPARE(dialog.windowTitle(), title);
            QVERIFY(dialog.Button(C::ClearButton)->isEnabled());
            QVERIFY(dialog.Button(C::RefreshButton)->isEnabled());
            QCOMPARE(dialog.FolderLoader().CurrentFolder(), tree.Path(QStringLiteral("listed")));
            QCOMPARE(w.settings.LastDir, tree.Path(QStringLiteral("listed")));
            w.prompts.asked.clear();
            w.prompts.Answer(CUserPrompts::Answer::Yes);
        }
        run();
        QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::YesNo),
                 typed ? QStringList{question} : QStringList());
        QCOMPARE(w.Names(), proceeded);
        QCOMPARE(w.Lines(C::LeftNewNamesPane),
                 proceeded.isEmpty() ? QStringList{CStringTable::Load(StringId::ChooseFolderPlaceholder)}
                                     : proceeded);
        if (command == ListCommand::Browse)
            QCOMPARE(w.settings.LastDir, tree.Path(QStringLiteral("other")));
    }
}

void TestMainWindow::EnterOnAFocusedButtonPressesIt() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    Window w(tree.Path(), false);
    w.settings.Prompt = true;
    CKestrandDlg& dialog = w.Open();
    const auto press = [](QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        control->setFocus();
        QVERIFY(control->hasFocus());
        QTest::keyClick(control, key, modifiers);
    };
    w.Pane(C::LeftNewNamesPane).SetText(QStringLiteral("edited.txt"));
    press(dialog.Button(C::ResetButton), Qt::Key_Return);
    QCOMPARE(w.Lines(C::LeftNewNamesPane), QStringList{QStringLiteral("a.txt")});
    w.prompts.AnswerFolder(std::nullopt);
    press(dialog.Button(C::BrowseButton), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.prompts.asked.size(), size_t(1));
    QCOMPARE(w.prompts.asked.back().kind, CScriptedPrompts::Kind::Folder);
    // Quit asks as its click does; No keeps the window.
    w.prompts.Answer(CUserPrompts::Answer::No);
    press(dialog.Button(C::QuitButton), Qt::Key_Return);
    QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::YesNo),
             QStringList{CStringTable::Load(StringId::CloseQuestion)});
    QVERIFY(dialog.isVisible());
    // Having had the focus, no command button is drawn or acts as the default.
    for (const CKestrandDlg::Command& command : CKestrandDlg::Commands()) {
        QVERIFY(!dialog.Button(command.button)->isDefault());
        QVERIFY(!dialog.Button(command.button)->autoDefault());
    }
    // On a control that has no use for Enter it is still the window's OK action, without the
    // prompt.
    press(dialog.Control(C::RightJustifiedRadio), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(w.prompts.asked.size(), size_t(2));
}

void TestMainWindow::StartActionRefreshListsLastDir() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("one.txt"));
    tree.AddFile(QStringLiteral("two.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();
    QStringList names = w.Names();
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
    QCOMPARE(w.Lines(C::OldNamesPane), w.Names());
    QCOMPARE(w.Lines(C::LeftNewNamesPane), w.Names());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrand v1.1 :: ") + tree.Path());
    QVERIFY(dialog.Button(C::RefreshButton)->isEnabled());
    QVERIFY(dialog.Button(C::ApplyButton)->isEnabled());
    QVERIFY(w.prompts.asked.empty());
}

void TestMainWindow::StartPathsTakeThePlaceOfTheStartAction_data() {
    QTest::addColumn<bool>("startBrowser");
    QTest::addColumn<bool>("noneLeft");
    QTest::newRow("instead of listing the last folder") << false << false;
    QTest::newRow("instead of the folder chooser") << true << false;
    QTest::newRow("every path skipped") << false << true;
}

void TestMainWindow::StartPathsTakeThePlaceOfTheStartAction() {
    QFETCH(bool, startBrowser);
    QFETCH(bool, noneLeft);
    CTempTree tree;
    tree.AddFile(QStringLiteral("last/old.txt"));
    tree.AddFile(QStringLiteral("given.txt"));
    tree.AddFile(QStringLiteral("folder/f1.txt"));
    tree.AddFile(QStringLiteral("folder/.hidden"));
    Window w(tree.Path(QStringLiteral("last")), false);
    w.settings.StartBrowser = startBrowser;
    w.dialog = std::make_unique<CKestrandDlg>(w.settings, w.platform, QFont());
    QList<QByteArray> paths;
    if (!noneLeft)
        paths = {QFile::encodeName(tree.Path(QStringLiteral("given.txt"))),
                 QFile::encodeName(tree.Path(QStringLiteral("folder")))};
    w.dialog->SetStartPaths(paths);
    w.dialog->OnInitDialog();
    QVERIFY(w.prompts.asked.empty());
    QCOMPARE(w.settings.LastDir, tree.Path(QStringLiteral("last")));
    // Listed as a drop: the title names no folder and Refresh stays off.
    QCOMPARE(w.dialog->windowTitle(), QStringLiteral("Kestrand v1.1"));
    QVERIFY(!w.dialog->Button(C::RefreshButton)->isEnabled());
    if (noneLeft) {
        QVERIFY(w.Names().isEmpty());
        QCOMPARE(w.Lines(C::OldNamesPane),
                 QStringList{CStringTable::Load(StringId::ChooseFolderPlaceholder)});
        QVERIFY(!w.dialog->Button(C::ApplyButton)->isEnabled());
        return;
    }
    QCOMPARE(w.Names(), (QStringList{QStringLiteral("given.txt"), QStringLiteral("f1.txt")}));
    QCOMPARE(w.Lines(C::OldNamesPane), w.Names());
    QVERIFY(w.dialog->Button(C::ApplyButton)->isEnabled());
}

void TestMainWindow::StartActionBrowseComesBeforeTheWindow() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("chosen.txt"));
    Window w(QStringLiteral("/nonexistent"), true);
    w.settings.StartBrowser = true;
    w.prompts.AnswerFolder(tree.Path());
    w.dialog = std::make_unique<CKestrandDlg>(w.settings, w.platform, QFont());
    w.dialog->OnInitDialog();
    // The folder was chosen and listed before the window was ever shown.
    QVERIFY(!w.dialog->isVisible());
    QCOMPARE(w.prompts.lastInitialFolder, QStringLiteral("/nonexistent"));
    QCOMPARE(w.Names(), QStringList{QStringLiteral("chosen.txt")});
    QCOMPARE(w.settings.LastDir, tree.Path());
}

void TestMainWindow::StartActionNothingShowsThePlaceholder() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("one.txt"));
    Window w(tree.Path(), true);
    CKestrandDlg& dialog = w.Open();
    QVERIFY(w.Names().isEmpty());
    QCOMPARE(w.Lines(C::OldNamesPane), QStringList{CStringTable::Load(StringId::ChooseFolderPlaceholder)});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrand v1.1"));
    QVERIFY(!dialog.Button(C::RefreshButton)->isEnabled());
}

void TestMainWindow::DropsAnywhereReachTheList() {
    CTempTree tree;
    QStringList expected;
    for (const char* name : {"b.txt", "a.txt", "c.txt", "d.txt", "e.txt", "f.txt"}) {
        tree.AddFile(QString::fromLatin1(name));
        expected << QString::fromLatin1(name);
    }
    Window w;
    CKestrandDlg& dialog = w.Open();
    const QList<QWidget*> targets{DropTarget(&w.Pane(C::LeftNewNamesPane)),
                                  DropTarget(&w.Pane(C::OldNamesPane)), dialog.MaskEdit(),
                                  dialog.Control(C::MaskLabel), &dialog};
    int next = 0;
    for (QWidget* target : targets) {
        Drop(target, {tree.Path(expected[next])});
        ++next;
    }
    Drop(DropTarget(&w.Pane(C::LeftNewNamesPane)), {tree.Path(expected[next])});
    // Added in drop order; nothing typed into the panes or the mask.
    QCOMPARE(w.Names(), expected);
    QCOMPARE(w.Lines(C::OldNamesPane), expected);
    QCOMPARE(w.Lines(C::LeftNewNamesPane), expected);
    QVERIFY(!dialog.MaskEdit()->text().contains(QLatin1Char('/')));
}

void TestMainWindow::TextDragsStayWithTheControls() {
    Window w;
    CKestrandDlg& dialog = w.Open();
    QMimeData data;
    data.setText(QStringLiteral("plain"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.MaskEdit(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.MaskEdit(), &drop);
    QVERIFY(w.Names().isEmpty());
    QVERIFY(dialog.MaskEdit()->text().contains(QStringLiteral("plain")));
}

void TestMainWindow::KeepOnTopKeepsTheGeometry() {
    {
        Window w;
        w.settings.WindowTop = true;
        CKestrandDlg& dialog = w.Open();
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    Window w;
    CKestrandDlg& dialog = w.Open();
    dialog.setGeometry(QRect(QPoint(40, 50), dialog.size() + QSize(30, 20)));
    const QRect geometry = dialog.geometry();
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (bool onTop : {true, false, true}) {
        dialog.SetKeepOnTop(onTop);
        QCOMPARE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(dialog.geometry(), geometry);
        QVERIFY(dialog.isVisible());
    }
    // Switching during the modal run does not end it.
    bool visibleAfter = false;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.SetKeepOnTop(false);
        QTimer::singleShot(20, &dialog, [&] {
            visibleAfter = dialog.isVisible();
            dialog.done(5);
        });
    });
    QCOMPARE(dialog.exec(), 5);
    QVERIFY(visibleAfter);
    QCOMPARE(dialog.geometry(), geometry);
}

void TestMainWindow::OptionsApplyKeepOnTopAndTheButtonLookAtOnce() {
    Window w;
    w.settings.FolderDepth = 4;
    CKestrandDlg& dialog = w.Open();
    const QRect geometry = dialog.geometry();
    const auto faceBottom = [&dialog](C id) {
        const QImage face = dialog.Button(id)->grab().toImage();
        return QColor(face.pixel(2, face.height() - 3));
    };
    QCOMPARE(faceBottom(C::BrowseButton), FooButton::kGradientBottom);

    const auto preferences = [] { return qobject_cast<CTemplateDialog*>(QApplication::activeModalWidget()); };
    const auto press = [&preferences](PreferencesControl id) {
        auto* button = preferences()->Get<QAbstractButton>(id);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    };
    // Both options changed, then an Okay refused for its depth and Cancel: what Okay stored is
    // applied all the same.
    WhileModal({[&] { QVERIFY(Activate(preferences())); }, [&] { press(PreferencesControl::WindowTopCheck); },
                [&] { press(PreferencesControl::GradientButtonsCheck); },
                [&] {
                    auto* depth = preferences()->Get<QLineEdit>(PreferencesControl::FolderDepthEdit);
                    depth->setFocus();
                    depth->selectAll();
                    QTest::keyClicks(depth, QStringLiteral("300"));
                },
                [&] { press(PreferencesControl::OkButton); },
                [&] { press(PreferencesControl::CancelButton); }});
    w.PressAlt('O');
    QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::Warning),
             QStringList{CStringTable::Load(StringId::FolderDepthOutOfRange)});
    QVERIFY(w.settings.WindowTop);
    QVERIFY(!w.settings.GradientButtons);
    QCOMPARE(int(w.settings.FolderDepth), 4);
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(dialog.geometry(), geometry);
    for (int i = 0; i < CKestrandDlg::kHotKeyCount; ++i)
        QVERIFY(!dialog.Button(CKestrandDlg::Commands()[i].button)->Gradient());
    QVERIFY(faceBottom(C::BrowseButton) != FooButton::kGradientBottom);

    // The button opens it too; unticking keep-on-top and Okay makes the window ordinary again.
    WhileModal({[&] { QVERIFY(Activate(preferences())); }, [&] { press(PreferencesControl::WindowTopCheck); },
                [&] { press(PreferencesControl::OkButton); }});
    QTest::mouseClick(dialog.Button(C::OptionsButton), Qt::LeftButton);
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(dialog.geometry(), geometry);
    QVERIFY(dialog.isVisible());
}

void TestMainWindow::AboutShowsTheBoxWhileItIsOpen() {
    Window w;
    CKestrandDlg& dialog = w.Open();
    const auto box = [] { return qobject_cast<CAboutDlg*>(QApplication::activeModalWidget()); };
    bool heldWhileShown = false;
    // Alt+U opens it; the main window's hot keys are refused while it is in front.
    WhileModal({[&] { QVERIFY(Activate(box())); },
                [&] {
                    heldWhileShown = box() && dialog.AboutBox() == box();
                    QTest::keyClick(box(), Qt::Key_B, Qt::AltModifier);
                    QCOMPARE(w.prompts.errorSounds, 1);
                },
                [&] { QTest::keyClick(box(), Qt::Key_Return); }});
    w.PressAlt('U');
    QVERIFY(heldWhileShown);
    QVERIFY(!dialog.AboutBox());
    QVERIFY(w.prompts.asked.empty());

    // The button opens a new one, which shows the normal texts.
    WhileModal({[&] {
        QVERIFY(!box()->Animation());
        QVERIFY(box()->Control(AboutControl::ProductLine)->isVisibleTo(box()));
        QTest::keyClick(box(), Qt::Key_Escape);
    }});
    QTest::mouseClick(dialog.Button(C::AboutButton), Qt::LeftButton);
    QVERIFY(!dialog.AboutBox());
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"

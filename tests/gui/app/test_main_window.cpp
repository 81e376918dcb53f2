#include "core/model/CFileCommands.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/platform/CStringTable.h"
#include "core/settings/ProgramSettings.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/controls/FooButton.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/model/CNamePane.h"
#include "support/CFakeDesktop.h"
#include "support/CScriptedPrompts.h"
#include "support/CTempTree.h"

#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

namespace {

const char* const kLetters = "RCSITUBLFOAQ";

// Makes a window the active one and waits until the application agrees.
bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// One main window on real widgets, with a scripted user at the message boxes.
struct Window {
    CScriptedPrompts prompts;
    CPosixFileSystem files;
    CFakeDesktop desktop;
    CPlatform platform{prompts, files, desktop};
    ProgramSettings settings;
    std::unique_ptr<CKestrandDlg> dialog;

    explicit Window(const QString& folder = QString(), bool cleanLists = true) {
        settings.LastDir = folder;
        settings.CleanLists = cleanLists;
    }
    ~Window() { QCOMPARE(prompts.Unused(), size_t(0)); }

    CKestrandDlg& Open() {
        dialog = std::make_unique<CKestrandDlg>(settings, platform, QFont(QStringLiteral("Monospace")));
        dialog->OnInitDialog();
        dialog->show();
        if (!Activate(dialog.get()))
            qWarning("main window did not become active");
        return *dialog;
    }
    CNamePane& Pane(int id) { return *dialog->Pane(id); }
    QStringList Lines(int id) { return Pane(id).Text().split(QStringLiteral("\r\n")); }
    QStringList Names() {
        QStringList names;
        for (const auto& entry : dialog->Model().renameList)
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
    void HotKeysAreNotSwallowedByMnemonics();
    void RefreshHotKeyRefusedAfterDrop();
    void HotKeysDuringALongCommandOnlySound();
    void MaskEditsReachEveryName();
    void JustificationCopiesTheText();
    void ScrollingIsSynchronised();
    void FocusTracking();
    void QuitAsksWhenPromptIsSet_data();
    void QuitAsksWhenPromptIsSet();
    void OkActionEndsWithoutThePrompt_data();
    void OkActionEndsWithoutThePrompt();
    void ClosingAsksWhileNamesAreUnapplied_data();
    void ClosingAsksWhileNamesAreUnapplied();
    void StartActionRefreshListsLastDir();
    void StartActionBrowseComesBeforeTheWindow();
    void StartActionNothingShowsThePlaceholder();
    void DropsAnywhereReachTheList();
    void TextDragsStayWithTheControls();
    void KeepOnTopKeepsTheGeometry();
    void TextColumnFromTheClipboard_data();
    void TextColumnFromTheClipboard();
    void TextColumnNeverBreaksAName();
};

void TestMainWindow::OpensWithTheTemplateTextsAndState() {
    Window w;
    CKestrandDlg& dialog = w.Open();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrand v1.1"));
    QCOMPARE(qobject_cast<QLabel*>(dialog.Control(200))->text(), CStringTable::Load(214));
    QCOMPARE(qobject_cast<QLabel*>(dialog.Control(202))->text(), QStringLiteral("Original filenames:"));
    QCOMPARE(dialog.Button(296)->text(), QStringLiteral("Rename &tools"));
    QCOMPARE(dialog.Button(364)->text(), QStringLiteral("Abo&ut"));
    QVERIFY(qobject_cast<QRadioButton*>(dialog.Control(204))->isChecked());
    QVERIFY(w.Pane(207).isVisible());
    QVERIFY(!w.Pane(208).isVisible());
    QVERIFY(w.Pane(209).isReadOnly());
    QVERIFY(!dialog.Control(201)->isVisible());
    QVERIFY(dialog.MaskEdit()->isVisible());
    QCOMPARE(dialog.MaskEdit()->geometry(), dialog.Control(201)->geometry());
    QVERIFY(!dialog.windowIcon().isNull());
    for (int id : {207, 208, 209})
        QCOMPARE(w.Lines(id), QStringList{CStringTable::Load(280)});
    // List commands and Refresh start disabled; Browse, Options, About and Quit never are.
    for (int id : {206, 210, 211, 212, 296, 274, 276, 266})
        QVERIFY(!dialog.Button(id)->isEnabled());
    for (int id : {364, 272, 278, 2})
        QVERIFY(dialog.Button(id)->isEnabled());
    for (int id : CKestrandDlg::kButtonIds) {
        QVERIFY(dialog.Button(id)->FocusRect());
        QCOMPARE(dialog.Button(id)->Gradient(), w.settings.GradientButtons);
    }
    QCOMPARE(dialog.lastFocusedNameControl, static_cast<QWidget*>(dialog.MaskEdit()));
}

void TestMainWindow::AnchorsFollowTheWindow() {
    Window w;
    CKestrandDlg& dialog = w.Open();
    const QSize start = dialog.size();
    QCOMPARE(dialog.minimumSize(), start);
    QHash<int, QRect> before;
    for (int id : {200, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211,
                   212, 213, 296, 364, 272, 274, 276, 278, 266, 2})
        before.insert(id, dialog.Control(id)->geometry());
    const auto moved = [&](int id, int dx, int dy, int dw, int dh) {
        const QRect& b = before[id];
        return QRect(b.x() + dx, b.y() + dy, b.width() + dw, b.height() + dh);
    };

    dialog.resize(start.width() + 200, start.height());
    QCOMPARE(dialog.Control(207)->geometry(), moved(207, 0, 0, 100, 0));
    QCOMPARE(dialog.Control(208)->geometry(), moved(208, 0, 0, 100, 0));
    QCOMPARE(dialog.Control(209)->geometry(), moved(209, 100, 0, 100, 0));
    QCOMPARE(dialog.Control(202)->geometry(), moved(202, 100, 0, 0, 0));
    for (int id : {206, 364, 266, 2})
        QCOMPARE(dialog.Control(id)->geometry(), moved(id, 200, 0, 0, 0));
    for (int id : {200, 203, 204, 205, 210, 211, 212, 296, 272, 274, 276, 278, 213})
        QCOMPARE(dialog.Control(id)->geometry(), before[id]);

    dialog.resize(start.width(), start.height() + 120);
    QCOMPARE(dialog.Control(207)->geometry(), moved(207, 0, 0, 0, 120));
    QCOMPARE(dialog.Control(209)->geometry(), moved(209, 0, 0, 0, 120));
    for (int id : {210, 211, 212, 296, 272, 274, 276, 278, 364, 266, 2})
        QCOMPARE(dialog.Control(id)->geometry(), moved(id, 0, 120, 0, 0));
    for (int id : {200, 202, 203, 204, 205, 206, 213})
        QCOMPARE(dialog.Control(id)->geometry(), before[id]);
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
    QCOMPARE(w.Lines(207), QStringList{CStringTable::Load(280)});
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

    // Commands whose Parts are not part of the program yet: enabled, silent, nothing else.
    for (char letter : {'C', 'S', 'T', 'U', 'O'})
        w.PressAlt(letter);
    QCOMPARE(w.prompts.errorSounds, 0);
    QVERIFY(w.prompts.asked.empty());

    // Reset: the new names are the old ones again.
    w.Pane(207).SetText(QStringLiteral("x\r\ny"));
    w.PressAlt('R');
    QCOMPARE(w.Lines(207), w.Names());

    // Refresh finds a file added since.
    tree.AddFile(QStringLiteral("c.txt"));
    w.PressAlt('F');
    QCOMPARE(w.Names().size(), 3);

    // Browse asks for a folder exactly once; the scripted user cancels.
    w.prompts.AnswerFolder(std::nullopt);
    w.PressAlt('B');
    QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::Folder), QStringList{CStringTable::Load(291)});
    QCOMPARE(w.Names().size(), 3);

    w.PressAlt('A');
    QCOMPARE(w.prompts.errorSounds, 0);

    w.PressAlt('L');
    QVERIFY(w.Names().isEmpty());
    QVERIFY(!dialog.Button(274)->isEnabled());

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

void TestMainWindow::HotKeysAreNotSwallowedByMnemonics() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();

    // With the focus on a button the letters are still the hot keys, each run once.
    dialog.Button(276)->setFocus();
    tree.AddFile(QStringLiteral("b.txt"));
    QSignalSpy refreshClicks(dialog.Button(276), &QPushButton::clicked);
    w.PressAlt('F');
    QCOMPARE(refreshClicks.count(), 1);
    QCOMPARE(w.Names().size(), 2);

    // A mnemonic of another window never takes a hot key's combination.
    QDialog front(&dialog);
    auto* retry = new QPushButton(QStringLiteral("&Retry"), &front);
    QSignalSpy retryClicks(retry, &QPushButton::clicked);
    front.show();
    QVERIFY(Activate(&front));
    w.PressAlt('R');
    QCOMPARE(retryClicks.count(), 0);
    QCOMPARE(w.prompts.errorSounds, 1);
    // Combinations outside the table are left alone.
    QTest::keyClick(&front, Qt::Key_R, Qt::AltModifier | Qt::ControlModifier);
    QCOMPARE(w.prompts.errorSounds, 1);
}

void TestMainWindow::RefreshHotKeyRefusedAfterDrop() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("a.txt"));
    Window w;
    CKestrandDlg& dialog = w.Open();
    dialog.OnDropFiles({QUrl::fromLocalFile(tree.Path(QStringLiteral("a.txt")))});
    QCOMPARE(w.Names(), QStringList{QStringLiteral("a.txt")});
    QVERIFY(dialog.Button(266)->isEnabled());
    QVERIFY(!dialog.Button(276)->isEnabled());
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
    QCOMPARE(w.Lines(207), edited(QStringLiteral("X"), QString()));

    // Right-justified, the same column counts from the end of every name.
    QTest::mouseClick(dialog.Control(205), Qt::LeftButton);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClicks(edit, QStringLiteral("_"));
    QCOMPARE(w.Lines(208), edited(QStringLiteral("X"), QStringLiteral("_")));

    QTest::mouseClick(dialog.Button(206), Qt::LeftButton);
    QCOMPARE(w.Lines(208), names);
    QCOMPARE(w.prompts.errorSounds, 0);
}

void TestMainWindow::HotKeysDuringALongCommandOnlySound() {
    CTempTree tree;
    for (int i = 0; i < 2000; ++i)
        tree.AddFile(QStringLiteral("f%1").arg(i));
    Window w(tree.Path(), true);
    CKestrandDlg& dialog = w.Open();
    dialog.FileCommands().currentFolder = tree.Path();
    dialog.FileCommands().progressDelayMs = 0;
    dialog.FileCommands().progressIntervalMs = 0;
    // Arrives while the scan shows its progress: Clear must not pull the list from under it.
    QCoreApplication::postEvent(dialog.MaskEdit(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_L, Qt::AltModifier));
    dialog.OnRefresh();
    QCOMPARE(w.prompts.errorSounds, 1);
    QCOMPARE(w.Names().size(), 2000);
    QCOMPARE(w.Pane(209).LineCount(), 2000);
    QVERIFY(!dialog.findChild<QProgressDialog*>() || !dialog.findChild<QProgressDialog*>()->isVisible());
}

void TestMainWindow::JustificationCopiesTheText() {
    Window w;
    CKestrandDlg& dialog = w.Open();
    auto* left = qobject_cast<QRadioButton*>(dialog.Control(204));
    auto* right = qobject_cast<QRadioButton*>(dialog.Control(205));
    w.Pane(207).SetText(QString());
    w.Pane(207).setFocus();
    QTest::keyClicks(&w.Pane(207), QStringLiteral("typed"));
    QTest::keyClick(&w.Pane(207), Qt::Key_Return);
    QTest::keyClicks(&w.Pane(207), QStringLiteral("two"));
    const QStringList typed{QStringLiteral("typed"), QStringLiteral("two")};
    QCOMPARE(w.Lines(207), typed);

    QTest::mouseClick(right, Qt::LeftButton);
    QVERIFY(right->isChecked());
    QVERIFY(!w.Pane(207).isVisible());
    QVERIFY(w.Pane(208).isVisible());
    QCOMPARE(w.Lines(208), typed);
    QCOMPARE(&dialog.Model().ActivePane(), static_cast<CPaneText*>(&w.Pane(208)));

    QTest::keyClicks(&w.Pane(208), QStringLiteral("!"));
    QTest::mouseClick(left, Qt::LeftButton);
    QVERIFY(w.Pane(207).isVisible());
    QVERIFY(!w.Pane(208).isVisible());
    const QString changed = w.Pane(208).Text();
    QCOMPARE(w.Pane(207).Text(), changed);

    // The option already selected changes nothing, even when the hidden pane differs.
    w.Pane(208).SetText(QStringLiteral("stale"));
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(w.Pane(207).Text(), changed);
    QVERIFY(w.Pane(207).isVisible());
}

void TestMainWindow::ScrollingIsSynchronised() {
    CTempTree tree;
    for (int i = 0; i < 300; ++i)
        tree.AddFile(QStringLiteral("file%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    Window w(tree.Path(), false);
    w.Open();
    QCOMPARE(w.Names().size(), 300);

    w.Pane(209).verticalScrollBar()->setValue(120);
    QCOMPARE(w.Pane(209).FirstVisibleLine(), 120);
    QCOMPARE(w.Pane(207).FirstVisibleLine(), 120);

    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.Pane(207).viewport(), &wheel);
    const int first = w.Pane(207).FirstVisibleLine();
    QVERIFY(first > 120);
    QCOMPARE(w.Pane(209).FirstVisibleLine(), first);

    // Switching justification shows the other pane at the same first line.
    QTest::mouseClick(w.dialog->Control(205), Qt::LeftButton);
    QTRY_COMPARE(w.Pane(208).FirstVisibleLine(), first);
    w.Pane(208).verticalScrollBar()->setValue(40);
    QCOMPARE(w.Pane(209).FirstVisibleLine(), 40);
}

void TestMainWindow::FocusTracking() {
    CTempTree tree;
    tree.AddFile(QStringLiteral("first.txt"));
    tree.AddFile(QStringLiteral("second.txt"));
    Window w(tree.Path(), false);
    CKestrandDlg& dialog = w.Open();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.MaskEdit()));
    QCOMPARE(dialog.lastFocusedNameControl, static_cast<QWidget*>(dialog.MaskEdit()));

    w.Pane(207).setFocus();
    QCOMPARE(dialog.lastFocusedNameControl, static_cast<QWidget*>(&w.Pane(207)));
    // The old-names pane and the buttons are not name controls.
    w.Pane(209).setFocus();
    dialog.Button(272)->setFocus();
    QCOMPARE(dialog.lastFocusedNameControl, static_cast<QWidget*>(&w.Pane(207)));

    // Back in the mask edit, the mask shows the first line of the active pane again.
    w.Pane(207).SetText(QStringLiteral("edited.txt\r\nsecond.txt"));
    dialog.MaskEdit()->setFocus();
    QCOMPARE(dialog.lastFocusedNameControl, static_cast<QWidget*>(dialog.MaskEdit()));
    QCOMPARE(dialog.MaskEdit()->text(), QStringLiteral("edited.txt"));

    QTest::mouseClick(dialog.Control(205), Qt::LeftButton);
    w.Pane(208).setFocus();
    QCOMPARE(dialog.lastFocusedNameControl, static_cast<QWidget*>(&w.Pane(208)));

    // Reset runs the mask edit's focus handling without moving the focus.
    dialog.Button(206)->click();
    QCOMPARE(dialog.lastFocusedNameControl, static_cast<QWidget*>(dialog.MaskEdit()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w.Pane(208)));
}

namespace {

enum class CloseWay { Button, AltQ, Escape, CloseBox, Enter };

// Closes the window the way a user does, from the mask edit.
void Close(Window& w, CloseWay way) {
    w.dialog->MaskEdit()->setFocus();
    switch (way) {
    case CloseWay::Button:
        QTest::mouseClick(w.dialog->Button(2), Qt::LeftButton);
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
        QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::YesNo), QStringList{CStringTable::Load(286)});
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
    for (int id : {207, 209}) {
        w.Pane(id).setFocus();
        QTest::keyClick(&w.Pane(id), Qt::Key_End);
        QTest::keyClick(&w.Pane(id), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
    }
    // The line break made the names unapplied; taken back, nothing is left to lose.
    QTest::keyClick(&w.Pane(207), Qt::Key_Backspace);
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
    CNamePane& pane = w.Pane(207);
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
        QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::YesNo), QStringList{CStringTable::Load(286)});
        QVERIFY(dialog.isVisible());
        QCOMPARE(pane.Text(), edited);
        w.prompts.Answer(CUserPrompts::Answer::Yes);
    }
    Close(w, way);
    QCOMPARE(w.prompts.asked.size(), size_t(asks ? 2 : 0));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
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
    QCOMPARE(w.Lines(209), w.Names());
    QCOMPARE(w.Lines(207), w.Names());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrand v1.1 :: ") + tree.Path());
    QVERIFY(dialog.Button(276)->isEnabled());
    QVERIFY(dialog.Button(266)->isEnabled());
    QVERIFY(w.prompts.asked.empty());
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
    QCOMPARE(w.Lines(209), QStringList{CStringTable::Load(280)});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrand v1.1"));
    QVERIFY(!dialog.Button(276)->isEnabled());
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
    const QList<QWidget*> targets{DropTarget(&w.Pane(207)), DropTarget(&w.Pane(209)), dialog.MaskEdit(),
                                  dialog.Control(200), &dialog};
    int next = 0;
    for (QWidget* target : targets) {
        Drop(target, {tree.Path(expected[next])});
        ++next;
    }
    Drop(DropTarget(&w.Pane(207)), {tree.Path(expected[next])});
    // Added in drop order; nothing typed into the panes or the mask.
    QCOMPARE(w.Names(), expected);
    QCOMPARE(w.Lines(209), expected);
    QCOMPARE(w.Lines(207), expected);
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

namespace {

// A window listing files dropped in this order, so the list order is known.
CKestrandDlg& OpenWithFiles(Window& w, CTempTree& tree, const QStringList& names) {
    QList<QUrl> urls;
    for (const QString& name : names) {
        tree.AddFile(name);
        urls << QUrl::fromLocalFile(tree.Path(name));
    }
    CKestrandDlg& dialog = w.Open();
    dialog.OnDropFiles(urls);
    return dialog;
}

// Puts the caret or selection where a user would with the keys: in the mask edit from column
// from to column to; in the active pane on a line, from column from to column to, or with
// to = -1 from there down to the next line.
void Select(Window& w, const QString& where, int line, int from, int to) {
    QWidget* target = w.dialog->MaskEdit();
    if (where == QLatin1String("pane")) {
        target = &static_cast<CNamePane&>(w.dialog->Model().ActivePane());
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

void TestMainWindow::TextColumnFromTheClipboard_data() {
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
        << lines("abcd|efgh|ijkl") << false << "pane" << 0 << 2 << -1 << abc << lines("abAcd|efBgh|ijCkl");
    QTest::newRow("a final line feed gives an empty last piece")
        << lines("abcd|efgh|ijkl|mnop") << false << "mask" << 0 << 1 << 3 << QStringLiteral("A\nB\n")
        << lines("aAd|eBh|il|mnop");
    QTest::newRow("carriage returns are dropped")
        << xyzw << false << "mask" << 0 << 0 << 0 << QStringLiteral("A\r\nB\r\nC\r") << lines("Ax|By|Cz|w");
    QTest::newRow("pieces beyond the last name are left over")
        << lines("x|y") << false << "mask" << 0 << 1 << 1 << abc << lines("xA|yB");
    QTest::newRow("any other character goes in as it is")
        << lines("x|y") << false << "mask" << 0 << 1 << 1 << QStringLiteral("\t/:\nä\u00A0")
        << lines("x\t/:|yä\u00A0");
    QTest::newRow("an empty clipboard changes nothing")
        << xyzw << false << "mask" << 0 << 0 << 0 << QString() << xyzw;
    QTest::newRow("a clipboard of carriage returns changes nothing")
        << xyzw << false << "mask" << 0 << 0 << 0 << QStringLiteral("\r\r") << xyzw;
}

void TestMainWindow::TextColumnFromTheClipboard() {
    QFETCH(QStringList, names);
    QFETCH(bool, right);
    QFETCH(QString, where);
    QFETCH(int, line);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, expected);
    CTempTree tree;
    Window w;
    CKestrandDlg& dialog = OpenWithFiles(w, tree, names);
    if (right)
        QTest::mouseClick(dialog.Control(205), Qt::LeftButton);
    Select(w, where, line, from, to);
    w.desktop.clipboard = clipboard;
    w.PressAlt('I');
    QCOMPARE(w.Lines(207), expected);
    QCOMPARE(w.Lines(208), expected);
    QCOMPARE(dialog.MaskEdit()->text(), expected.first());
    // Nothing but the new names changed.
    QCOMPARE(w.Names(), names);
    QCOMPARE(w.Lines(209), names);
    QVERIFY(w.prompts.asked.empty());
    QCOMPARE(w.prompts.errorSounds, 0);

    // An undo in the mask edit right after brings the names back.
    dialog.MaskEdit()->setFocus();
    QTest::keyClick(dialog.MaskEdit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Lines(right ? 208 : 207), names);
    QCOMPARE(dialog.MaskEdit()->text(), names.first());
}

void TestMainWindow::TextColumnNeverBreaksAName() {
    const QStringList names{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    for (const char16_t lineBreak : {u'\u2028', u'\u2029', u'\u0085', u'\uFDD0', u'\uFDD1'}) {
        CTempTree tree;
        Window w;
        CKestrandDlg& dialog = OpenWithFiles(w, tree, names);
        Select(w, QStringLiteral("mask"), 0, 0, 0);
        // The piece for the second name holds the break.
        w.desktop.clipboard = QStringLiteral("A\nB") + QChar(lineBreak) + QStringLiteral("C\nD");
        w.PressAlt('I');
        QCOMPARE(w.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{CStringTable::Load(1630).arg(2)});
        QCOMPARE(w.prompts.asked.size(), size_t(1));
        QCOMPARE(w.Lines(207), names);
        QCOMPARE(w.Lines(208), names);
        QCOMPARE(dialog.MaskEdit()->text(), names.first());

        // A piece that no name receives is never written.
        w.desktop.clipboard = QStringLiteral("A\nB\nC\nD") + QChar(lineBreak);
        w.PressAlt('I');
        QCOMPARE(w.Lines(207),
                 QStringList({QStringLiteral("Ax"), QStringLiteral("By"), QStringLiteral("Cz")}));
        QCOMPARE(w.prompts.asked.size(), size_t(1));
    }
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"

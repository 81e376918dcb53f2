/*
 * Plays a user working the preferences dialog from the keyboard and checks which values reach the
 * ProgramSettings passed in. CPreferencesDlg::Run blocks until the dialog closes, so each test
 * first hands WhileModal a list of steps and then calls Run; the steps act on the open dialog,
 * starting with Activate and ending with one that closes it. The helpers find the dialog afresh as
 * the active modal widget, so they work only inside such a step. Warnings end up in
 * CScriptedPrompts, where the tests read them.
 */
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"
#include "gui/settings/CPreferencesDlg.h"
#include "support/CScriptedPrompts.h"
#include "support/WhileModal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using Id = PreferencesControl;
// Flipped has to name the settings behind these same six boxes; a box added to one alone would
// make the stored and the expected values differ.
constexpr std::array kChecks{Id::BasicSimpleCleanupCheck, Id::PromptCheck,    Id::StartBrowserCheck,
                             Id::CleanListsCheck,         Id::WindowTopCheck, Id::GradientButtonsCheck};

// Null when no modal widget is active or it has another type; the helpers below use the result
// unchecked, so they must run while the dialog is up.
CTemplateDialog* Dialog() {
    return qobject_cast<CTemplateDialog*>(QApplication::activeModalWidget());
}
QLineEdit* Edit(Id id) {
    return Dialog()->Get<QLineEdit>(id);
}
QCheckBox* Check(Id id) {
    return Dialog()->Get<QCheckBox>(id);
}
void Type(Id id, const QString& text) {
    QLineEdit* edit = Edit(id);
    edit->setFocus();
    // Selecting and deleting first is what lets an empty text clear the field, since keyClicks
    // then sends no key at all.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
// Presses a button or ticks a check box from the keyboard, as a user tabbing to it does.
void Press(Id id) {
    QAbstractButton* button = Dialog()->Get<QAbstractButton>(id);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}
void Activate() {
    Dialog()->activateWindow();
    // Keyboard focus, and with it QApplication::focusWidget, exists only in an active window, so
    // the other steps wait for this one.
    QVERIFY(QTest::qWaitForWindowActive(Dialog()));
}
void ToggleAllChecks() {
    for (Id id : kChecks)
        Press(id);
}

// The settings with every check box's value flipped.
ProgramSettings Flipped(ProgramSettings settings) {
    for (bool* flag : {&settings.BasicSimpleCleanup, &settings.Prompt, &settings.StartBrowser,
                       &settings.CleanLists, &settings.WindowTop, &settings.GradientButtons})
        *flag = !*flag;
    return settings;
}

// Turns the settings into a list of strings so that one QCOMPARE covers them all and names the
// first index that differs. A value missing here is not compared, so a new setting in the dialog
// belongs here too.
QStringList Describe(const ProgramSettings& s) {
    return {QString::number(s.BasicSimpleCleanup), s.FilenameCleanups,
            QString::number(s.FolderDepth),        QString::number(s.Prompt),
            QString::number(s.StartBrowser),       QString::number(s.CleanLists),
            QString::number(s.WindowTop),          QString::number(s.GradientButtons)};
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void ShowsTheSettings();
    void OkayStoresEveryValue();
    void FolderDepth_data();
    void FolderDepth();
    void RefusedDepthKeepsTheOtherValues();
    void CancelStoresNothing();
    void EditsRefuseWhatTheyCannotHold();
};

void TestPreferences::ShowsTheSettings() {
    CScriptedPrompts prompts;
    // Flipped defaults show that the boxes follow the settings handed in, not a fixed starting
    // state that happens to match the defaults.
    ProgramSettings settings = Flipped(ProgramSettings());
    settings.FolderDepth = 7;
    WhileModal({Activate, [&] {
                    CTemplateDialog* dialog = Dialog();
                    QCOMPARE(dialog->windowTitle(), QStringLiteral("&Options"));
                    QVERIFY(!dialog->windowIcon().isNull());
                    QCOMPARE(Check(Id::BasicSimpleCleanupCheck)->text(),
                             QStringLiteral("Use Basic Simple Cleanup"));
                    QCOMPARE(Dialog()->Get<QPushButton>(Id::OkButton)->text(), QStringLiteral("Okay"));
                    QCOMPARE(Edit(Id::WordFilterEdit)->text(), settings.FilenameCleanups);
                    // A filter longer than its edit shows its first words.
                    QCOMPARE(Edit(Id::WordFilterEdit)->cursorPosition(), 0);
                    QCOMPARE(Edit(Id::FolderDepthEdit)->text(), QStringLiteral("7"));
                    QCOMPARE(Check(Id::BasicSimpleCleanupCheck)->isChecked(), settings.BasicSimpleCleanup);
                    QCOMPARE(Check(Id::PromptCheck)->isChecked(), settings.Prompt);
                    QCOMPARE(Check(Id::StartBrowserCheck)->isChecked(), settings.StartBrowser);
                    QCOMPARE(Check(Id::CleanListsCheck)->isChecked(), settings.CleanLists);
                    QCOMPARE(Check(Id::WindowTopCheck)->isChecked(), settings.WindowTop);
                    QCOMPARE(Check(Id::GradientButtonsCheck)->isChecked(), settings.GradientButtons);
                    QTest::keyClick(dialog, Qt::Key_Escape);
                }});
    QVERIFY(!CPreferencesDlg::Run(nullptr, settings, prompts));
}

void TestPreferences::OkayStoresEveryValue() {
    CScriptedPrompts prompts;
    ProgramSettings settings;
    // Return in the depth edit has to confirm like Okay, as no step here presses the button.
    WhileModal({Activate, ToggleAllChecks, [] { Type(Id::WordFilterEdit, QStringLiteral("  spam|eggs ")); },
                [] { Type(Id::FolderDepthEdit, QStringLiteral("3")); },
                [] { QTest::keyClick(Edit(Id::FolderDepthEdit), Qt::Key_Return); }});
    QVERIFY(CPreferencesDlg::Run(nullptr, settings, prompts));
    ProgramSettings expected = Flipped(ProgramSettings());
    // Taken as typed, blanks and all.
    expected.FilenameCleanups = QStringLiteral("  spam|eggs ");
    expected.FolderDepth = 3;
    QCOMPARE(Describe(settings), Describe(expected));
    QVERIFY(prompts.asked.empty());

    // An empty filter is stored as empty.
    WhileModal({Activate, [] { Type(Id::WordFilterEdit, QString()); }, [] { Press(Id::OkButton); }});
    QVERIFY(CPreferencesDlg::Run(nullptr, settings, prompts));
    QCOMPARE(settings.FilenameCleanups, QString());
}

void TestPreferences::FolderDepth_data() {
    QTest::addColumn<QString>("typed");
    // A value of -1 stands for a refusal, which no real depth from 0 to 255 can be mistaken for.
    QTest::addColumn<int>("stored");
    QTest::newRow("255 is the deepest") << "255" << 255;
    // Cut to one byte, 256 would become 0 and 1000 would become 232, so the range has to be
    // checked before the value is stored.
    QTest::newRow("256 is refused") << "256" << -1;
    QTest::newRow("1000 is refused") << "1000" << -1;
    QTest::newRow("empty is 0") << "" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("beyond 32 bits is refused") << "99999999999" << -1;
}

void TestPreferences::FolderDepth() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    CScriptedPrompts prompts;
    ProgramSettings settings;
    // No row stores 9, so finding it afterwards proves that a refused depth left the setting
    // alone.
    settings.FolderDepth = 9;
    std::vector<std::function<void()>> steps{Activate, [&] { Type(Id::FolderDepthEdit, typed); },
                                             [] { Press(Id::OkButton); }};
    // An accepted depth has already closed the dialog at Okay; only a refused one needs a further
    // step to look at the field and cancel.
    if (stored < 0)
        steps.push_back([&] {
            // Still open: the refused field has the focus, its text selected for typing over.
            QCOMPARE(QApplication::focusWidget(), Edit(Id::FolderDepthEdit));
            QCOMPARE(Edit(Id::FolderDepthEdit)->selectedText(), typed);
            Press(Id::CancelButton);
        });
    WhileModal(steps);
    const bool confirmed = CPreferencesDlg::Run(nullptr, settings, prompts);
    QCOMPARE(confirmed, stored >= 0);
    QCOMPARE(int(settings.FolderDepth), stored >= 0 ? stored : 9);
    const QStringList warnings = prompts.Texts(CScriptedPrompts::Kind::Warning);
    if (stored >= 0) {
        QVERIFY(warnings.isEmpty());
    } else {
        QCOMPARE(warnings, QStringList{QStringLiteral("The entered folder depth value is too hight.\n"
                                                      "Enter a value between 0 and 255.")});
        QCOMPARE(warnings.front(), CStringTable::Load(StringId::FolderDepthOutOfRange));
    }
}

void TestPreferences::RefusedDepthKeepsTheOtherValues() {
    CScriptedPrompts prompts;
    ProgramSettings settings;
    WhileModal({Activate, ToggleAllChecks, [] { Type(Id::WordFilterEdit, QStringLiteral("x|y")); },
                [] { Type(Id::FolderDepthEdit, QStringLiteral("300")); }, [] { Press(Id::OkButton); },
                [] { QTest::keyClick(Dialog(), Qt::Key_Escape); }});
    // Okay stores the boxes and the filter before it refuses 300, and the Escape that follows does
    // not take them back; the result is still false, and the depth keeps its default.
    QVERIFY(!CPreferencesDlg::Run(nullptr, settings, prompts));
    ProgramSettings expected = Flipped(ProgramSettings());
    expected.FilenameCleanups = QStringLiteral("x|y");
    QCOMPARE(Describe(settings), Describe(expected));
    QCOMPARE(prompts.asked.size(), size_t(1));
}

void TestPreferences::CancelStoresNothing() {
    CScriptedPrompts prompts;
    ProgramSettings settings;
    WhileModal({Activate, ToggleAllChecks, [] { Type(Id::FolderDepthEdit, QStringLiteral("4")); },
                [] { Press(Id::CancelButton); }});
    QVERIFY(!CPreferencesDlg::Run(nullptr, settings, prompts));
    // Okay is never pressed here, so unlike after a refused depth not even the boxes are stored.
    QCOMPARE(Describe(settings), Describe(ProgramSettings()));
}

void TestPreferences::EditsRefuseWhatTheyCannotHold() {
    CScriptedPrompts prompts;
    ProgramSettings settings;
    const auto paste = [](Id id, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Edit(id)->setFocus();
        Edit(id)->selectAll();
        QTest::keyClick(Edit(id), Qt::Key_V, Qt::ControlModifier);
    };
    // Typing is filtered key by key, so 1a-2 3 leaves 123. A paste is taken or refused whole: both
    // texts with a line break leave the default filter untouched, where dropping only the break
    // would have given a|bc or a|b.
    WhileModal({Activate, [] { Type(Id::FolderDepthEdit, QStringLiteral("1a-2 3")); },
                [] { QCOMPARE(Edit(Id::FolderDepthEdit)->text(), QStringLiteral("123")); },
                [&] { paste(Id::FolderDepthEdit, QStringLiteral("x5")); },
                [&] { paste(Id::FolderDepthEdit, QStringLiteral("45")); },
                [] { QCOMPARE(Edit(Id::FolderDepthEdit)->text(), QStringLiteral("45")); },
                [&] { paste(Id::WordFilterEdit, QStringLiteral("a|b\nc")); },
                [&] { paste(Id::WordFilterEdit, QStringLiteral("a\r|b")); },
                [] { QCOMPARE(Edit(Id::WordFilterEdit)->text(), ProgramSettings().FilenameCleanups); },
                [&] { paste(Id::WordFilterEdit, QStringLiteral("a|b")); }, [] { Press(Id::OkButton); }});
    QVERIFY(CPreferencesDlg::Run(nullptr, settings, prompts));
    QCOMPARE(settings.FolderDepth, uint8_t(45));
    QCOMPARE(settings.FilenameCleanups, QStringLiteral("a|b"));
}

QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"

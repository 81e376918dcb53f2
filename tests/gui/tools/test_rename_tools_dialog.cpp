/*
 * Drives the rename tools dialog with keys and clicks and checks what it shows, which input it
 * refuses, and which RenameToolRequest or settings it leaves behind. Each test passes Drive a
 * function; Drive opens the dialog, waits until its window is active, wraps it in a User for that
 * function and returns the result of CRenameToolsDlg::Run, which is empty after a cancel. Inside,
 * a test chooses a tool before a mode, since the mode list depends on the tool, then types and
 * closes the dialog. The _data slots supply the rows for the slot of the same name.
 */
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"
#include "gui/tools/CRenameToolsDlg.h"
#include "support/CScriptedPrompts.h"
#include "support/UserInput.h"
#include "support/WhileModal.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

// Test columns travel in a QVariant, so the request type has to be registered with Qt; the macro
// must stand outside any namespace and before its use in addColumn and QFETCH.
Q_DECLARE_METATYPE(RenameToolRequest)

namespace {

using Id = RenameToolsControl;
// What the user types, field by field.
using TypedFields = QList<std::pair<int, QString>>;

// The dialog as a user meets it: found among the windows, driven by keys and clicks.
class User {
public:
    explicit User(CRenameToolsDlg& dialog) : dialog(dialog) {}

    QLineEdit* Edit(Id id) const { return dialog.Get<QLineEdit>(id); }
    QComboBox* List(Id id) const { return dialog.Get<QComboBox>(id); }
    QString Label(Id group) const { return dialog.Get<QGroupBox>(group)->title(); }
    bool Enabled(Id id) const { return dialog.Control(id)->isEnabled(); }
    bool Checked(Id id) const { return dialog.Get<QRadioButton>(id)->isChecked(); }
    bool Shown(Id id) const { return dialog.Control(id)->isVisible(); }

    // The leading :: is needed because the member function hides the free function of the same
    // name.
    void Choose(Id list, int item) const { ::Choose(List(list), item); }
    // The tool has to be picked first: before that the mode list holds a single entry. Item 0 of
    // the mode list is the state with no mode chosen.
    void Choose(RenameTool tool, int mode) const {
        Choose(Id::ToolList, int(tool));
        Choose(Id::ModeList, mode);
    }
    void Type(Id id, const QString& text) const { TypeOver(Edit(id), text); }
    // Works for radio buttons too. A click on a disabled one changes nothing, which the refusal
    // test below relies on in the modes without a choice of end.
    void Click(Id id) const { QTest::mouseClick(dialog.Get<QAbstractButton>(id), Qt::LeftButton); }
    // Keys go to the widget that has the focus, so what was clicked or typed into before decides
    // who receives them.
    void Press(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }
    bool IsOpen() const { return dialog.isVisible(); }

private:
    CRenameToolsDlg& dialog;
};

// Opens the dialog as the Rename tools command does and lets the user act on it; the user
// closes it (a test that leaves it open fails).
std::optional<RenameToolRequest> Drive(ProgramSettings& settings, CScriptedPrompts& prompts,
                                       const std::function<void(const User&)>& act) {
    // Queued before Run is called, because Run does not return until the dialog is closed.
    WhileModal({[&] {
        auto* dialog = qobject_cast<CRenameToolsDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->activateWindow();
        // Without an active window QApplication::focusWidget would be null and Press would have no
        // receiver.
        QVERIFY(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
        const User user(*dialog);
        act(user);
        // A failed check inside act returns only from act and would leave the dialog up with Run
        // still waiting; closing it here lets the test end with a failure.
        if (user.IsOpen()) {
            dialog->done(QDialog::Rejected);
            QFAIL("the dialog was left open");
        }
    }});
    return CRenameToolsDlg::Run(nullptr, settings, prompts);
}

} // namespace

class TestRenameToolsDialog : public QObject {
    Q_OBJECT
private slots:
    void opensWithOnlyTheToolListUsable() {
        ProgramSettings settings;
        settings.AddBegin = false;
        // The field shows the value as an unsigned 32-bit number: 4294967296 - 5 is 4294967291,
        // the text expected below.
        settings.EnumStart = -5;
        settings.EnumLength = 3;
        settings.EnumFileMask = QStringLiteral("%n_%o");
        settings.EndNew = QStringLiteral("png");
        CScriptedPrompts prompts;
        const auto request = Drive(settings, prompts, [](const User& u) {
            QStringList tools;
            for (int i = 0; i < u.List(Id::ToolList)->count(); ++i) {
                tools << u.List(Id::ToolList)->itemText(i);
                QCOMPARE(u.List(Id::ToolList)->itemData(i).toInt(), i);
            }
            QCOMPARE(tools, QStringList({"Choose a rename tool", "Capitalization", "Enumeration",
                                         "File endings", "File name manipulations"}));
            QCOMPARE(u.List(Id::ModeList)->count(), 1);
            QCOMPARE(u.List(Id::ModeList)->currentText(), CStringTable::Load(303));
            for (Id id : {Id::ModeList, Id::OkButton, Id::AddAtBeginningRadio, Id::AddAtEndRadio,
                          Id::StartNumberEdit, Id::MinimumLengthEdit, Id::MaskOrTextEdit})
                QVERIFY2(!u.Enabled(id), qPrintable(QString::number(int(id))));
            QVERIFY(u.Enabled(Id::ToolList));
            // The letters edit stands in for the start number and the new ending for the minimum
            // length; only one of each pair is shown at a time.
            QVERIFY(u.Shown(Id::StartNumberEdit) && !u.Shown(Id::LettersEdit));
            QVERIFY(u.Shown(Id::MinimumLengthEdit) && !u.Shown(Id::NewEndingEdit));
            QVERIFY(!u.Checked(Id::AddAtBeginningRadio) && u.Checked(Id::AddAtEndRadio));
            QCOMPARE(u.Edit(Id::StartNumberEdit)->text(), QStringLiteral("4294967291"));
            QCOMPARE(u.Edit(Id::MinimumLengthEdit)->text(), QStringLiteral("3"));
            QCOMPARE(u.Edit(Id::NewEndingEdit)->text(), QStringLiteral("png"));
            QCOMPARE(u.Edit(Id::MaskOrTextEdit)->text(), QStringLiteral("%n_%o"));
            QCOMPARE(u.Label(Id::FirstGroup), CStringTable::Load(319));
            QCOMPARE(u.Label(Id::SecondGroup), CStringTable::Load(329));
            QCOMPARE(u.Label(Id::ThirdGroup), CStringTable::Load(320));
            // Okay cannot be pressed before a mode is chosen, not even with Enter.
            u.Press(Qt::Key_Return);
            QVERIFY(u.IsOpen());
            // A tool with its mode still at item 0 is not enough to enable Okay.
            u.Choose(RenameTool::Capitalization, 0);
            QVERIFY(!u.Enabled(Id::OkButton));
            u.Press(Qt::Key_Return);
            QVERIFY(u.IsOpen());
            u.Press(Qt::Key_Escape);
        });
        QVERIFY(!request);
        QVERIFY(prompts.asked.empty());
    }

    // What each tool and mode leaves usable, shown and labelled, from a freshly opened dialog.
    void fieldsFollowToolAndMode_data() {
        // The lists hold control numbers, which the test looks up by int(id); labels holds the
        // string ids of the three group titles in order.
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QList<int>>("labels");
        using T = RenameTool;
        const auto row = [](const char* tag, T tool, int mode, QList<int> enabled, QList<int> shown,
                            QList<int> labels) {
            QTest::newRow(tag) << int(tool) << mode << enabled << shown << labels;
        };
        // One pair of visible edits for each layout: start number and length, letters and length,
        // old and new ending. The letters edit doubles as the one for the old ending, hence 340 in
        // two of them.
        const QList<int> numbers{314, 328}, letters{340, 328}, endings{340, 341};
        row("capitalization", T::Capitalization, 4, {1}, numbers, {319, 329, 320});
        row("enumeration, no mode yet", T::Enumeration, 0, {}, numbers, {319, 329, 320});
        row("numbers", T::Enumeration, 1, {1, 311, 312, 314, 328}, numbers, {319, 329, 320});
        // A mask itself says where the number goes, so the mask modes drop the two radio buttons,
        // 311 and 312, and enable the mask field, 316.
        row("numbers by mask", T::Enumeration, 2, {1, 314, 328, 316}, numbers, {319, 329, 320});
        // Letters instead of numbers swap 314 for 340 and the first title from 319 to 357; the
        // length stays visible but is not usable.
        row("letters", T::Enumeration, 3, {1, 311, 312, 340}, letters, {357, 329, 320});
        row("letters by mask", T::Enumeration, 4, {1, 340, 316}, letters, {357, 329, 320});
        row("add an ending", T::FileEndings, 1, {1, 341}, endings, {338, 339, 320});
        row("remove an ending", T::FileEndings, 2, {1, 340}, endings, {338, 339, 320});
        row("remove all endings", T::FileEndings, 3, {1}, endings, {338, 339, 320});
        row("replace all endings", T::FileEndings, 4, {1, 341}, endings, {338, 339, 320});
        row("replace an ending", T::FileEndings, 5, {1, 340, 341}, endings, {338, 339, 320});
        // Both modes use the same edit, 316, first for a text and then for a mask, so the third
        // title changes with the mode.
        row("prefix", T::Manipulation, 1, {1, 316}, numbers, {319, 329, 349});
        row("manipulation by mask", T::Manipulation, 3, {1, 316}, numbers, {319, 329, 350});
    }
    void fieldsFollowToolAndMode() {
        QFETCH(int, tool);
        QFETCH(int, mode);
        QFETCH(QList<int>, enabled);
        QFETCH(QList<int>, shown);
        QFETCH(QList<int>, labels);
        ProgramSettings settings;
        CScriptedPrompts prompts;
        Drive(settings, prompts, [&](const User& u) {
            u.Choose(RenameTool(tool), mode);
            QVERIFY(u.Enabled(Id::ModeList));
            // Comparing both answers for equality also catches a control that is enabled though
            // its row does not list it.
            for (Id id : {Id::OkButton, Id::AddAtBeginningRadio, Id::AddAtEndRadio, Id::StartNumberEdit,
                          Id::LettersEdit, Id::MinimumLengthEdit, Id::NewEndingEdit, Id::MaskOrTextEdit})
                QVERIFY2(u.Enabled(id) == enabled.contains(int(id)), qPrintable(QString::number(int(id))));
            for (Id id : {Id::StartNumberEdit, Id::LettersEdit, Id::MinimumLengthEdit, Id::NewEndingEdit})
                QVERIFY2(u.Shown(id) == shown.contains(int(id)), qPrintable(QString::number(int(id))));
            QCOMPARE(u.Label(Id::FirstGroup), CStringTable::Load(labels[0]));
            QCOMPARE(u.Label(Id::SecondGroup), CStringTable::Load(labels[1]));
            QCOMPARE(u.Label(Id::ThirdGroup), CStringTable::Load(labels[2]));
            u.Press(Qt::Key_Escape);
        });
    }

    void fieldsAreFilledFromTheSettings() {
        // Every setting given here gets a text of its own, so a field filled from the wrong one is
        // noticed.
        ProgramSettings settings;
        settings.StartLetter = QStringLiteral("Q");
        settings.EnumFileMask = QStringLiteral("%o-%n");
        settings.EndOld = QStringLiteral("jpg");
        settings.ManiAdd = QStringLiteral("new_");
        settings.ManiFileMask = QStringLiteral("x%o");
        CScriptedPrompts prompts;
        Drive(settings, prompts, [&](const User& u) {
            u.Choose(RenameTool::Enumeration, 3);
            QCOMPARE(u.Edit(Id::LettersEdit)->text(), QStringLiteral("Q"));
            QCOMPARE(u.Edit(Id::MaskOrTextEdit)->text(), QStringLiteral("%o-%n"));
            u.Type(Id::LettersEdit, QStringLiteral("typed"));
            // A tool change fills the shared letters field again: what was typed is gone.
            u.Choose(RenameTool::FileEndings, 2);
            QCOMPARE(u.Edit(Id::LettersEdit)->text(), QStringLiteral("jpg"));
            // The first mode hides the letters edit, yet it is filled again from the settings: Q
            // returns, not the text typed earlier.
            u.Choose(RenameTool::Enumeration, 1);
            QCOMPARE(u.Edit(Id::LettersEdit)->text(), QStringLiteral("Q"));
            // The number fields are filled once, when the dialog opens, and keep what is typed.
            u.Type(Id::StartNumberEdit, QStringLiteral("42"));
            u.Choose(RenameTool::Manipulation, 1);
            QCOMPARE(u.Edit(Id::MaskOrTextEdit)->text(), QStringLiteral("new_"));
            // For the manipulations every mode change fills the field again.
            u.Type(Id::MaskOrTextEdit, QStringLiteral("typed"));
            u.Choose(Id::ModeList, 3);
            QCOMPARE(u.Edit(Id::MaskOrTextEdit)->text(), QStringLiteral("x%o"));
            u.Choose(Id::ModeList, 2);
            QCOMPARE(u.Edit(Id::MaskOrTextEdit)->text(), QStringLiteral("new_"));
            u.Choose(RenameTool::Enumeration, 1);
            QCOMPARE(u.Edit(Id::StartNumberEdit)->text(), QStringLiteral("42"));
            u.Press(Qt::Key_Escape);
        });
        // Cancel stores nothing.
        QCOMPARE(settings.EnumStart, ProgramSettings().EnumStart);
        QCOMPARE(settings.StartLetter, QStringLiteral("Q"));
    }

    // Every refusal of Okay, each where its check comes: one warning, the field ready to be
    // typed over, the dialog still open, and what passed before it already stored.
    void okayRefusesAFieldAndKeepsWhatPassed_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("mode");
        // The field column is used twice: text is typed into it, and it must hold the focus after
        // the refusal. Apart from the start number, the other fields keep what the settings filled
        // in.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        using T = RenameTool;
        // 0 and 11 lie just outside the accepted lengths; the request test below has 10 pass.
        QTest::newRow("length 0") << int(T::Enumeration) << 1 << int(Id::MinimumLengthEdit) << "0"
                                  << StringId::NumberLengthOutOfRange;
        QTest::newRow("length 11") << int(T::Enumeration) << 2 << int(Id::MinimumLengthEdit) << "11"
                                   << StringId::NumberLengthOutOfRange;
        QTest::newRow("a digit among the letters")
            << int(T::Enumeration) << 3 << int(Id::LettersEdit) << "A1" << StringId::StartLettersNotLetters;
        // U+00E4 is a letter to Unicode but lies outside A to Z and a to z, so a general test for
        // letters would let it pass.
        QTest::newRow("a letter beyond z") << int(T::Enumeration) << 4 << int(Id::LettersEdit)
                                           << QStringLiteral("\u00e4") << StringId::StartLettersNotLetters;
        QTest::newRow("capital N is no code") << int(T::Enumeration) << 2 << int(Id::MaskOrTextEdit) << "%N"
                                              << StringId::EnumerationMaskWithoutNumber;
        // One full stop is taken off an ending, so a lone one leaves nothing and counts as
        // missing.
        QTest::newRow("a full stop alone")
            << int(T::FileEndings) << 5 << int(Id::LettersEdit) << "." << StringId::OldEndingMissing;
        QTest::newRow("no new ending")
            << int(T::FileEndings) << 1 << int(Id::NewEndingEdit) << "" << StringId::NewEndingMissing;
        QTest::newRow("mask without %o") << int(T::Manipulation) << 3 << int(Id::MaskOrTextEdit) << "x"
                                         << StringId::ManipulationMaskWithoutName;
        QTest::newRow("nothing to add")
            << int(T::Manipulation) << 2 << int(Id::MaskOrTextEdit) << "" << StringId::TextToAddMissing;
    }
    void okayRefusesAFieldAndKeepsWhatPassed() {
        QFETCH(int, tool);
        QFETCH(int, mode);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, message);
        ProgramSettings settings;
        // True at the start, so that a stored choice of the end shows as a change to false.
        settings.AddBegin = true;
        CScriptedPrompts prompts;
        const auto request = Drive(settings, prompts, [&](const User& u) {
            u.Choose(RenameTool(tool), mode);
            u.Click(Id::AddAtEndRadio);
            u.Type(Id::StartNumberEdit, QStringLiteral("77"));
            u.Type(Id(field), text);
            u.Click(Id::OkButton);
            QVERIFY(u.IsOpen());
            QCOMPARE(prompts.Texts(CScriptedPrompts::Kind::Warning),
                     QStringList{CStringTable::Load(message)});
            QCOMPARE(QApplication::focusWidget(), u.Edit(Id(field)));
            QCOMPARE(u.Edit(Id(field))->selectedText(), text);
            u.Click(Id::CancelButton);
        });
        QVERIFY(!request);
        QCOMPARE(prompts.asked.size(), size_t(1));
        // An enumeration stores where to add (the end, where its mode lets the user choose) and,
        // in the number modes, the start number before it checks the length; the Cancel that
        // follows takes nothing back.
        const bool enumeration = RenameTool(tool) == RenameTool::Enumeration;
        // Length 11 in mode 2 leaves AddBegin true and EnumStart 77; the digit among the letters
        // in mode 3 leaves AddBegin false and EnumStart 0; a refused file ending changes neither.
        QCOMPARE(settings.AddBegin, !(enumeration && (mode == 1 || mode == 3)));
        QCOMPARE(settings.EnumStart, enumeration && mode <= 2 ? 77 : 0);
    }

    void okayHandsBackTheRequest_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("mode");
        QTest::addColumn<TypedFields>("typed");
        QTest::addColumn<RenameToolRequest>("expected");
        using T = RenameTool;
        // Starts from a default request and sets only what the mode reads, so the test also proves
        // that the other members stay at their defaults.
        const auto request = [](T tool, int mode, const std::function<void(RenameToolRequest&)>& set) {
            RenameToolRequest r;
            r.tool = tool;
            r.mode = mode;
            set(r);
            return r;
        };
        // Leading zeros do not make the number octal: 010 is 10, not 8. The letters edit is
        // disabled in this mode, so the test skips its entry.
        QTest::newRow("010 is a length of 10")
            << int(T::Enumeration) << 1 << TypedFields{{314, "7"}, {328, "010"}, {340, "not read"}}
            << request(T::Enumeration, 1, [](RenameToolRequest& r) {
                   r.startNumber = 7;
                   r.minimumLength = 10;
               });
        QTest::newRow("no start letters are A")
            << int(T::Enumeration) << 4 << TypedFields{{340, ""}, {316, "%n %o"}, {328, "x"}}
            << request(T::Enumeration, 4, [](RenameToolRequest& r) {
                   r.startLetters = QStringLiteral("A");
                   r.mask = QStringLiteral("%n %o");
               });
        // Just one stop is dropped: ..txt becomes .txt and .png becomes png.
        QTest::newRow("one full stop comes off each ending")
            << int(T::FileEndings) << 5 << TypedFields{{340, "..txt"}, {341, ".png"}}
            << request(T::FileEndings, 5, [](RenameToolRequest& r) {
                   r.oldEnding = QStringLiteral(".txt");
                   r.newEnding = QStringLiteral("png");
               });
        QTest::newRow("suffix") << int(T::Manipulation) << 2 << TypedFields{{316, "_v2"}}
                                << request(T::Manipulation, 2,
                                           [](RenameToolRequest& r) { r.textToAdd = QStringLiteral("_v2"); });
        QTest::newRow("capitalization reads nothing")
            << int(T::Capitalization) << 6 << TypedFields{}
            << request(T::Capitalization, 6, [](RenameToolRequest&) {});
    }
    void okayHandsBackTheRequest() {
        QFETCH(int, tool);
        QFETCH(int, mode);
        QFETCH(TypedFields, typed);
        QFETCH(RenameToolRequest, expected);
        ProgramSettings settings;
        // An invalid start letter sits in the unused letters edit, so the number row also proves
        // that Okay ignores a field its mode does not read.
        settings.StartLetter = QStringLiteral("1!");
        CScriptedPrompts prompts;
        const auto request = Drive(settings, prompts, [&](const User& u) {
            u.Choose(RenameTool(tool), mode);
            for (const auto& [field, text] : typed)
                if (u.Enabled(Id(field)))
                    u.Type(Id(field), text);
            // Enter in the last field is the Okay button's.
            u.Press(Qt::Key_Return);
        });
        QVERIFY(request);
        QCOMPARE(request->tool, expected.tool);
        QCOMPARE(request->mode, expected.mode);
        QCOMPARE(request->startNumber, expected.startNumber);
        QCOMPARE(request->minimumLength, expected.minimumLength);
        QCOMPARE(request->startLetters, expected.startLetters);
        QCOMPARE(request->mask, expected.mask);
        QCOMPARE(request->textToAdd, expected.textToAdd);
        QCOMPARE(request->oldEnding, expected.oldEnding);
        QCOMPARE(request->newEnding, expected.newEnding);
        QVERIFY(prompts.asked.empty());
    }

    void digitFieldsTakeDigitsAlone() {
        ProgramSettings settings;
        CScriptedPrompts prompts;
        Drive(settings, prompts, [&](const User& u) {
            u.Choose(RenameTool::Enumeration, 1);
            for (Id id : {Id::StartNumberEdit, Id::MinimumLengthEdit}) {
                // Typing drops the unwanted keys one by one, leaving 12. The paste of 3x is
                // refused whole, while 34 goes in at the cursor behind the 12 and gives 1234.
                u.Type(id, QStringLiteral("1a-2 "));
                QCOMPARE(u.Edit(id)->text(), QStringLiteral("12"));
                QApplication::clipboard()->setText(QStringLiteral("3x"));
                QTest::keyClick(u.Edit(id), Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(u.Edit(id)->text(), QStringLiteral("12"));
                QApplication::clipboard()->setText(QStringLiteral("34"));
                QTest::keyClick(u.Edit(id), Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(u.Edit(id)->text(), QStringLiteral("1234"));
            }
            u.Press(Qt::Key_Escape);
        });
    }

    // A line break must never reach a name from these fields: typed or pasted, it is refused.
    void textFieldsRefuseLineBreaks() {
        ProgramSettings settings;
        CScriptedPrompts prompts;
        Drive(settings, prompts, [&](const User& u) {
            u.Choose(RenameTool::FileEndings, 5);
            for (Id id : {Id::LettersEdit, Id::NewEndingEdit, Id::MaskOrTextEdit}) {
                // The mask field is disabled for this tool, and a disabled edit would ignore the
                // input and pass for the wrong reason.
                u.Edit(id)->setEnabled(true);
                // Besides carriage return and line feed these are next line, line separator,
                // paragraph separator and two Unicode noncharacters.
                for (char16_t c : {u'\r', u'\n', char16_t(0x85), char16_t(0x2028), char16_t(0x2029),
                                   char16_t(0xFDD0), char16_t(0xFDD1)}) {
                    u.Type(id, QStringLiteral("ab"));
                    // Key_unknown carries the character as plain text; a real Return key would
                    // also press Okay and close or refuse the dialog.
                    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
                    QApplication::sendEvent(u.Edit(id), &typed);
                    QApplication::clipboard()->setText(QStringLiteral("x") + QChar(c) + QStringLiteral("y"));
                    QTest::keyClick(u.Edit(id), Qt::Key_V, Qt::ControlModifier);
                    // Neither the x nor the y may arrive: a paste with one such character is
                    // refused as a whole.
                    QCOMPARE(u.Edit(id)->text(), QStringLiteral("ab"));
                }
            }
            u.Press(Qt::Key_Escape);
        });
    }
};

QTEST_MAIN(TestRenameToolsDialog)
#include "test_rename_tools_dialog.moc"

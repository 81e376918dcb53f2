#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/tools/RenameToolChecks.h"
#include "gui/app/AboutControls.h"
#include "gui/app/MainWindowControls.h"
#include "gui/cleanup/SimpleCleanupControls.h"
#include "gui/platform/COkayChecks.h"
#include "gui/platform/CTemplateDialog.h"
#include "gui/settings/PreferencesControls.h"
#include "gui/tools/RenameToolsControls.h"
#include "support/CScriptedPrompts.h"
#include "support/WhileModal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {

template <class Id, size_t N> QList<int> Ids(const std::array<Id, N>& controls) {
    QList<int> ids;
    for (Id id : controls)
        ids << static_cast<int>(id);
    return ids;
}

// A dialog on one template (Rename Tools unless told) that records which handler ran; a handler may keep the
// dialog open, as a refused Okay or a declined close would.
class CRecordingDlg : public CTemplateDialog {
public:
    explicit CRecordingDlg(int templateId = 298) : CTemplateDialog(templateId) {}
    QStringList calls;
    bool stayOpen = false;

protected:
    void OnOK() override {
        calls << QStringLiteral("ok");
        if (!stayOpen)
            CTemplateDialog::OnOK();
    }
    void OnCancel() override {
        calls << QStringLiteral("cancel");
        if (!stayOpen)
            CTemplateDialog::OnCancel();
    }
};

// A dialog written the way the program's dialogs are: one static entry point that shows it
// modally and hands back what the user confirmed; the Okay handler is a sequence of checks.
struct NumberChoice {
    int32_t start = 0;
    int32_t length = 0;
};

class CNumberDlg : public CTemplateDialog {
public:
    static std::optional<NumberChoice> Run(CUserPrompts& prompts, int32_t& storedStart) {
        CNumberDlg dialog(prompts, storedStart);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice;
    }

private:
    CNumberDlg(CUserPrompts& prompts, int32_t& storedStart)
        : CTemplateDialog(298), prompts(prompts), storedStart(storedStart) {}

    void OnOK() override {
        auto* start = Get<QLineEdit>(RenameToolsControl::StartNumberEdit);
        auto* length = Get<QLineEdit>(RenameToolsControl::MinimumLengthEdit);
        COkayChecks checks(prompts);
        checks.Store(CheckStartNumber(start->text()), start, choice.start, storedStart);
        checks.Store(CheckMinimumLength(length->text()), length, choice.length);
        if (checks.Passed())
            CTemplateDialog::OnOK();
    }

    CUserPrompts& prompts;
    int32_t& storedStart;
    NumberChoice choice;
};

QLineEdit* Edit(RenameToolsControl id) {
    auto* dialog = qobject_cast<CTemplateDialog*>(QApplication::activeModalWidget());
    return dialog ? dialog->Get<QLineEdit>(id) : nullptr;
}

} // namespace

class TestTemplateDialog : public QObject {
    Q_OBJECT
private slots:
    void ControlEnumerationsMatchTheTemplates_data();
    void ControlEnumerationsMatchTheTemplates();
    void TextsAndTheDefaultButtonComeFromTheTemplate();
    void KeysAndButtonsReachTheHandlers();
    void OkayChecksStoreUntilTheFirstRefusal();
};

void TestTemplateDialog::ControlEnumerationsMatchTheTemplates_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QList<int>>("enumerated");
    QTest::newRow("main window") << 102 << Ids(kMainWindowControls);
    QTest::newRow("simple cleanup") << 224 << Ids(kSimpleCleanupControls);
    QTest::newRow("preferences") << 285 << Ids(kPreferencesControls);
    QTest::newRow("rename tools") << 298 << Ids(kRenameToolsControls);
    QTest::newRow("about") << 365 << Ids(kAboutControls);
}

void TestTemplateDialog::ControlEnumerationsMatchTheTemplates() {
    QFETCH(int, templateId);
    QFETCH(QList<int>, enumerated);
    QList<int> inTemplate;
    for (const CDialogTemplate::Control& control : CDialogTemplate::Load(templateId).controls)
        inTemplate << control.id;
    // Same identifiers, each once, in template order.
    QCOMPARE(enumerated, inTemplate);
    QCOMPARE(QSet<int>(enumerated.begin(), enumerated.end()).size(), enumerated.size());
}

void TestTemplateDialog::TextsAndTheDefaultButtonComeFromTheTemplate() {
    CRecordingDlg dialog;
    QCOMPARE(dialog.windowTitle(), CStringTable::Load(297));
    QCOMPARE(dialog.Get<QPushButton>(RenameToolsControl::OkButton)->text(), CStringTable::Load(284));
    QCOMPARE(dialog.Get<QPushButton>(RenameToolsControl::CancelButton)->text(),
             CStringTable::Load(StringId::Cancel));
    QVERIFY(!dialog.Get<QPushButton>(RenameToolsControl::StartNumberEdit));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    for (QPushButton* button : buttons) {
        const bool ok = button == dialog.Get<QPushButton>(RenameToolsControl::OkButton);
        QCOMPARE(button->isDefault(), ok);
        QCOMPARE(button->autoDefault(), ok);
    }
}

void TestTemplateDialog::KeysAndButtonsReachTheHandlers() {
    const auto open = [](CRecordingDlg& dialog) {
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    };
    {
        CRecordingDlg dialog;
        dialog.stayOpen = true;
        open(dialog);
        auto* edit = dialog.Get<QLineEdit>(RenameToolsControl::MaskOrTextEdit);
        auto* radio = dialog.Control(RenameToolsControl::AddAtEndRadio);
        auto* ok = dialog.Get<QPushButton>(RenameToolsControl::OkButton);
        auto* cancel = dialog.Get<QPushButton>(RenameToolsControl::CancelButton);
        const auto press = [](QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            control->setFocus();
            QVERIFY(control->hasFocus());
            QTest::keyClick(control, key, modifiers);
        };
        // Enter where the focused control has no use for it is the default button's; on a
        // focused button, Enter, keypad Enter and the space bar press that button.
        press(edit, Qt::Key_Return);
        press(radio, Qt::Key_Enter, Qt::KeypadModifier);
        press(cancel, Qt::Key_Return);
        press(cancel, Qt::Key_Enter, Qt::KeypadModifier);
        press(cancel, Qt::Key_Space);
        press(ok, Qt::Key_Return);
        press(edit, Qt::Key_Return);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.calls, QStringList({"ok", "ok", "cancel", "cancel", "cancel", "ok", "ok", "ok"}));
        // Having had the focus, Cancel is still no default: the template's default is the only one.
        QVERIFY(ok->isDefault());
        QVERIFY(!cancel->isDefault());
        QVERIFY(!cancel->autoDefault());
        // Escape, the close box and the Cancel button; a handler that keeps the dialog open
        // keeps it open.
        dialog.calls.clear();
        QTest::keyClick(edit, Qt::Key_Escape);
        dialog.close();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(dialog.calls, QStringList({"cancel", "cancel", "cancel"}));
        QVERIFY(dialog.isVisible());
    }
    {
        // A button of the dialog's own, neither Okay nor Cancel, takes Enter as well.
        CRecordingDlg dialog(224);
        dialog.stayOpen = true;
        open(dialog);
        auto* add = dialog.Get<QPushButton>(SimpleCleanupControl::AddPairButton);
        QSignalSpy clicks(add, &QPushButton::clicked);
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(dialog.calls.isEmpty());
        QVERIFY(!add->isDefault());
    }
    {
        CRecordingDlg dialog;
        open(dialog);
        QTest::keyClick(dialog.Get<QLineEdit>(RenameToolsControl::MaskOrTextEdit), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    {
        CRecordingDlg dialog;
        open(dialog);
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.calls, QStringList{"cancel"});
    }
}

void TestTemplateDialog::OkayChecksStoreUntilTheFirstRefusal() {
    CScriptedPrompts prompts;
    int32_t storedStart = 0;
    const auto type = [](RenameToolsControl id, const QString& text) {
        QLineEdit* edit = Edit(id);
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    const auto pressEnter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };

    WhileModal({[&] { type(RenameToolsControl::StartNumberEdit, QStringLiteral("12")); },
                [&] { type(RenameToolsControl::MinimumLengthEdit, QStringLiteral("11")); }, pressEnter,
                [&] {
                    // Refused at the length: one warning, the start number already stored, the
                    // length field focused with its text selected for typing over.
                    QCOMPARE(prompts.Texts(CScriptedPrompts::Kind::Warning),
                             QStringList{CStringTable::Load(StringId::NumberLengthOutOfRange)});
                    QCOMPARE(storedStart, 12);
                    QLineEdit* length = Edit(RenameToolsControl::MinimumLengthEdit);
                    QCOMPARE(QApplication::focusWidget(), length);
                    QCOMPARE(length->selectedText(), QStringLiteral("11"));
                    QTest::keyClicks(length, QStringLiteral("3"));
                },
                pressEnter});
    const std::optional<NumberChoice> chosen = CNumberDlg::Run(prompts, storedStart);
    QVERIFY(chosen);
    QCOMPARE(chosen->start, 12);
    QCOMPARE(chosen->length, 3);
    QCOMPARE(prompts.asked.size(), size_t(1));

    // A refusal ends the sequence: nothing after it is stored or warned about.
    storedStart = 0;
    // The field takes digits only; a negative text still reaches the check when set directly.
    WhileModal({[&] { Edit(RenameToolsControl::StartNumberEdit)->setText(QStringLiteral("-5")); },
                [&] { type(RenameToolsControl::MinimumLengthEdit, QStringLiteral("0")); }, pressEnter,
                [&] {
                    QCOMPARE(prompts.asked.size(), size_t(2));
                    QCOMPARE(prompts.asked.back().text, CStringTable::Load(StringId::StartNumberOutOfRange));
                    QCOMPARE(QApplication::focusWidget(), Edit(RenameToolsControl::StartNumberEdit));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                }});
    QVERIFY(!CNumberDlg::Run(prompts, storedStart));
    QCOMPARE(storedStart, 0);
    QCOMPARE(prompts.asked.size(), size_t(2));
}

QTEST_MAIN(TestTemplateDialog)
#include "test_template_dialog.moc"

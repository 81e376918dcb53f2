#pragma once

#include "gui/platform/CResizableDialog.h"
#include "gui/platform/CTemplateBuilder.h"

#include <concepts>
#include <memory>
#include <type_traits>

class QKeyEvent;
class QLineEdit;

// A dialog built from one template: caption, font, size and controls come from template N, every
// text from the string table as the template names it. Controls are reached by the template's
// enumeration (see MainWindowControls.h and its neighbours), so no control number is written
// into dialog code.
//
// Keys and buttons, as on the dialogs this program's users know:
//   - Enter and the space bar press the focused push button. Elsewhere Enter clicks the
//     template's default button (its "defbutton"), wherever the focused control does not take
//     Enter itself. No other button is ever default, a focused one neither, so no other button
//     is drawn as the one Enter would press from an edit.
//   - Button 1 (OK) runs OnOK, button 2 (Cancel) runs OnCancel. Escape and the close box run
//     OnCancel as well; a dialog that stays open there keeps its window.
//   - OnOK accepts and OnCancel rejects unless a dialog overrides them.
//
// A new dialog is one class on this base plus its enumeration, and it offers one static entry
// point that shows it modally and hands back its result, so the caller's command is one line:
//
//   class CExampleDlg : public CTemplateDialog {
//   public:
//       // The depth the user confirmed; nothing after Cancel.
//       static std::optional<int> Run(QWidget* parent, CUserPrompts& prompts, int depth) {
//           CExampleDlg dialog(parent, prompts, depth);
//           if (dialog.exec() != QDialog::Accepted)
//               return std::nullopt;
//           return dialog.depth;
//       }
//   private:
//       CExampleDlg(QWidget* parent, CUserPrompts& prompts, int depth);
//       void OnOK() override {
//           COkayChecks checks(prompts);
//           checks.Store(CheckDepth(Get<QLineEdit>(ExampleControl::DepthEdit)->text()),
//                        Get<QLineEdit>(ExampleControl::DepthEdit), depth);
//           if (checks.Passed())
//               CTemplateDialog::OnOK();
//       }
//       CUserPrompts& prompts;
//       int depth;
//   };
//
// and in the main window:  if (const auto depth = CExampleDlg::Run(this, platform.prompts, d)) ...
class CTemplateDialog : public CResizableDialog {
    Q_OBJECT
public:
    // The identifiers of the standard OK and Cancel buttons in every template.
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

    // Builds template templateId at once; factory creates the controls the dialog makes itself
    // (custom classes, its own button class), as CTemplateBuilder::Build takes it.
    explicit CTemplateDialog(int templateId, QWidget* parent = nullptr,
                             const CTemplateBuilder::Factory& factory = {});
    ~CTemplateDialog() override;

    // The control with this identifier, null when it is not of type T.
    template <class T, class Id>
    requires std::is_enum_v<Id> T* Get(Id id) const { return builder->Get<T>(static_cast<int>(id)); }
    template <class Id>
    requires std::is_enum_v<Id> QWidget* Control(Id id) const {
        return builder->Widget(static_cast<int>(id));
    }

    const CTemplateBuilder& Builder() const { return *builder; }

    void accept() override;
    void reject() override;

    // Puts text into an edit the way a filled-in field shows it: from its first character, so a
    // text longer than the edit shows its start (a number its leading digits).
    static void FillEdit(QLineEdit* edit, const QString& text);

    // Enter or Return without modifiers, keypad Enter included.
    static bool IsPlainEnter(const QKeyEvent& event);

protected:
    bool event(QEvent* event) override;
    // Button 1 and the default action; accepts the dialog.
    virtual void OnOK();
    // Button 2, Escape and the close box; rejects the dialog.
    virtual void OnCancel();

private:
    // Enter on the focused push button clicks it; true when it did.
    bool PressFocusedButton(QKeyEvent& event);

    std::unique_ptr<CTemplateBuilder> builder;
};

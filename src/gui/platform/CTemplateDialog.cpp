#include "gui/platform/CTemplateDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

CTemplateDialog::CTemplateDialog(int templateId, QWidget* parent, const CTemplateBuilder::Factory& factory)
    : CResizableDialog(parent),
      builder(std::make_unique<CTemplateBuilder>(CDialogTemplate::Load(templateId), this)) {
    builder->Build(factory);
    for (const CDialogTemplate::Control& control : builder->Template().controls) {
        auto* button = builder->Get<QPushButton>(control.id);
        if (!button)
            continue;
        // Qt makes a dialog's first push button its default when none is marked, and a focused
        // auto-default button becomes the default for as long as it has the focus; only the
        // template's default button may be either. A focused button gets Enter all the same,
        // from the dialog (PressFocusedButton).
        const bool isDefault = control.kind == QLatin1String("defbutton");
        button->setAutoDefault(isDefault);
        button->setDefault(isDefault);
        if (control.id == kOkId)
            connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
        else if (control.id == kCancelId)
            connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
    }
}

CTemplateDialog::~CTemplateDialog() = default;

void CTemplateDialog::FillEdit(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

void CTemplateDialog::accept() {
    OnOK();
}

void CTemplateDialog::reject() {
    OnCancel();
}

void CTemplateDialog::OnOK() {
    done(QDialog::Accepted);
}

void CTemplateDialog::OnCancel() {
    done(QDialog::Rejected);
}

bool CTemplateDialog::IsPlainEnter(const QKeyEvent& event) {
    const bool plain = event.modifiers() == Qt::NoModifier ||
                       (event.modifiers() == Qt::KeypadModifier && event.key() == Qt::Key_Enter);
    return plain && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

bool CTemplateDialog::event(QEvent* event) {
    // Before the dialog's own key handling, which would take Enter as the default action.
    if (event->type() == QEvent::KeyPress && PressFocusedButton(*static_cast<QKeyEvent*>(event)))
        return true;
    return CResizableDialog::event(event);
}

bool CTemplateDialog::PressFocusedButton(QKeyEvent& event) {
    if (!IsPlainEnter(event))
        return false;
    // A button that is not default leaves Enter to its window, which is where it arrives here.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button || button->window() != this || !button->isVisible() || !button->isEnabled())
        return false;
    event.accept();
    button->click();
    return true;
}

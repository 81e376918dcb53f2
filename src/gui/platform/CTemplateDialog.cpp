#include "gui/platform/CTemplateDialog.h"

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
        // push button takes Enter for itself; only the template's default button may do either.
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

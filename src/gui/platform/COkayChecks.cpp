/*
 * Sets the failed flag before warning, so a further refusal returns false without a second
 * message.
 */
#include "gui/platform/COkayChecks.h"

#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"

#include <QLineEdit>

bool COkayChecks::Refuse(int message, QWidget* field) {
    if (failed)
        return false;
    failed = true;
    prompts.Warning(CStringTable::Load(message));
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        // Other kinds of widget only receive the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
    return false;
}

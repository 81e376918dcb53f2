#pragma once

#include "core/cleanup/SimpleCleanupValues.h"
#include "gui/cleanup/SimpleCleanupControls.h"
#include "gui/platform/CTemplateDialog.h"

#include <optional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The Simple cleanup dialog on template 224: the seven options, the search and replacement texts
// and the list of character pairs, kept sorted by the search text of each pair. The dialog edits
// a copy of the five values; OK hands them back, Cancel, Escape and the close box drop them.
class CSimpleCleanupDialog : public CTemplateDialog {
    Q_OBJECT
public:
    // Shows the dialog modally with the values; what OK left them as, nothing after Cancel.
    static std::optional<SimpleCleanupValues> Run(QWidget* parent, const SimpleCleanupValues& values);

    explicit CSimpleCleanupDialog(QWidget* parent = nullptr);
    ~CSimpleCleanupDialog() override;

    // Hands in the values to show; before the dialog is shown.
    void SetValues(const SimpleCleanupValues& values);
    // The values as OK stored them from the controls.
    const SimpleCleanupValues& Values() const { return values; }

    // Fills the controls from the values. Runs once, when the dialog is first shown.
    void OnInitDialog();

protected:
    void OnOK() override;
    void showEvent(QShowEvent* event) override;

private:
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnItemChanged();
    void AddRow(const CharacterPair& pair);
    // The selected row nearest the top, or null.
    QTreeWidgetItem* FirstSelectedRow() const;
    QLineEdit* Edit(SimpleCleanupControl control) const;

    QTreeWidget* pairList = nullptr;
    SimpleCleanupValues values;
    bool initialised = false;
};

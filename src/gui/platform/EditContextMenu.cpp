/*
 * Builds the context menu from a fixed table, one action for each row. The caller supplies both
 * the state of the entries and what they do, so nothing here depends on a particular text control.
 */
#include "gui/platform/EditContextMenu.h"

#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStyleHints>

namespace {

struct Entry {
    EditMenuEntry entry;
    int textId;
    QKeySequence::StandardKey key;
    // A separator goes before the entry.
    bool startsGroup;
};

// The order of the rows is the order on screen. Delete has no standard key here, so its shortcut
// text comes out empty and is left off.
constexpr Entry kEntries[]{
    {EditMenuEntry::Undo, StringId::EditUndo, QKeySequence::Undo, false},
    {EditMenuEntry::Redo, StringId::EditRedo, QKeySequence::Redo, false},
    {EditMenuEntry::Cut, StringId::EditCut, QKeySequence::Cut, true},
    {EditMenuEntry::Copy, StringId::EditCopy, QKeySequence::Copy, false},
    {EditMenuEntry::Paste, StringId::EditPaste, QKeySequence::Paste, false},
    {EditMenuEntry::Delete, StringId::EditDelete, QKeySequence::UnknownKey, false},
    {EditMenuEntry::SelectAll, StringId::EditSelectAll, QKeySequence::SelectAll, true},
};

} // namespace

QMenu* CreateEditContextMenu(QWidget* parent, const std::function<bool(EditMenuEntry)>& enabled,
                             const std::function<void(EditMenuEntry)>& run) {
    auto* menu = new QMenu(parent);
    const bool showShortcuts = QGuiApplication::styleHints()->showShortcutsInContextMenus();
    for (const Entry& entry : kEntries) {
        if (entry.startsGroup)
            menu->addSeparator();
        QString text = CStringTable::Load(entry.textId);
        const QString shortcut = QKeySequence(entry.key).toString(QKeySequence::NativeText);
        // QMenu shows what follows a tab in its shortcut column, such as Ctrl+C. The text is
        // display only: the action gets no shortcut of its own.
        if (showShortcuts && !shortcut.isEmpty())
            text += QLatin1Char('\t') + shortcut;
        QAction* action = menu->addAction(text);
        // Asked once, while the menu is built, so a menu kept for later would show old states.
        action->setEnabled(enabled(entry.entry));
        const EditMenuEntry chosen = entry.entry;
        // The callback and the entry are captured by value, because the menu may outlive this call
        // and its arguments.
        QObject::connect(action, &QAction::triggered, menu, [run, chosen] { run(chosen); });
    }
    return menu;
}

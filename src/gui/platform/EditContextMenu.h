#pragma once

#include <functional>

class QMenu;
class QWidget;

// The entries of the context menu of the program's text controls, in menu order.
enum class EditMenuEntry { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

// The context menu of an editable text control: Undo and Redo, Cut, Copy, Paste and Delete,
// Select All, with the texts of the string table and the shortcuts where the platform shows
// them. enabled says which entries apply now; run carries out a chosen one. The caller owns the
// menu.
QMenu* CreateEditContextMenu(QWidget* parent, const std::function<bool(EditMenuEntry)>& enabled,
                             const std::function<void(EditMenuEntry)>& run);

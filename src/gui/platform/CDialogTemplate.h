#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One dialog template as data: the dialog's size, font and caption and its controls with their
// identifiers, kinds, rectangles in dialog units, texts and style flags. Templates live in
// resources/dialogs/<id>.json.
class CDialogTemplate {
public:
    struct Control {
        int id = 0;
        // label, edit, button, defbutton, radio, checkbox, groupbox, dropdown, listview, custom
        QString kind;
        // For custom controls: the class the dialog creates itself.
        QString className;
        // Position and size in dialog units.
        QRect rect;
        QString text;
        // String table entry that replaces the template text when the dialog opens; 0 for none.
        int stringId = 0;
        QStringList style;
        // List view columns as string numbers.
        QList<int> columns;

        bool Has(const QString& flag) const { return style.contains(flag); }
        // The text shown at start-up: the string table entry if there is one, else the template's.
        QString DisplayText() const;
    };

    // The point size of a template that names none.
    static constexpr int kDefaultFontPoints = 8;

    int id = 0;
    QSize size;
    QString fontFace;
    int fontPoints = kDefaultFontPoints;
    QString caption;
    int captionString = 0;
    QStringList style;
    std::vector<Control> controls;
    // Tab order by control identifier where it differs from the order of the controls.
    QList<int> tabOrder;

    const Control* Find(int controlId) const;
    QString DisplayCaption() const;

    // Reads a template; nothing for text that is not a well-formed template.
    static std::optional<CDialogTemplate> Parse(const QByteArray& json);
    // The built-in template with this number. A missing template is a build fault, so this
    // aborts rather than open an empty dialog.
    static CDialogTemplate Load(int id);
    // Makes the GUI library's resources (templates, icons) reachable; a static library's
    // resources are otherwise dropped by the linker. Safe to call any number of times.
    static void EnsureResources();
};

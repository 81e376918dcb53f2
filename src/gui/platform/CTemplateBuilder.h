#pragma once

#include "gui/platform/CDialogTemplate.h"

#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Turns a dialog template into widgets on a dialog. Positions and sizes are converted from
// dialog units through the dialog font's metrics, as the Windows dialog manager does: a
// horizontal unit is a quarter of the font's average character width, a vertical unit an eighth
// of its character height.
class CTemplateBuilder {
public:
    // Creates the widget of a custom control, or of any control the dialog wants to create
    // itself (for example its own button class); null leaves the control to the builder.
    using Factory = std::function<QWidget*(const CDialogTemplate::Control& control, QWidget* parent)>;

    CTemplateBuilder(const CDialogTemplate& dialogTemplate, QWidget* dialog);

    // Sets the dialog's font, caption and client size, then creates every control in template
    // order (which is also the tab order unless the template gives one) with its text from the
    // string table, its style flags and its converted rectangle.
    void Build(const Factory& factory = {});

    QWidget* Widget(int id) const { return widgets.value(id); }
    template <class T> T* Get(int id) const { return qobject_cast<T*>(Widget(id)); }

    QSize BaseUnits() const { return baseUnits; }
    QRect ToPixels(const QRect& units) const { return ToPixels(units, baseUnits); }
    const CDialogTemplate& Template() const { return dialogTemplate; }

    // The dialog base units of a font: the average width of the 52 ASCII letters, rounded to
    // the nearest pixel, and the font's height.
    static QSize BaseUnitsOf(const QFont& font);
    static QRect ToPixels(const QRect& units, QSize base);
    // The template's font on this platform: the Windows dialog faces become the platform's
    // interface font, at the template's size.
    static QFont TemplateFont(const CDialogTemplate& dialogTemplate);

private:
    QWidget* Create(const CDialogTemplate::Control& control);

    CDialogTemplate dialogTemplate;
    QWidget* dialog;
    QSize baseUnits;
    QHash<int, QWidget*> widgets;
};

/*
 * Lays out a dialog from its template and remembers the created widgets by control number. Build
 * settles the font first, because the base units come from its metrics and the rectangle
 * conversions come from the base units. Each control is then offered to the caller's factory, and
 * Create makes those the factory leaves. The widgets are children of the dialog, so Qt deletes
 * them with it; the hash only points at them.
 */
#include "gui/platform/CTemplateBuilder.h"

#include "core/platform/CStringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace {

// a × b / c rounded half away from zero, as the dialog manager's conversion rounds.
int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits so that it cannot overflow an int. c must be positive. For 7
    // × 6 / 4, (42 + 2) / 4 gives 11 for 10.5, and -42 gives -11, since integer division drops the
    // fraction towards zero.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

bool IsWindowsDialogFace(const QString& face) {
    return face.isEmpty() || face.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0 ||
           face.compare(QLatin1String("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0 ||
           face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
           face.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Keeps its own copy of the template, so a temporary may be passed, but only a pointer to the
// dialog. The base units stay an invalid size until Build has run, so the one-argument ToPixels
// must not be used before that.
CTemplateBuilder::CTemplateBuilder(const CDialogTemplate& dialogTemplate, QWidget* dialog)
    : dialogTemplate(dialogTemplate), dialog(dialog) {}

QSize CTemplateBuilder::BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving after adding one rounds the average of the 52 letters: a width of 390 gives 15, then
    // 16 / 2 = 8 for an average of 7.5.
    return QSize((width / 26 + 1) / 2, metrics.height());
}

// With base units of 8 by 16, a size of 50 by 14 units becomes 100 by 28 pixels. Position and size
// are rounded separately, so edges that meet in units can lie a pixel apart.
QRect CTemplateBuilder::ToPixels(const QRect& units, QSize base) {
    return QRect(MulDiv(units.x(), base.width(), 4), MulDiv(units.y(), base.height(), 8),
                 MulDiv(units.width(), base.width(), 4), MulDiv(units.height(), base.height(), 8));
}

QFont CTemplateBuilder::TemplateFont(const CDialogTemplate& dialogTemplate) {
    QFont font = IsWindowsDialogFace(dialogTemplate.fontFace)
                     ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                     : QFont(dialogTemplate.fontFace);
    font.setPointSize(dialogTemplate.fontPoints > 0 ? dialogTemplate.fontPoints
                                                    : CDialogTemplate::kDefaultFontPoints);
    return font;
}

void CTemplateBuilder::Build(const Factory& factory) {
    const QFont font = TemplateFont(dialogTemplate);
    // Set before any control exists: the children inherit this font, and the size hint of a
    // drop-down list depends on it.
    dialog->setFont(font);
    baseUnits = BaseUnitsOf(font);
    dialog->setWindowTitle(dialogTemplate.DisplayCaption());
    dialog->resize(ToPixels(QRect(QPoint(0, 0), dialogTemplate.size)).size());

    for (const CDialogTemplate::Control& control : dialogTemplate.controls) {
        QWidget* widget = factory ? factory(control, dialog) : nullptr;
        if (!widget)
            widget = Create(control);
        widget->setObjectName(QString::number(control.id));
        widget->setProperty("controlId", control.id);

        QRect rect = ToPixels(control.rect);
        // A drop-down list's template height is that of its open list; closed it is one line.
        if (control.kind == QLatin1String("dropdown"))
            rect.setHeight(widget->sizeHint().height());
        widget->setGeometry(rect);
        if (control.Has(QStringLiteral("hidden")))
            widget->setVisible(false);
        if (control.Has(QStringLiteral("disabled")))
            widget->setEnabled(false);
        // Group boxes only frame their neighbours and must never cover them.
        if (control.kind == QLatin1String("groupbox"))
            widget->lower();
        // A control number used twice finds the later widget; the earlier one stays on the dialog
        // but can no longer be looked up here.
        widgets.insert(control.id, widget);
    }

    QWidget* previous = nullptr;
    // A number without a widget is skipped and the chain closes over the gap: 5, 9, 6 with no
    // widget 9 links 5 to 6. An empty list leaves Qt's order of creation.
    for (int id : dialogTemplate.tabOrder) {
        QWidget* widget = widgets.value(id);
        if (!widget)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

QWidget* CTemplateBuilder::Create(const CDialogTemplate::Control& control) {
    const QString& kind = control.kind;
    const QString text = control.DisplayText();
    if (kind == QLatin1String("label")) {
        auto* label = new QLabel(dialog);
        // Names and art lines are shown as they are, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment(Qt::AlignTop |
                            (control.Has(QStringLiteral("center")) ? Qt::AlignHCenter : Qt::AlignLeft));
        return label;
    }
    if (kind == QLatin1String("edit")) {
        auto* edit = new QLineEdit(dialog);
        // The pattern also matches an empty text, so the user can clear the field. It limits
        // typing and pasting only; setText is not checked by it.
        if (control.Has(QStringLiteral("digits")))
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        if (control.Has(QStringLiteral("readonly")))
            edit->setReadOnly(true);
        return edit;
    }
    if (kind == QLatin1String("button") || kind == QLatin1String("defbutton")) {
        auto* button = new QPushButton(text, dialog);
        button->setDefault(kind == QLatin1String("defbutton"));
        return button;
    }
    if (kind == QLatin1String("radio"))
        return new QRadioButton(text, dialog);
    if (kind == QLatin1String("checkbox"))
        return new QCheckBox(text, dialog);
    if (kind == QLatin1String("groupbox"))
        return new QGroupBox(text, dialog);
    if (kind == QLatin1String("dropdown"))
        return new QComboBox(dialog);
    if (kind == QLatin1String("listview")) {
        auto* list = new QTreeWidget(dialog);
        list->setRootIsDecorated(false);
        // The view measures one row and uses its height for the rest, so the rows must all be
        // equally high.
        list->setUniformRowHeights(true);
        QStringList headers;
        for (int column : control.columns)
            headers << CStringTable::Load(column);
        list->setColumnCount(static_cast<int>(headers.size()));
        list->setHeaderLabels(headers);
        list->header()->setSectionsMovable(false);
        if (control.Has(QStringLiteral("multiselect")))
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        if (control.Has(QStringLiteral("sortascending"))) {
            // Sorting stays switched on, so rows added later are put in order too, and a row's
            // index can change as others arrive.
            list->setSortingEnabled(true);
            list->sortByColumn(0, Qt::AscendingOrder);
            // The order is fixed; the user does not re-sort by clicking a header.
            list->header()->setSectionsClickable(false);
        }
        return list;
    }
    // A custom control nobody created: keep its place so the rest of the dialog still works.
    auto* placeholder = new QWidget(dialog);
    return placeholder;
}

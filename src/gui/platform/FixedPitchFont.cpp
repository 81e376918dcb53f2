/*
 * Picks a fixed-pitch font by measuring candidates in turn and taking the first that passes. Each
 * is measured at the requested size, as the result can differ between sizes.
 */
#include "gui/platform/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace {

// Faces that are fixed-pitch wherever they are installed; the first is installed with the
// program's dependencies.
constexpr const char* kKnownFixedFamilies[] = {
    "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Noto Mono",
    "Ubuntu Mono",      "Source Code Pro", "Hack",           "Nimbus Mono PS",
    "FreeMono",         "Courier New",
};

QFont AtSize(QFont font, int pointSize) {
    font.setPointSize(pointSize);
    return font;
}

// The hints steer Qt to a similar face when the family is missing. They promise nothing, so the
// caller still measures the result.
QFont Family(const QString& family, int pointSize) {
    QFont font(family, pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

bool HasEqualAdvances(const QFont& font) {
    const QFontMetricsF metrics(font);
    // Fractional metrics are compared exactly; whole-pixel ones could round 7.6 and 8.4 to the
    // same 8 and pass a proportional face.
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'));
}

QFont ChooseFixedPitchFont(const QFont& preferred, int pointSize) {
    const QFont first = AtSize(preferred, pointSize);
    if (HasEqualAdvances(first))
        return first;
    const QFont system = Family(QStringLiteral("monospace"), pointSize);
    if (HasEqualAdvances(system))
        return system;
    for (const char* family : kKnownFixedFamilies) {
        const QFont known = Family(QLatin1String(family), pointSize);
        if (HasEqualAdvances(known))
            return known;
    }
    return first;
}

QFont FixedPitchFont(int pointSize) {
    return ChooseFixedPitchFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), pointSize);
}

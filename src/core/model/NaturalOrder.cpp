#include "core/model/NaturalOrder.h"

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t Folded(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    return QChar::toCaseFolded(c);
}

} // namespace

int CompareNatural(QStringView a, QStringView b) {
    const qsizetype na = a.size(), nb = b.size();
    qsizetype i = 0, j = 0;
    while (i < na && j < nb) {
        const char16_t ca = a[i].unicode(), cb = b[j].unicode();
        if (IsDigit(ca) && IsDigit(cb)) {
            // Leading zeros carry no value; then the longer run is the larger number, and runs
            // of one length compare digit by digit.
            while (i < na && a[i] == u'0')
                ++i;
            while (j < nb && b[j] == u'0')
                ++j;
            qsizetype ea = i, eb = j;
            while (ea < na && IsDigit(a[ea].unicode()))
                ++ea;
            while (eb < nb && IsDigit(b[eb].unicode()))
                ++eb;
            if (ea - i != eb - j)
                return ea - i < eb - j ? -1 : 1;
            for (; i < ea; ++i, ++j)
                if (a[i] != b[j])
                    return a[i] < b[j] ? -1 : 1;
            continue;
        }
        // Digits are one block of code points, so every other character sorts wholly before or
        // after them and mixing runs with single characters stays a consistent order.
        const char16_t fa = Folded(ca), fb = Folded(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < na)
        return 1;
    if (j < nb)
        return -1;
    return 0;
}

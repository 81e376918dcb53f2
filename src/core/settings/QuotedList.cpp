#include "core/settings/QuotedList.h"

namespace QuotedList {

QString Storable(const QString& item) {
    const qsizetype quote = item.indexOf(u'"');
    return quote < 0 ? item : item.left(quote);
}

QString Encode(const QStringList& items) {
    QStringList quoted;
    quoted.reserve(items.size());
    for (const QString& item : items)
        quoted << QLatin1Char('"') + Storable(item) + QLatin1Char('"');
    return quoted.join(QLatin1Char(';'));
}

QStringList Decode(const QString& text) {
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype open = text.indexOf(u'"', i);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'"', open + 1);
        if (close < 0) {
            // The item runs to the character before the last one; a quote that is itself the
            // last character gives an empty item.
            const qsizetype length = (n - 1) - (open + 1);
            items << (length > 0 ? text.mid(open + 1, length) : QString());
            break;
        }
        items << text.mid(open + 1, close - open - 1);
        i = close + 1;
    }
    return items;
}

} // namespace QuotedList

/*
 * Parses a decimal prefix into a 32-bit number, clamping while it reads so that a digit string of
 * any length cannot overflow.
 */
#include "core/settings/NumberConversion.h"

#include <limits>

int32_t ConvertNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range.
    int64_t value = 0;
    // One above the maximum, so that "-2147483648" keeps its exact value; a positive 2147483648 is
    // cut to 2147483647 below.
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

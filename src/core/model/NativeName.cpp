/*
 * Converts names between native bytes and UTF-16 text so that decoding and then encoding gives
 * back the same bytes. Decoding leaves plain valid UTF-8 to Qt and otherwise walks the bytes,
 * turning each valid sequence into its character and each other byte into an escape. Encoding lets
 * Qt convert the text up to the first lone surrogate; from there escapes become bytes again and
 * the other characters are encoded one at a time.
 */
#include "core/model/NativeName.h"

#include <QFile>

namespace {

constexpr unsigned char kContinuationFirst = 0x80;
constexpr unsigned char kContinuationLast = 0xBF;

bool IsContinuation(unsigned char byte, unsigned char first = kContinuationFirst,
                    unsigned char last = kContinuationLast) {
    return byte >= first && byte <= last;
}

// The length of the valid UTF-8 sequence at the start of bytes, 0 when there is none. Overlong
// forms, surrogates and values above U+10FFFF are not valid: they become byte escapes, and a
// name holding them keeps them.
qsizetype ValidSequenceLength(const unsigned char* bytes, qsizetype available) {
    // Reads a byte before looking at available, so the caller must pass at least one.
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    // The range of the second byte, which rules out overlong forms, surrogates and values
    // above U+10FFFF; later bytes are plain continuations.
    unsigned char first = kContinuationFirst, last = kContinuationLast;
    qsizetype length = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 A0 80 is U+0800, the first value that needs three bytes; ED 9F BF is U+D7FF, the last
        // before the surrogates.
        if (lead == 0xE0)
            first = 0xA0;
        else if (lead == 0xED)
            last = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the two ends of the four-byte range.
        if (lead == 0xF0)
            first = 0x90;
        else if (lead == 0xF4)
            last = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the name is refused without
    // reading past it.
    if (available < length || !IsContinuation(bytes[1], first, last))
        return 0;
    for (qsizetype k = 2; k < length; ++k)
        if (!IsContinuation(bytes[k]))
            return 0;
    return length;
}

// Needs a length of 1 to 4 from ValidSequenceLength, which indexes the mask. E2 82 AC gives 0x02,
// then 0x82, then 0x20AC.
char32_t SequenceValue(const unsigned char* bytes, qsizetype length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = bytes[0] & kLeadMask[length];
    for (qsizetype k = 1; k < length; ++k)
        value = (value << 6) | (bytes[k] & 0x3F);
    return value;
}

void AppendUtf8(QByteArray& out, char32_t value) {
    if (value < 0x80) {
        out += char(value);
    } else if (value < 0x800) {
        out += char(0xC0 | (value >> 6));
        out += char(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += char(0xE0 | (value >> 12));
        out += char(0x80 | ((value >> 6) & 0x3F));
        out += char(0x80 | (value & 0x3F));
    } else {
        out += char(0xF0 | (value >> 18));
        out += char(0x80 | ((value >> 12) & 0x3F));
        out += char(0x80 | ((value >> 6) & 0x3F));
        out += char(0x80 | (value & 0x3F));
    }
}

} // namespace

QString DecodeNativeName(QByteArrayView name) {
    // Nearly every name is valid UTF-8, for which Qt's decoder is the fast one; it drops a
    // leading byte-order mark, though.
    if (!name.startsWith("\xEF\xBB\xBF") && name.isValidUtf8())
        return QString::fromUtf8(name);
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    const qsizetype n = name.size();
    QString text;
    // No sequence yields more UTF-16 units than it has bytes, so n is enough.
    text.reserve(n);
    for (qsizetype i = 0; i < n;) {
        const qsizetype length = ValidSequenceLength(bytes + i, n - i);
        if (length == 0) {
            // The byte is at least 0x80 here, since ASCII has length 1. Only this byte is consumed
            // and the next is tested afresh: E2 82 41 becomes U+DCE2, U+DC82 and "A".
            text += QChar(char16_t(kFirstByteEscape + (bytes[i] - kContinuationFirst)));
            ++i;
            continue;
        }
        const char32_t value = SequenceValue(bytes + i, length);
        if (QChar::requiresSurrogates(value)) {
            text += QChar(QChar::highSurrogate(value));
            text += QChar(QChar::lowSurrogate(value));
        } else {
            text += QChar(char16_t(value));
        }
        i += length;
    }
    return text;
}

std::optional<QByteArray> EncodeNativeName(QStringView name) {
    qsizetype firstLone = 0;
    while (firstLone < name.size() && !IsLoneSurrogateAt(name, firstLone))
        ++firstLone;
    if (firstLone == name.size())
        return name.toUtf8();
    // This cut cannot split a pair, because the unit at firstLone has no partner.
    QByteArray out = name.first(firstLone).toUtf8();
    for (qsizetype i = firstLone; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (IsLoneSurrogateAt(name, i)) {
            if (u < kFirstByteEscape || u > kLastByteEscape)
                return std::nullopt;
            out += char(kContinuationFirst + (u - kFirstByteEscape));
        } else if (QChar::isHighSurrogate(u)) {
            // A high surrogate that is not lone has its partner at i + 1, so the read stays in
            // bounds; the extra step skips that partner.
            AppendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

QByteArray EncodeNativeText(const QString& text) {
    if (std::optional<QByteArray> exact = EncodeNativeName(text))
        return std::move(*exact);
    return QFile::encodeName(text);
}

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Native names are bytes; the panes hold UTF-16 text. The decoding is reversible, so that a file
// renamed keeps every byte of its name the user did not touch: valid UTF-8 is decoded as it is
// (a leading U+FEFF too, which the usual decoders drop as a byte-order mark), and each byte that
// is not part of valid UTF-8 becomes its own byte escape, the lone low surrogate
// U+DC80..U+DCFF for the byte 0x80..0xFF. Valid UTF-8 never yields a lone surrogate, so the
// escapes stand for nothing else.
QString DecodeNativeName(QByteArrayView name);

// The native bytes of a name's text: UTF-8, with each byte escape back as its byte. Nothing when
// the text holds a lone surrogate that is not a byte escape (no name decodes to one, and UTF-8
// cannot carry it).
std::optional<QByteArray> EncodeNativeName(QStringView name);

// The bytes of a path or name given as text: exact where the text was decoded from native bytes,
// otherwise as Qt encodes file names (a text that holds a lone surrogate of its own).
QByteArray EncodeNativeText(const QString& text);

// The code unit that stands for a byte of 0x80..0xFF that is not part of valid UTF-8.
inline constexpr char16_t kFirstByteEscape = 0xDC80;
inline constexpr char16_t kLastByteEscape = 0xDCFF;

// Whether the unit at index is a surrogate without its partner.
inline bool IsLoneSurrogateAt(QStringView text, qsizetype index) {
    const QChar c = text[index];
    if (c.isHighSurrogate())
        return index + 1 >= text.size() || !text[index + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return index == 0 || !text[index - 1].isHighSurrogate();
    return false;
}

// Whether the unit at index is a byte escape.
inline bool IsByteEscapeAt(QStringView text, qsizetype index) {
    const char16_t u = text[index].unicode();
    return u >= kFirstByteEscape && u <= kLastByteEscape && IsLoneSurrogateAt(text, index);
}

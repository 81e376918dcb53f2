#pragma once

#include <QByteArrayView>
#include <QString>

// The text a name is expected to read as, written out by hand: ASCII as it is, and each byte of
// 0x80..0xFF as the byte escape U+DC80..U+DCFF (C++ has no literal for a lone surrogate).
inline QString ByteEscaped(QByteArrayView bytes) {
    QString text;
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += value < 0x80 ? QChar(char16_t(value)) : QChar(char16_t(0xDC00 + value));
    }
    return text;
}

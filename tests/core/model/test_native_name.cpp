/*
 * Checks that file name bytes survive the way into a QString and back. Valid UTF-8 reads as its
 * characters, and a byte that fits no valid sequence becomes one code unit from U+DC80 to U+DCFF,
 * 0xDC00 plus the byte. Hand-picked rows fix the decoded text, a sweep over short strings checks
 * the way back, and the last cases start from text, including text that stands for no bytes and
 * must encode to nullopt.
 */
#include "core/model/NativeName.h"
#include "support/ByteEscapes.h"

#include <QTest>

class TestNativeName : public QObject {
    Q_OBJECT
private slots:
    void namesComeBackByteForByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        // What the bytes read as; the byte escapes written as bytes of 0x80..0xFF.
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, const QByteArray& bytes, const QString& text) {
            QTest::newRow(name) << bytes << text;
        };
        row("ASCII", "plain.txt", "plain.txt");
        row("two-byte sequence", "caf\xc3\xa9", QStringLiteral("caf\u00e9"));
        row("three-byte sequence", "\xe2\x82\xac", QStringLiteral("\u20ac"));
        row("four-byte sequence", "\xf0\x9f\x92\xa9", QString::fromUtf8("\xf0\x9f\x92\xa9"));
        // A decoder that takes this for a byte order mark and drops it would lose three bytes of
        // the name.
        row("leading U+FEFF", "\xef\xbb\xbfx", QStringLiteral("\ufeffx"));
        row("noncharacter", "\xef\xbf\xbe", QStringLiteral("\ufffe"));
        row("U+FFFD itself", "\xef\xbf\xbd", QStringLiteral("\ufffd"));
        row("highest code point", "\xf4\x8f\xbf\xbf", QString::fromUcs4(U"\U0010FFFF"));
        row("Latin-1", "latin1-\xe9t\xe9.txt", ByteEscaped("latin1-\xe9t\xe9.txt"));
        row("lone continuation", "\x80", ByteEscaped("\x80"));
        // Read leniently, these two bytes are a slash, which would encode as the single byte 0x2F;
        // so each is kept as an escape.
        row("overlong slash", "\xc0\xaf", ByteEscaped("\xc0\xaf"));
        row("overlong three bytes", "\xe0\x80\xaf", ByteEscaped("\xe0\x80\xaf"));
        row("overlong four bytes", "\xf0\x80\x80\xaf", ByteEscaped("\xf0\x80\x80\xaf"));
        row("truncated at the end", "a\xc3", ByteEscaped("a\xc3"));
        // The x is no hex digit, so it ends the escape in the literal and is the ASCII byte that
        // cuts the sequence short.
        row("truncated before ASCII", "\xe2\x82x", ByteEscaped("\xe2\x82x"));
        row("truncated four bytes", "\xf0\x9f\x98z", ByteEscaped("\xf0\x9f\x98z"));
        row("surrogate in UTF-8", "\xed\xa0\x80", ByteEscaped("\xed\xa0\x80"));
        // What a byte escape itself would be in UTF-8 stays three bytes, not one.
        row("byte escape in UTF-8", "\xed\xb3\xa9", ByteEscaped("\xed\xb3\xa9"));
        row("above U+10FFFF", "\xf4\x90\x80\x80", ByteEscaped("\xf4\x90\x80\x80"));
        row("FE and FF", "\xfe\xff", ByteEscaped("\xfe\xff"));
        // 0xE9 announces three bytes, but 0xC3 cannot continue it. Only 0xE9 is escaped, and
        // decoding resumes at 0xC3, which starts a valid pair of bytes.
        row("bad byte before a valid sequence", "\xe9\xc3\xa9",
            ByteEscaped("\xe9") + QStringLiteral("\u00e9"));
        row("bad byte after a pair", "\xf0\x9f\x92\xa9\xe9",
            QString::fromUtf8("\xf0\x9f\x92\xa9") + ByteEscaped("\xe9"));
        QByteArray high;
        for (int b = 0x80; b <= 0xFF; ++b)
            high += char(b);
        // In ascending order all continuation bytes come before the first lead byte, so no two
        // neighbours form a valid sequence and each byte is escaped.
        row("every byte 0x80 to 0xFF", high, ByteEscaped(high));
    }
    void namesComeBackByteForByte() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString decoded = DecodeNativeName(bytes);
        QCOMPARE(decoded, text);
        QCOMPARE(EncodeNativeName(decoded), std::optional<QByteArray>(bytes));
    }

    void everyShortByteStringComesBack() {
        // Every string of one and two bytes, and of three bytes with the lead bytes where the
        // rules of UTF-8 have their edges.
        int failures = 0;
        // Counts every failure but prints only the first five; the single comparison at the end
        // then fails once for the whole sweep.
        auto check = [&](const QByteArray& bytes) {
            const QString decoded = DecodeNativeName(bytes);
            // Nothing reads as U+FFFD but U+FFFD itself.
            const bool exact =
                EncodeNativeName(decoded) == std::optional<QByteArray>(bytes) &&
                decoded.contains(QChar(QChar::ReplacementCharacter)) == bytes.contains("\xef\xbf\xbd");
            if (!exact && ++failures <= 5)
                qWarning("not kept: %s", bytes.toHex().constData());
        };
        for (int a = 0; a < 256; ++a) {
            const QByteArray one(1, char(a));
            check(one);
            for (int b = 0; b < 256; ++b)
                check(one + char(b));
        }
        // 0xE0, 0xED, 0xF0 and 0xF4 each narrow the range of the second byte, 0xC2 and 0xDF are
        // the lowest and highest two-byte leads, and 0xEF reaches U+FFFD. After 0xF0 and 0xF4
        // three bytes are always a truncated sequence.
        for (int lead : {0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4})
            for (int b = 0; b < 256; ++b)
                for (int c = 0; c < 256; ++c)
                    check(QByteArray(1, char(lead)) + char(b) + char(c));
        QCOMPARE(failures, 0);
    }

    void textWithoutBytesIsRefused_data() {
        QTest::addColumn<QString>("text");
        const QString a = QStringLiteral("a");
        QTest::newRow("lone high surrogate") << a + QChar(0xD83D) + a;
        QTest::newRow("high surrogate at the end") << a + QChar(0xD83D);
        // 0xDC7F would stand for the byte 0x7F, which is ASCII and reads as itself, so it is no
        // escape.
        QTest::newRow("low surrogate below the escapes") << a + QChar(0xDC7F);
        QTest::newRow("low surrogate above the escapes") << a + QChar(0xDD00);
        QTest::newRow("low half of a pair alone") << QChar(0xDE00) + a;
    }
    void textWithoutBytesIsRefused() {
        QFETCH(QString, text);
        QCOMPARE(EncodeNativeName(text), std::nullopt);
    }

    void escapesNextToPairsStayBytes() {
        // A pair followed by an escape, and escapes that together spell valid UTF-8: the bytes
        // are what the text says, whatever they spell.
        const QString pile = QString::fromUtf8("\xf0\x9f\x92\xa9") + ByteEscaped("\xa9");
        QCOMPARE(EncodeNativeName(pile), std::optional<QByteArray>("\xf0\x9f\x92\xa9\xa9"));
        QCOMPARE(EncodeNativeName(ByteEscaped("\xc3\xa9")), std::optional<QByteArray>("\xc3\xa9"));
    }
};

QTEST_APPLESS_MAIN(TestNativeName)
#include "test_native_name.moc"

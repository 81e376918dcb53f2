/*
 * Checks how a running number or letter sequence is put into file names. The rows build a
 * transform from the settings and apply it to one name at a given line index, where the value is
 * the start plus that index. Separate slots check the two building blocks, the conversion between
 * positions and letters and the expansion of name masks, and the behaviour at the limits of the
 * integer types. The last slot runs the tool over a whole pane.
 */
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/tools/Enumeration.h"
#include "core/tools/RenameTools.h"

#include <QTest>

class TestEnumeration : public QObject {
    Q_OBJECT
private slots:
    void enumerate_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("addBegin");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // Number rows leave the letters column at a fixed A; the row's start and minimum length
        // shape the value.
        auto numbers = [](const char* tag, int mode, bool begin, int start, int length, const QString& mask,
                          const QString& name, int index, const QString& expected) {
            QTest::newRow(tag) << mode << begin << start << length << mask << QStringLiteral("A") << name
                               << index << expected;
        };
        // Letter rows pass start 0 and minimum length 2. The single-letter results, such as Y,
        // show that letters are not padded to that length.
        auto letters = [](const char* tag, int mode, bool begin, const QString& mask, const QString& letters,
                          const QString& name, int index, const QString& expected) {
            QTest::newRow(tag) << mode << begin << 0 << 2 << mask << letters << name << index << expected;
        };
        numbers("1 begin first", 1, true, 0, 2, "", "a.txt", 0, "00a.txt");
        numbers("1 begin third", 1, true, 0, 2, "", "c.txt", 2, "02c.txt");
        numbers("1 end", 1, false, 1, 2, "", "photo.jpg", 0, "photo01.jpg");
        numbers("1 end two dots", 1, false, 1, 2, "", "archive.tar.gz", 0, "archive.tar01.gz");
        numbers("1 end no dot", 1, false, 1, 2, "", "notes", 0, "notes01");
        // A dot in first place starts the ending, so the base is empty and the value goes in front
        // of the dot.
        numbers("1 end leading dot", 1, false, 1, 2, "", ".htaccess", 0, "01.htaccess");
        // An empty line still gets its value: start 3 plus index 4 gives 7.
        numbers("1 empty line", 1, false, 3, 1, "", "", 4, "7");
        // The length pads but never cuts: 998 + 5 = 1003 keeps its four digits although the
        // minimum is 2.
        numbers("1 longer than the minimum", 1, true, 998, 2, "", "x", 5, "1003x");
        numbers("1 length 10", 1, true, 5, 10, "", "", 0, "0000000005");
        numbers("1 length 1", 1, true, 0, 1, "", "a", 12, "12a");
        numbers("1 percent kept", 1, true, 0, 2, "", "50% off.txt", 0, "0050% off.txt");
        numbers("1 trims", 1, true, 0, 2, "", "a ", 0, "00a");
        numbers("1 trims the value side", 1, false, 0, 2, "", " ", 0, "00");
        // The sum has to be formed in more than 32 bits: 2147483647 + 1 must not wrap to a
        // negative number.
        numbers("1 beyond 32 bits", 1, true, 2147483647, 2, "", "a", 1, "2147483648a");
        numbers("2 mask", 2, true, 1, 2, "%o_%n", "photo.jpg", 0, "photo_01.jpg");
        numbers("2 mask without old name", 2, true, 1, 2, "IMG%n", "photo.jpg", 0, "IMG01.jpg");
        numbers("2 mask value only", 2, true, 1, 2, "%n", "notes", 0, "01");
        // In "%o (100%) %n" the percent before the bracket is no code. It is copied and the rest
        // of the mask is dropped, which leaves "photo (100%"; the ending .jpg is added afterwards.
        numbers("2 stray percent ends the mask", 2, true, 1, 2, "%o (100%) %n", "photo.jpg", 0,
                "photo (100%.jpg");
        numbers("2 codes repeat", 2, true, 7, 3, "%n%o%n", "a.b", 0, "007a007.b");
        numbers("2 capital codes are text", 2, true, 1, 2, "%N", "a.b", 0, "%.b");
        numbers("2 percent at the end", 2, true, 1, 2, "x%n%", "a.b", 0, "x01%.b");
        numbers("2 leading dot has no base", 2, true, 1, 2, "[%o]%n", ".rc", 0, "[]01.rc");
        // The base here is "%n%o". It is inserted as plain text, so codes inside a file name are
        // not expanded a second time.
        numbers("2 base percent verbatim", 2, true, 1, 2, "%o-%n", "%n%o.txt", 0, "%n%o-01.txt");
        letters("3 Y first", 3, true, "", "Y", "", 0, "Y");
        // Y is position 24, and 24 + 2 = 26 is the first two-letter value, AA.
        letters("3 Y third", 3, true, "", "Y", "", 2, "AA");
        letters("3 y lower", 3, true, "", "y", "", 3, "ab");
        // Ab is position 27, so index 1 gives 28, which is AC. In this row and the next the case
        // of the last start letter sets the case of the whole value.
        letters("3 Ab is lower", 3, true, "", "Ab", "x", 1, "acx");
        letters("3 aZ is capital", 3, true, "", "aZ", "x", 0, "AZx");
        letters("3 end", 3, false, "", "A", "photo.jpg", 0, "photoA.jpg");
        // ZZ is position 701; 701 + 2 = 703, one past AAA at 702, gives AAB.
        letters("4 ZZ third", 4, true, "%n-%o", "ZZ", "photo.jpg", 2, "AAB-photo.jpg");
        letters("4 no minimum length", 4, true, "%n", "A", "a", 0, "A");
    }
    void enumerate() {
        QFETCH(int, mode);
        QFETCH(bool, addBegin);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, mask);
        QFETCH(QString, letters);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(CEnumerationTransform(EnumerationMode(mode), addBegin, start, length, mask, letters)
                     .Apply(name, index),
                 expected);
    }

    // The sequence has no zero letter: A counts as 1 and Z as 26, and the position is one less
    // than the sum. BA is 2 * 26 + 1 = 53, so its position is 52.
    void letterSequence_data() {
        QTest::addColumn<qulonglong>("index");
        QTest::addColumn<QString>("letters");
        QTest::newRow("0") << 0ull << "A";
        QTest::newRow("25") << 25ull << "Z";
        QTest::newRow("26") << 26ull << "AA";
        QTest::newRow("27") << 27ull << "AB";
        QTest::newRow("51") << 51ull << "AZ";
        QTest::newRow("52") << 52ull << "BA";
        QTest::newRow("701") << 701ull << "ZZ";
        QTest::newRow("702") << 702ull << "AAA";
        // This position lies just above the signed 32-bit maximum of 2147483647.
        QTest::newRow("FZZZZZZ") << 2174767061ull << "FZZZZZZ";
        // The largest unsigned 64-bit position takes 14 letters, which is the bound used in the
        // wrap test below.
        QTest::newRow("largest") << 18446744073709551615ull << "GKGWBYLWRXTLPP";
    }
    void letterSequence() {
        QFETCH(qulonglong, index);
        QFETCH(QString, letters);
        QCOMPARE(LetterSequence(index, false), letters);
        QCOMPARE(LetterSequence(index, true), letters.toLower());
        // The start letters spell the same position they name.
        QCOMPARE(StartLetterIndex(letters), index);
        QCOMPARE(StartLetterIndex(letters.toLower()), index);
    }
    // Two hundred letters name a position far beyond 64 bits. The calculation may wrap but must
    // still give a usable value, hence the check for 1 to 14 letters. The last line shows the wrap
    // exactly: the largest position plus 1 is 0, which is A.
    void longStartLettersWrapWithoutFailing() {
        const QString letters(200, u'z');
        const CEnumerationTransform enumeration(EnumerationMode::Letters, true, 0, 2, QString(), letters);
        QVERIFY(!enumeration.Value(0).isEmpty());
        QVERIFY(enumeration.Value(0).size() <= 14);
        QCOMPARE(LetterSequence(StartLetterIndex(u"GKGWBYLWRXTLPP") + 1, false), QStringLiteral("A"));
    }
    // The line index is 64 bits wide as well: 2147483647 + 2^40 = 1101659111423 must come out in
    // full.
    void countsBeyondIntLines() {
        const CEnumerationTransform enumeration(EnumerationMode::Numbers, true, 2147483647, 1, QString(),
                                                QString());
        QCOMPARE(enumeration.Value(int64_t(1) << 40), QString::number(2147483647ll + (1ll << 40)));
    }

    void applyNameMask_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text") << "abc"
                                    << "b" << true << "abc";
        QTest::newRow("empty mask") << ""
                                    << "b" << true << "";
        QTest::newRow("both codes") << "%o-%n"
                                    << "b" << true << "b-7";
        // Without a value %n is no code, so it acts like a stray percent: the sign is copied and
        // the mask ends there, before the second %o.
        QTest::newRow("no value ends at n") << "%o-%n-%o"
                                            << "b" << false << "b-%";
        QTest::newRow("lone percent") << "a%"
                                      << "b" << true << "a%";
        // A doubled percent is not an escape. The first one is followed by no code, so the result
        // stops after it.
        QTest::newRow("percent percent") << "%%o"
                                         << "b" << true << "%";
        QTest::newRow("inserted text not expanded") << "%o%o"
                                                    << "%o" << true << "%o%o";
    }
    void applyNameMask() {
        QFETCH(QString, mask);
        QFETCH(QString, base);
        QFETCH(bool, hasValue);
        QFETCH(QString, expected);
        // The view passed below does not own its characters, so this string has to live until the
        // call returns.
        const QString value = QStringLiteral("7");
        QCOMPARE(ApplyNameMask(mask, base, hasValue ? std::optional<QStringView>(value) : std::nullopt),
                 expected);
    }

    // The blank middle line uses up a number too and becomes 02, so the third line gets 03 and
    // numbers stay equal to line positions.
    void runEnumerationCountsEveryLine() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        left.SetText(QStringLiteral("a.txt\r\n\r\nc.txt"));
        RunEnumeration(model, EnumerationMode::Numbers, false, 1, 2, QString(), QString());
        QCOMPARE(left.Text(), QStringLiteral("a01.txt\r\n02\r\nc03.txt"));
        QCOMPARE(right.Text(), left.Text());
    }
};

QTEST_GUILESS_MAIN(TestEnumeration)
#include "test_enumeration.moc"

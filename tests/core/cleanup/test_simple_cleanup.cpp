/*
 * Checks the cleanup whose steps are switched on by option bits, and the helpers beside it:
 * replacing text, decoding escapes, and turning pairs of search and replacement items into stored
 * quoted lists and back. The basic cleanup is compared with the transform under the matching
 * options, so the two cannot drift apart unnoticed. Rows that do not bring their own pair lists
 * take the defaults of ProgramSettings.
 */
#include "core/cleanup/SimpleCleanup.h"
#include "core/cleanup/SimpleCleanupValues.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/QuotedList.h"
#include "support/ByteEscapes.h"

#include <QTest>

class TestSimpleCleanup : public QObject {
    Q_OBJECT
private slots:
    void simpleCleanup_data() {
        QTest::addColumn<QString>("name");
        // The bits, as the rows show them: 1 dots, 2 underscores, 4 apostrophes, 8 escapes, 16
        // search and replace, 32 matching case in that search, 64 character pairs. So 66 is pairs
        // and underscores, and 127 is all of them.
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("searchChars");
        QTest::addColumn<QString>("replaceChars");
        QTest::addColumn<QString>("expected");
        const ProgramSettings d;
        auto row = [&](const char* tag, const QString& name, int options, const QString& expected) {
            QTest::newRow(tag) << name << options << QString() << QString() << d.SimpleCleanupSearchChars
                               << d.SimpleCleanupReplaceChars << expected;
        };
        auto search = [&](const char* tag, const QString& name, int options, const QString& s,
                          const QString& r, const QString& expected) {
            QTest::newRow(tag) << name << options << s << r << d.SimpleCleanupSearchChars
                               << d.SimpleCleanupReplaceChars << expected;
        };
        auto pairs = [&](const char* tag, const QString& name, const QString& from, const QString& to,
                         const QString& expected) {
            QTest::newRow(tag) << name << 64 << QString() << QString() << from << to << expected;
        };
        // Dots before the last one become spaces, but underscores do so in the ending too.
        row("dots and underscores", "a.b_c.tx_t", 3, "a b c.tx t");
        row("dots", "my.file.name.txt", 1, "my file name.txt");
        row("no dot", "name_1", 3, "name 1");
        row("leading dot", ".hidden", 3, ".hidden");
        row("trailing dot", "name.", 3, "name.");
        row("apostrophes", QStringLiteral("it\u00B4s rock`n roll.mp3"), 4, "it's rock'n roll.mp3");
        row("escape", "50%25 off.txt", 8, "50% off.txt");
        row("control value stays", "a%0Ab.txt", 8, "a%0Ab.txt");
        row("malformed escapes", "%zz%4.txt", 8, "%zz%4.txt");
        // Dots and underscores are converted before escapes are decoded, so what an escape yields
        // stays: %2E is still a dot, and in the next row %5f is still an underscore.
        // CCleanupTransform does it the other way round for underscores.
        row("decoded dot not converted", "a%2Eb.txt", 9, "a.b.txt");
        row("decoded underscore not converted", "a%5fb_c.txt", 10, "a_b c.txt");
        row("pairs after underscores", QStringLiteral("Müller_Äpfel.txt"), 66, "Mueller Aepfel.txt");
        row("sharp s", QStringLiteral("Straße.txt"), 64, "Strasse.txt");
        row("empty", "", 127, "");
        row("carriage return dropped", "a_b.txt\r", 3, "a b.txt");
        // Whatever follows a line feed is cut off with it, here the ending as well.
        row("cut at the line feed", "a_b\nc.txt", 3, "a b");
        row("no options", "a.b_c.txt", 0, "a.b_c.txt");
        // Bit 32 without 16 has no search to act on, and 128 changes nothing.
        row("unknown bits", "a.b_c.txt", 128 | 32, "a.b_c.txt");
        row("escape in the ending", "a.t%41t", 8, "a.tAt");
        search("ignoring case", "aXbxc.txt", 16, "x", "y", "aybyc.tyt");
        search("matching case", "aXbxc.txt", 48, "x", "y", "aXbyc.tyt");
        // A match may lie before or after the last dot, as the ending "tyt" above shows, but text
        // that spans the dot is not found.
        search("never across the last dot", "file.txt", 16, "e.t", "Z", "file.txt");
        search("case covers ASCII only", QStringLiteral("ÄRGER ärger.txt"), 16, QStringLiteral("ä"), "ae",
               QStringLiteral("ÄRGER aerger.txt"));
        // Each of the three letters becomes "aa", which gives six; searching the result again
        // would never come to an end.
        search("replacement not searched again", "aaa", 16, "a", "aa", "aaaaaa");
        search("replacement dot kept", "a_b.txt", 18, "b", ".", "a ..txt");
        search("empty search", "abc.txt", 16, "", "x", "abc.txt");
        // With lists of unequal length no pair is applied, not even the first, which is whole.
        // DecodeCharacterPairs, tested below, does keep the whole pairs of such lists.
        pairs("unequal lists", QStringLiteral("äö.txt"), QStringLiteral("\"ä\";\"ö\""), "\"ae\"",
              QStringLiteral("äö.txt"));
        pairs("empty lists", QStringLiteral("ä.txt"), "", "", QStringLiteral("ä.txt"));
        // The pairs run in turn over the whole name: a to x gives "xbc", in which the second pair
        // then finds "xb".
        pairs("later pair sees earlier result", "abc.txt", "\"a\";\"xb\"", "\"x\";\"Y\"", "Yc.txt");
        pairs("empty search item does nothing", "abc.txt", "\"\";\"b\"", "\"Q\";\"B\"", "aBc.txt");
        pairs("pairs match case", "Aa.txt", "\"a\"", "\"b\"", "Ab.txt");
        // 66 pairs that find nothing fill the lists, so the two that matter stand at places 67 and
        // 68. There x to y makes "ayb.tyt", and ay to Z makes "Zb.tyt" of that, which shows that
        // their order holds too.
        QStringList manyFrom, manyTo;
        for (int k = 0; k < 66; ++k) {
            manyFrom << QStringLiteral("q%1").arg(k);
            manyTo << QStringLiteral("-");
        }
        manyFrom << "x"
                 << "ay";
        manyTo << "y"
               << "Z";
        pairs("pairs past the 64th", "axb.txt", QuotedList::Encode(manyFrom), QuotedList::Encode(manyTo),
              "Zb.tyt");
    }
    void simpleCleanup() {
        QFETCH(QString, name);
        QFETCH(int, options);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, searchChars);
        QFETCH(QString, replaceChars);
        QFETCH(QString, expected);
        QCOMPARE(CSimpleCleanupTransform(options, search, replacement, searchChars, replaceChars).Apply(name),
                 expected);
    }

    void basicSimpleCleanup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dots and underscores") << "a.b_c.tx_t"
                                              << "a b c.tx t";
        QTest::newRow("leading dot") << ".hidden"
                                     << ".hidden";
        QTest::newRow("trailing dot") << "name."
                                      << "name.";
        // The first two dots become spaces; the last one stays though nothing follows it.
        QTest::newRow("dots only") << "..."
                                   << "  .";
        QTest::newRow("carriage return") << "a.b.c\r"
                                         << "a b.c";
        // The cut at the line break comes before the last dot is looked for. Otherwise the dot of
        // ".c" would be the last one, and the dot in "a.b" would become a space.
        QTest::newRow("dot after the line break") << "a.b\r.c"
                                                  << "a.b";
        QTest::newRow("empty") << ""
                               << "";
    }
    void basicSimpleCleanup() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(BasicSimpleCleanup(name), expected);
        const ProgramSettings d;
        // 3 is dots and underscores, with search and replacement left empty. Both ways must give
        // the same result for each name, so a new rule for one has to go into the other.
        const CSimpleCleanupTransform options3(3, {}, {}, d.SimpleCleanupSearchChars,
                                               d.SimpleCleanupReplaceChars);
        QCOMPARE(options3.Apply(name), expected);
    }

    void replaceAll_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("expected");
        QTest::newRow("non-overlapping") << "aaaa"
                                         << "aa"
                                         << "b" << true << "bb";
        // The search goes from left to right and on behind each match: the first two letters
        // become "b", and the third is left alone.
        QTest::newRow("odd run") << "aaa"
                                 << "aa"
                                 << "b" << true << "ba";
        QTest::newRow("growing") << "aaa"
                                 << "a"
                                 << "aa" << true << "aaaaaa";
        // Ignoring case concerns only the match; the replacement goes in as written, whatever the
        // case of the text it replaces.
        QTest::newRow("keeps replacement case") << "ABab"
                                                << "ab"
                                                << "xY" << false << "xYxY";
        QTest::newRow("match case") << "ABab"
                                    << "ab"
                                    << "x" << true << "ABx";
        QTest::newRow("removal") << "a-b-c"
                                 << "-"
                                 << "" << true << "abc";
        QTest::newRow("empty target") << ""
                                      << "a"
                                      << "b" << false << "";
        // An empty text could be found at every place, so it must leave the target as it is.
        QTest::newRow("empty search") << "abc"
                                      << ""
                                      << "b" << false << "abc";
        // A byte escape of a name that is not UTF-8 is replaced where it stands alone, never
        // out of a character written as a surrogate pair.
        const QString pile = QString::fromUtf8("\xf0\x9f\x92\xa9");
        QTest::newRow("escape inside no pair")
            << pile + ByteEscaped("\xa9") << ByteEscaped("\xa9") << "x" << true << pile + "x";
        // The same rule with the escape before the pair and case ignored, as that kind of search
        // must keep pairs whole too.
        QTest::newRow("escape inside no pair, any case")
            << ByteEscaped("\xa9") + pile << ByteEscaped("\xa9") << "x" << false << "x" + pile;
        QTest::newRow("accents are not folded")
            << QStringLiteral("Éé") << QStringLiteral("é") << "e" << false << QStringLiteral("Ée");
    }
    void replaceAll() {
        QFETCH(QString, target);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceAll(target, search, replacement, matchCase), expected);
    }

    void decodeHex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("space") << "%20"
                               << " ";
        // The value is taken as the code of one character, E4 for "ä", and not as a byte of UTF-8.
        QTest::newRow("either case") << "%e4%E4" << QStringLiteral("ää");
        QTest::newRow("top value") << "%FF" << QStringLiteral("\u00FF");
        // 20 is the lowest value decoded; 1F would give a control character, so the escape stays
        // as text.
        QTest::newRow("lowest decoded") << "%20%1F"
                                        << " %1F";
        QTest::newRow("no second pass") << "%2541"
                                        << "%41";
        // The first percent sign has no two hex digits behind it and stays; reading goes on with
        // the next character, where %41 gives "A".
        QTest::newRow("percent before escape") << "%%41"
                                               << "%A";
        QTest::newRow("one digit at the end") << "a%4"
                                              << "a%4";
        QTest::newRow("percent at the end") << "a%"
                                            << "a%";
        // These are digits in Unicode, yet they must not be read as 41.
        QTest::newRow("fullwidth digits are no hex")
            << QStringLiteral("%\uFF14\uFF11") << QStringLiteral("%\uFF14\uFF11");
    }
    void decodeHex() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DecodeHexEscapes(text), expected);
    }

    void pairRowsFromStoredLists() {
        // A hand-edited file may hold lists of different lengths: only whole pairs are rows.
        const QList<CharacterPair> rows =
            DecodeCharacterPairs(QStringLiteral("\"a\";\"b\";\"c\""), QStringLiteral("\"A\";\"\""));
        // "c" has no partner and is left out. A quoted empty item does count, so "b" stays a row
        // with nothing as its replacement.
        QCOMPARE(rows, (QList<CharacterPair>{{"a", "A"}, {"b", ""}}));
        QVERIFY(DecodeCharacterPairs(QString(), QStringLiteral("\"x\"")).isEmpty());
    }

    void pairRowsToStoredLists() {
        // Text is cut at its first quote, so the first row is stored as a and x, and the second
        // has nothing left to search for. Rows without a search text are dropped together with
        // their replacement, while an empty replacement and a repeated c are kept: five rows go in
        // and three come out.
        const auto [search, replace] = EncodeCharacterPairs(
            {{"a\"b", "x\"y"}, {"\"q", "dropped"}, {"", "dropped too"}, {"c", ""}, {"c", "twice"}});
        QCOMPARE(search, QStringLiteral("\"a\";\"c\";\"c\""));
        QCOMPARE(replace, QStringLiteral("\"x\";\"\";\"twice\""));
        // Without rows both stored texts are empty, not a pair of quotes, which would stand for
        // one empty item.
        const auto [noSearch, noReplace] = EncodeCharacterPairs({});
        QCOMPARE(noSearch, QString());
        QCOMPARE(noReplace, QString());
    }
};

QTEST_GUILESS_MAIN(TestSimpleCleanup)
#include "test_simple_cleanup.moc"

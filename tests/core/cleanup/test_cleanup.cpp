/*
 * Pins down how names are cleaned up, from the character classes and the ASCII case mapping to the
 * full transform, run on single names, on its own result and on the lines of a rename model.
 * Tables of rows feed most of the checks, and the tag of a row names the rule it holds. Many rows
 * use the default filter of ProgramSettings, so a change of that default can change the names
 * expected here.
 */
#include "core/cleanup/CCleanupTransform.h"
#include "core/cleanup/NameCharacters.h"
#include "core/cleanup/SimpleCleanup.h"
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/settings/ProgramSettings.h"
#include "core/tools/Capitalization.h"
#include "core/tools/FileEndings.h"
#include "core/tools/Manipulation.h"
#include "support/ByteEscapes.h"

#include <QTest>

// Qt Test calls a slot once for each row of the slot with the same name and "_data" added. QFETCH
// finds a column by its name, so names and types must match addColumn.
class TestCleanup : public QObject {
    Q_OBJECT
private slots:
    void characterClasses_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("classes"); // h hex, d digit, l letter, w white space
        QTest::newRow("0") << 0x30 << "hd";
        QTest::newRow("f") << 0x66 << "hl";
        QTest::newRow("g") << 0x67 << "l";
        // A digit outside ASCII is no hex digit: this row and the arabic-indic three below have
        // "d" without "h".
        QTest::newRow("superscript two") << 0xB2 << "d";
        QTest::newRow("superscript one") << 0xB9 << "d";
        QTest::newRow("one quarter is no digit") << 0xBC << "";
        QTest::newRow("A grave") << 0xC0 << "l";
        QTest::newRow("multiplication sign") << 0xD7 << "";
        QTest::newRow("division sign") << 0xF7 << "";
        QTest::newRow("y diaeresis") << 0xFF << "l";
        // Unicode counts U+00AA as a letter and U+0085, below, as white space; both must be
        // refused here, so the tests of QChar would not do.
        QTest::newRow("feminine ordinal is no letter") << 0xAA << "";
        QTest::newRow("tab") << 0x09 << "w";
        QTest::newRow("carriage return") << 0x0D << "w";
        QTest::newRow("unit separator") << 0x1F << "";
        QTest::newRow("next line is no space") << 0x85 << "";
        QTest::newRow("no-break space") << 0xA0 << "w";
        QTest::newRow("arabic-indic three") << 0x663 << "d";
        QTest::newRow("fullwidth A is no hex") << 0xFF21 << "l";
        QTest::newRow("ideographic space") << 0x3000 << "w";
        QTest::newRow("em dash") << 0x2014 << "";
        QTest::newRow("lone surrogate") << 0xD800 << "";
    }
    void characterClasses() {
        QFETCH(int, code);
        QFETCH(QString, classes);
        const char16_t c = char16_t(code);
        // Both ways are checked: "hd" for 0x30 also demands that it is no letter and no white
        // space, and an empty string that no class takes the character.
        QCOMPARE(NameCharacters::IsHexDigit(c), classes.contains(u'h'));
        QCOMPARE(NameCharacters::IsDigit(c), classes.contains(u'd'));
        QCOMPARE(NameCharacters::IsLetter(c), classes.contains(u'l'));
        QCOMPARE(NameCharacters::IsWhiteSpace(c), classes.contains(u'w'));
    }
    void caseMappingIsAsciiOnly() {
        // A full mapping would turn "ß" into "SS" and make the name longer; here letters outside
        // ASCII stay as they are.
        QCOMPARE(NameCharacters::Upper(QStringLiteral("straße äöü éz")), QStringLiteral("STRAßE äöü éZ"));
        QCOMPARE(NameCharacters::Lower(QStringLiteral("ÄÖÜ ÉZ")), QStringLiteral("ÄÖÜ Éz"));
    }

    void cleanupTransform_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString defaults = ProgramSettings().FilenameCleanups;
        auto row = [&](const char* tag, const QString& name, const QString& expected) {
            QTest::newRow(tag) << defaults << name << expected;
        };
        row("dots, underscores, brackets", "the_best.song.(live).mp3", "The Best Song (Live).mp3");
        row("escapes", "My%20Song%21.mp3", "My Song!.mp3");
        row("filter word leaves empty parentheses", "hello world (powered).avi", "Hello World.avi");
        row("filter word in capitals", "SHARED hello.avi", "Hello.avi");
        row("digits start words", "track 01 - title.mp3", "Track 01 - Title.mp3");
        // The dot between 1 and 5 stays, the one between 5 and f becomes a space, and the last one
        // starts the ending.
        row("dot between digits stays", "part1.5.final.avi", "Part1.5 Final.avi");
        row("tags", "[abc] some [2004] file [x264].mkv", "Some [2004] File [x264].mkv");
        // A tag stays when more than half of its characters are digits: [12a] has two of three,
        // while the empty one and [a1], with one of two, go.
        row("empty and mixed tags", "[]x[a1]y[12a].txt", "Xy[12A].txt");
        row("apostrophe", "don't stop.mp3", "Don't Stop.mp3");
        // The e stands both after and before a digit; the digit after it decides, so it stays
        // small, unlike the p of "2pac" below.
        row("letter before digits stays small", "show - s01e02 - pilot.avi", "Show - s01e02 - Pilot.avi");
        row("letter after digit", "2pac - song.mp3", "2Pac - Song.mp3");
        // One run turns a pair of spaces into one: three are a pair and a single one, which leaves
        // two.
        row("three spaces become two", "a   b.txt", "A  B.txt");
        row("spaces inside parentheses", "( a ).txt", "(A).txt");
        row("braces", "{ }x.txt", "X.txt");
        // "Ä" counts as a letter, so the P after it is inside the word and becomes small; "ä" has
        // no ASCII capital and stays.
        row("accented letters keep their case", "ÄPFEL und äpfel.txt", "Äpfel Und äpfel.txt");
        row("forbidden characters", "file:name?.txt", "Filename.txt");
        row("plus and equals", "a+b=c.txt", "A B C.txt");
        row("decoded percent is not decoded again", "%2541.txt", "%41.txt");
        row("filter word takes the extension", "command.com", "Command");
        row("filter word inside a word", "unshared.txt", "Un.txt");
        row("leading dot", ".hidden", ".Hidden");
        // A last dot at place 1 starts an ending, which stays small; the dot at place 0 in the row
        // above does not, so "hidden" is a word.
        row("last dot at 1", "a.b", "A.b");
        // A single character comes back unchanged, while a name of two is capitalized ("ab"
        // below).
        row("one character", "x", "x");
        row("empty", "", "");
        // Corners the rows above leave open.
        row("control value escape stays", "a%0Ab%00.txt", "A%0Ab%00.txt");
        row("escape at the very end", "ab%4", "Ab%4");
        // Each escape becomes one character with that code, so the two UTF-8 bytes of "ä" come out
        // as two characters.
        row("no multi-byte decoding", "%C3%A4.txt", QStringLiteral("\u00C3\u00A4.txt"));
        // Escapes are decoded before forbidden characters are dropped and before underscores
        // become spaces; this row and the next depend on that order.
        row("decoded forbidden character is dropped", "a%3Fb.txt", "Ab.txt");
        row("decoded underscore becomes space", "a%5Fb.txt", "A B.txt");
        row("superscripts count as digits", "[²³a].txt", "[²³A].txt");
        row("unclosed bracket ends the tag step", "[ab] c [de.txt", "C [De.txt");
        // The group runs from the first "[" to the first "]": "a[12" has two digits in four
        // characters, which is not more than half, so it goes.
        row("inner bracket belongs to the group", "[a[12]x.txt", "X.txt");
        row("half digits is not enough", "[a1] [ab12] [a12].txt", "[a12].txt");
        row("only a filter word", "shared", "");
        row("only an empty tag", "[]", "");
        row("tab is trimmed", "\tab c\t", "Ab C");
        row("backslash and slash and quotes", "a\\b/c\"d.txt", "Abcd.txt");
        row("dot at the end", "a.b.", "A B.");
        row("all dots at once", "1.2.3", "1.2.3");
        row("name of two characters", "ab", "Ab");
        // Taking "ab" out of "aabb" leaves a new "ab", which is not searched again.
        QTest::newRow("joined filter word stays") << "ab"
                                                  << "aabb.txt"
                                                  << "Ab.txt";
        QTest::newRow("filter word with a space") << " x|"
                                                  << "a x.txt"
                                                  << "A.txt";
        QTest::newRow("filter word with a space needs it") << " x|"
                                                           << "ax.txt"
                                                           << "Ax.txt";
        // The empty items after the bars take nothing out.
        QTest::newRow("filter in capitals") << "ABC||"
                                            << "xabcy.txt"
                                            << "Xy.txt";
        // A filter word that is a byte escape of a name that is not UTF-8 goes where it stands
        // alone, never out of a character written as a surrogate pair.
        const QString escape = ByteEscaped("\xa9");
        // U+1F4A9 is D83D DCA9 in UTF-16, with the same A9 at its end as the escaped byte; only
        // the escape that follows the pair may go.
        QTest::newRow("filter word inside no pair")
            << escape << QString::fromUtf8("\xf0\x9f\x92\xa9") + escape + ".txt"
            << QString::fromUtf8("\xf0\x9f\x92\xa9") + ".txt";
        // The words are taken out in the order of the list, each from the result of the one
        // before: without b, "abc" is "ac", which the second word then removes. The other order
        // would find no "ac" and leave "Ac.txt".
        QTest::newRow("filter words in order") << "b|ac|"
                                               << "abc.txt"
                                               << ".Txt";
        QTest::newRow("empty filter") << ""
                                      << "shared.txt"
                                      << "Shared.txt";
    }
    void cleanupTransform() {
        QFETCH(QString, filter);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(CCleanupTransform(filter).Apply(name), expected);
    }

    void cleanupTwice_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("twice");
        QTest::newRow("stable") << "the_best.song.(live).mp3"
                                << "The Best Song (Live).mp3";
        // Cleaning twice is not the same as cleaning once: three spaces become two, then one.
        QTest::newRow("spaces halve again") << "a   b.txt"
                                            << "A B.txt";
        // The first run turns %25 into "%" and leaves "%41.txt"; the second reads %41 as "A".
        QTest::newRow("escape decoded on the second run") << "%2541.txt"
                                                          << "A.txt";
    }
    void cleanupTwice() {
        QFETCH(QString, name);
        QFETCH(QString, twice);
        const CCleanupTransform cleanup(ProgramSettings().FilenameCleanups);
        QCOMPARE(cleanup.Apply(cleanup.Apply(name)), twice);
    }

    void byteEscapesPassThroughTheNameOperations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("expected");
        // The bytes of a name that is not UTF-8 stay in place through every operation; ASCII
        // around them changes as usual.
        const QString e = ByteEscaped("\xe9"), f = ByteEscaped("\xe8");
        QTest::newRow("Cleanup") << "cleanup"
                                 << "Caf" + e + " Song." + f + "txt";
        QTest::newRow("basic Simple cleanup") << "basic"
                                              << "caf" + e + " song." + f + "txt";
        // The search finds the escape of \xe9 and puts a real "é" there; the one of \xe8 in the
        // ending matches nothing and stays.
        QTest::newRow("Simple cleanup, every option")
            << "simple" << QStringLiteral("caf\u00e9 Song.") + f + "txt";
        QTest::newRow("all capital") << "capital"
                                     << "CAF" + e + "_SONG." + f + "TXT";
        // The underscore is kept but parts the words, so the s after it becomes a capital.
        QTest::newRow("every word capital") << "words"
                                            << "Caf" + e + "_Song." + f + "txt";
        // The old ending goes as a whole, and its escape with it.
        QTest::newRow("replace all endings") << "ending"
                                             << "caf" + e + "_song.jpg";
        QTest::newRow("prefix") << "prefix"
                                << "X_caf" + e + "_song." + f + "txt";
    }
    void byteEscapesPassThroughTheNameOperations() {
        QFETCH(QString, operation);
        QFETCH(QString, expected);
        const QString name = ByteEscaped("caf\xe9_song.\xe8txt");
        QString result;
        // The last branch takes whatever operation is left, so a new row needs a branch of its own
        // or it is tested as a prefix.
        if (operation == QLatin1String("cleanup"))
            result = CCleanupTransform(ProgramSettings().FilenameCleanups).Apply(name);
        else if (operation == QLatin1String("basic"))
            result = BasicSimpleCleanup(name);
        else if (operation == QLatin1String("simple"))
            // Search and replace for the escape mends the name.
            result = CSimpleCleanupTransform(0x7F, ByteEscaped("\xe9"), QStringLiteral("\u00e9"),
                                             QStringLiteral("\"s\""), QStringLiteral("\"S\""))
                         .Apply(name);
        else if (operation == QLatin1String("capital"))
            result = CapitalizeName(name, CapitalizationMode::AllCapital);
        else if (operation == QLatin1String("words"))
            result = CapitalizeName(name, CapitalizationMode::EveryWordCapital);
        else if (operation == QLatin1String("ending"))
            result =
                ChangeFileEnding(name, FileEndingMode::ReplaceAllEndings, QString(), QStringLiteral("jpg"));
        else
            result = ManipulateName(name, ManipulationMode::AddPrefix, QStringLiteral("X_"));
        QCOMPARE(result, expected);
    }

    void cleanupThroughThePass() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        // The empty line and the line breaks must come through unchanged, and each line has its
        // own last dot: "c.d.e" keeps the one before e.
        left.SetText(QStringLiteral("a_b.txt\r\n\r\nc.d.e"));
        model.TransformLines(CCleanupTransform(ProgramSettings().FilenameCleanups));
        QCOMPARE(left.Text(), QStringLiteral("A B.txt\r\n\r\nC D.e"));
        // The test never writes to the right pane itself, so its text has to come from the model.
        QCOMPARE(right.Text(), left.Text());
    }
};

// Q_OBJECT in a .cpp file needs the .moc file included after the class. The guiless main makes a
// QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestCleanup)
#include "test_cleanup.moc"

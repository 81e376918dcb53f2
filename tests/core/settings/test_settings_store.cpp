/*
 * Tests how LoadSettings and SaveSettings carry a ProgramSettings record to and from an ini file,
 * and calls ConvertNumber and QuotedList directly for their edge cases. Fields() gives access to
 * the record's members as text under their key names, so data tables can name a field and its
 * value as strings. Most loading tests follow one path: fill a record with Garbage(), load into
 * it, build the expected record from Defaults() plus the fields a row names, and compare both
 * through Values(). Because whole records are compared, a value that ends up in the wrong field
 * fails the test as well.
 */
#include "core/settings/NumberConversion.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/QuotedList.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsStore.h"
#include "support/CTempTree.h"
#include "support/FileContent.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

namespace {

// Every field as text, so that tables can name fields by their keys.
struct Field {
    QString key;
    std::function<QString(const ProgramSettings&)> get;
    std::function<void(ProgramSettings&, const QString&)> set;
};

// The member name doubles as the key through #name, so the two cannot drift apart; renaming a
// member changes the key that the tables and the key order test look for.
#define TEXT_FIELD(name)                                                                                     \
    Field {                                                                                                  \
        QStringLiteral(#name), [](const ProgramSettings& s) { return s.name; },                              \
            [](ProgramSettings& s, const QString& v) { s.name = v; }                                         \
    }
// Text that is no number becomes 0, and the cast then narrows to the member's type: "77" gives 77
// in a uint8_t but true in a bool, which reads back as "1".
#define NUMBER_FIELD(name, type)                                                                             \
    Field {                                                                                                  \
        QStringLiteral(#name), [](const ProgramSettings& s) { return QString::number(s.name); },             \
            [](ProgramSettings& s, const QString& v) { s.name = type(v.toLongLong()); }                      \
    }

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. Its order must match kSettingsKeys, which keyTableCoversEveryField compares entry by
// entry.
const QList<Field>& Fields() {
    static const QList<Field> fields = {TEXT_FIELD(FilenameCleanups),
                                        NUMBER_FIELD(SimpleCleanupOptions, int32_t),
                                        TEXT_FIELD(SimpleCleanupSearch),
                                        TEXT_FIELD(SimpleCleanupReplace),
                                        TEXT_FIELD(SimpleCleanupSearchChars),
                                        TEXT_FIELD(SimpleCleanupReplaceChars),
                                        NUMBER_FIELD(Prompt, bool),
                                        NUMBER_FIELD(BasicSimpleCleanup, bool),
                                        NUMBER_FIELD(FolderDepth, uint8_t),
                                        NUMBER_FIELD(AddBegin, bool),
                                        NUMBER_FIELD(EnumStart, int32_t),
                                        NUMBER_FIELD(EnumLength, int32_t),
                                        TEXT_FIELD(EnumFileMask),
                                        TEXT_FIELD(EndOld),
                                        TEXT_FIELD(EndNew),
                                        TEXT_FIELD(ManiFileMask),
                                        TEXT_FIELD(ManiAdd),
                                        TEXT_FIELD(LastDir),
                                        NUMBER_FIELD(StartBrowser, bool),
                                        TEXT_FIELD(StartLetter),
                                        NUMBER_FIELD(CleanLists, bool),
                                        NUMBER_FIELD(WindowTop, bool),
                                        NUMBER_FIELD(GradientButtons, bool)};
    return fields;
}

// The search is exact, including case. An unknown key stops the whole run, so a misspelt key in a
// data table cannot pass unnoticed; qFatal does not return, which is why no return statement
// follows it.
const Field& FieldOf(const QString& key) {
    for (const Field& field : Fields()) {
        if (field.key == key)
            return field;
    }
    qFatal("no field %s", qPrintable(key));
}

// LastDir depends on the account running the test, so it is taken from QDir here and not written
// as a fixed text.
ProgramSettings Defaults() {
    ProgramSettings settings;
    settings.LastDir = QDir::homePath();
    return settings;
}

// A record whose every field differs from what a load would give, so a field left unread shows.
ProgramSettings Garbage() {
    ProgramSettings settings;
    // Text fields become "77" and numbers 77, while flags become true because 77 is not zero.
    for (const Field& field : Fields())
        field.set(settings, QStringLiteral("77"));
    return settings;
}

// The values of all 23 fields, each as "key=value".
QStringList Values(const ProgramSettings& settings) {
    // Comparing lists of text lets a failing QCOMPARE show the first differing entry together with
    // its key, which a comparison of two records could not print.
    QStringList values;
    for (const Field& field : Fields())
        values << field.key + u'=' + field.get(settings);
    return values;
}

// A byte literal with its NULs.
template <size_t n> QByteArray Bytes(const char (&text)[n]) {
    // The array's size is known at compile time, so bytes after an inner NUL are kept; a plain
    // const char* would end at the first one. The 1 taken off is the NUL that the compiler adds to
    // the literal.
    return QByteArray(text, n - 1);
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // No file exists at first, so the load must replace every garbage value with its default. The
    // save then creates the file.
    void firstRunUsesDefaultsAndWritesAllKeysInOrder() {
        CTempTree tree;
        const QString path = tree.Path(QStringLiteral("preferences.ini"));
        ProgramSettings settings = Garbage();
        LoadSettings(settings, path);
        QCOMPARE(Values(settings), Values(Defaults()));
        QVERIFY(SaveSettings(settings, path));
        // The format shown here is byte exact: numbers and FilenameCleanups stand bare, the other
        // texts get a pair of quotes. SimpleCleanupSearchChars already begins and ends with a
        // quote, so two stand at each end.
        const QByteArray expected =
            "[Kestrand]\n"
            "FilenameCleanups=http|www.|.com|.de|.org|.net|shared|powered|sponsored|"
            "sharelive|filedonkey|\n"
            "SimpleCleanupOptions=3\n"
            "SimpleCleanupSearch=\"\"\n"
            "SimpleCleanupReplace=\"\"\n"
            "SimpleCleanupSearchChars=\"\"ä\";\"ö\";\"ü\";\"Ä\";\"Ö\";\"Ü\";\"ß\"\"\n"
            "SimpleCleanupReplaceChars=\"\"ae\";\"oe\";\"ue\";\"Ae\";\"Oe\";\"Ue\";\"ss\"\"\n"
            "Prompt=0\n"
            "BasicSimpleCleanup=0\n"
            "FolderDepth=1\n"
            "AddBegin=1\n"
            "EnumStart=0\n"
            "EnumLength=2\n"
            "EnumFileMask=\"%o%n\"\n"
            "EndOld=\"\"\n"
            "EndNew=\"\"\n"
            "ManiFileMask=\"%o\"\n"
            "ManiAdd=\"\"\n"
            "LastDir=\"" +
            QDir::homePath().toUtf8() +
            "\"\n"
            "StartBrowser=0\n"
            "StartLetter=\"A\"\n"
            "CleanLists=0\n"
            "WindowTop=0\n"
            "GradientButtons=1\n";
        QCOMPARE(ReadFile(path), expected);
        ProgramSettings again = Garbage();
        LoadSettings(again, path);
        QCOMPARE(Values(again), Values(Defaults()));
    }

    // The key table gives every field its default: a record built over any old memory comes out
    // the same, and the table names each field once, in the file's order.
    void keyTableCoversEveryField() {
        // Raw buffers let the test choose what the memory holds before construction. A number left
        // unset by the constructor would read 0 in one record and 16843009 (four bytes of 1) in
        // the other. The fill is 1 since that is also a valid bool.
        alignas(ProgramSettings) unsigned char zeros[sizeof(ProgramSettings)];
        alignas(ProgramSettings) unsigned char ones[sizeof(ProgramSettings)];
        std::memset(zeros, 0, sizeof zeros);
        std::memset(ones, 1, sizeof ones);
        // There are no parentheses after the type on purpose: with them the language may zero the
        // memory before construction, which would hide a member that has no initial value.
        auto* fromZeros = new (zeros) ProgramSettings;
        auto* fromOnes = new (ones) ProgramSettings;
        QCOMPARE(Values(*fromZeros), Values(*fromOnes));
        // Objects made by placement new are not destroyed with their buffer, so the destructors
        // are called by hand to release the strings.
        fromZeros->~ProgramSettings();
        fromOnes->~ProgramSettings();

        QStringList keys;
        for (const SettingsKey& row : kSettingsKeys)
            keys << row.Key();
        QStringList fieldKeys;
        for (const Field& field : Fields())
            fieldKeys << field.key;
        // One comparison covers the number of keys, their spelling and their order.
        QCOMPARE(keys, fieldKeys);
        QCOMPARE(FindSettingsKey(QLatin1StringView("EnumLength"))->defaultNumber, 2);
        // The lookup itself is case-sensitive and gives null for an unknown key, although a file
        // may spell its keys in any case, as fileGivesValues shows.
        QVERIFY(!FindSettingsKey(QLatin1StringView("enumlength")));
    }

    void valueSurvivesRestart_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // This is the longest filter that comes back whole; three more characters are cut off
        // again. Other texts end at 255.
        const QString filter(32511, u'f');
        QTest::newRow("single blank") << "SimpleCleanupReplace"
                                      << " "
                                      << " ";
        QTest::newRow("blanks around a folder") << "LastDir"
                                                << "  /a b\t "
                                                << "  /a b\t ";
        QTest::newRow("empty folder") << "LastDir"
                                      << ""
                                      << "";
        QTest::newRow("letters beyond ASCII") << "ManiAdd"
                                              << "äöü€ß😀"
                                              << "äöü€ß😀";
        // The save adds a pair of quotes and the load removes one, so the value's own pair
        // survives. FilenameCleanups is written bare, so there the load removes the value's own
        // quotes and outer blanks.
        QTest::newRow("inner quotes kept") << "EnumFileMask"
                                           << "\"%o\""
                                           << "\"%o\"";
        QTest::newRow("negative start") << "EnumStart"
                                        << "-5"
                                        << "-5";
        QTest::newRow("smallest number") << "SimpleCleanupOptions"
                                         << "-2147483648"
                                         << "-2147483648";
        QTest::newRow("deepest folder depth") << "FolderDepth"
                                              << "255"
                                              << "255";
        QTest::newRow("flag off") << "GradientButtons"
                                  << "0"
                                  << "0";
        QTest::newRow("long filter whole") << "FilenameCleanups" << filter << filter;
        QTest::newRow("longer filter cut") << "FilenameCleanups" << filter + "ggg" << filter;
        QTest::newRow("filter loses its quotes") << "FilenameCleanups"
                                                 << "\"a|b\""
                                                 << "a|b";
        QTest::newRow("filter loses its blanks") << "FilenameCleanups"
                                                 << "  a|b\t"
                                                 << "a|b";
        QTest::newRow("text cut at 255") << "ManiAdd" << QString(300, u'x') << QString(255, u'x');
        // Each line break character turns into one blank, so "\r\n" leaves two.
        QTest::newRow("line break becomes a blank") << "ManiAdd"
                                                    << "a\nb\r\nc"
                                                    << "a b  c";
        // Written as it is, this folder would add a heading and a Prompt line to the file. With
        // blanks for the line breaks it stays one value and Prompt keeps its default.
        QTest::newRow("section in a folder name") << "LastDir"
                                                  << "/x\n[Kestrand]\nPrompt=1"
                                                  << "/x [Kestrand] Prompt=1";
    }
    void valueSurvivesRestart() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        CTempTree tree;
        const QString path = tree.Path(QStringLiteral("preferences.ini"));
        ProgramSettings settings = Defaults();
        FieldOf(key).set(settings, value);
        QVERIFY(SaveSettings(settings, path));
        // Loading into a garbage record instead of the saved one makes sure that the values come
        // from the file.
        ProgramSettings loaded = Garbage();
        LoadSettings(loaded, path);
        ProgramSettings expectedSettings = Defaults();
        FieldOf(key).set(expectedSettings, expected);
        QCOMPARE(Values(loaded), Values(expectedSettings));
    }

    void defaultSearchCharsGetOneMorePairOfQuotes() {
        CTempTree tree;
        const QString path = tree.Path(QStringLiteral("preferences.ini"));
        QVERIFY(SaveSettings(Defaults(), path));
        QVERIFY(ReadFile(path).contains(
            "\nSimpleCleanupSearchChars=\"\"ä\";\"ö\";\"ü\";\"Ä\";\"Ö\";\"Ü\";\"ß\"\"\n"));
        ProgramSettings loaded;
        LoadSettings(loaded, path);
        // The load takes one of the two outer quotes off each end, which leaves a regular quoted
        // list that decodes into seven items.
        QCOMPARE(QuotedList::Decode(loaded.SimpleCleanupSearchChars),
                 (QStringList{"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"}));
    }

    // Hand-edited files: what each line gives, with every other field at its default.
    void fileGivesValues_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        const QByteArray h = "[Kestrand]\n";
        // A key that is present but empty counts as 0 and does not fall back to the default of 1.
        // Depths outside 0 to 255 wrap around: 300 - 256 = 44, and -1 + 256 = 255.
        QTest::newRow("empty depth is 0") << h + "FolderDepth=" << QStringList{"FolderDepth=0"};
        QTest::newRow("depth 300 is 44") << h + "FolderDepth=300" << QStringList{"FolderDepth=44"};
        QTest::newRow("depth -1 is 255") << h + "FolderDepth=-1" << QStringList{"FolderDepth=255"};
        QTest::newRow("empty folder stays empty") << h + "LastDir=" << QStringList{"LastDir="};
        QTest::newRow("negative start") << h + "EnumStart=-5" << QStringList{"EnumStart=-5"};
        QTest::newRow("digits then letters") << h + "EnumLength=12abc" << QStringList{"EnumLength=12"};
        QTest::newRow("not a number")
            << h + "EnumLength=abc\nAddBegin=x" << QStringList{"EnumLength=0", "AddBegin=0"};
        QTest::newRow("any number sets a flag")
            << h + "Prompt=2\nWindowTop=-1" << QStringList{"Prompt=1", "WindowTop=1"};
        // Numbers beyond 32 bits stop at the nearest limit instead of wrapping.
        QTest::newRow("too large") << h + "SimpleCleanupOptions=99999999999"
                                   << QStringList{"SimpleCleanupOptions=2147483647"};
        QTest::newRow("too small") << h + "SimpleCleanupOptions=-99999999999"
                                   << QStringList{"SimpleCleanupOptions=-2147483648"};
        // The quotes go first, then the number conversion skips the blank that they had protected.
        QTest::newRow("quoted number") << h + "EnumStart=\" 7\"" << QStringList{"EnumStart=7"};
        QTest::newRow("case of key and section")
            << QByteArray("[KESTRAND]\nprompt=1\nENUMSTART=4") << QStringList{"Prompt=1", "EnumStart=4"};
        QTest::newRow("blanks and tabs around") << h + "  EndOld \t= \t x y \t" << QStringList{"EndOld=x y"};
        QTest::newRow("apostrophes") << h + "EndOld='a b'" << QStringList{"EndOld=a b"};
        // Quotes are removed only as a matching pair at both ends, so a single character is never
        // a pair. Just one pair goes: ""a"" becomes "a" with its inner quotes.
        QTest::newRow("mismatched quotes kept") << h + "EndOld=\"a'" << QStringList{"EndOld=\"a'"};
        QTest::newRow("lone quote kept") << h + "EndOld=\"" << QStringList{"EndOld=\""};
        QTest::newRow("one pair removed") << h + "EndOld=\"\"a\"\"" << QStringList{"EndOld=\"a\""};
        QTest::newRow("empty quotes") << h + "StartLetter=\"\"" << QStringList{"StartLetter="};
        QTest::newRow("filter in quotes")
            << h + "FilenameCleanups=\" a|b \"" << QStringList{"FilenameCleanups= a|b "};
        QTest::newRow("first of duplicate keys") << h + "Prompt=1\nPrompt=0" << QStringList{"Prompt=1"};
        // Sections whose names differ only in case count as one. The 9 belongs to another section
        // and is ignored, and the later Prompt=0 loses to the first Prompt=1.
        QTest::newRow("two sections")
            << h + "Prompt=1\n[Other]\nEnumStart=9\n[kestrand]\nEnumStart=4\nPrompt=0"
            << QStringList{"Prompt=1", "EnumStart=4"};
        QTest::newRow("other section only") << QByteArray("[Other]\nPrompt=1") << QStringList{};
        QTest::newRow("before any section") << QByteArray("Prompt=1\n[Kestrand]\n") << QStringList{};
        QTest::newRow("lines without =") << h + "Prompt\n=1\nEnumStart=3" << QStringList{"EnumStart=3"};
        QTest::newRow("blanks in the heading")
            << QByteArray(" [ Kestrand ] x\nPrompt=1") << QStringList{"Prompt=1"};
        // The emoji takes two UTF-16 units, here the 255th and 256th. A cut at 255 would split it,
        // so the whole character is dropped and 254 remain.
        QTest::newRow("no half character")
            << h + "ManiAdd=" + QByteArray(254, 'x') + "😀" << QStringList{"ManiAdd=" + QString(254, u'x')};
    }
    void fileGivesValues() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        CTempTree tree;
        tree.AddFile(QStringLiteral("preferences.ini"), content);
        ProgramSettings settings = Garbage();
        LoadSettings(settings, tree.Path(QStringLiteral("preferences.ini")));
        ProgramSettings expectedSettings = Defaults();
        // The text is split at its first equals sign only, so "LastDir=" sets an empty value and a
        // value may contain further equals signs.
        for (const QString& value : expected)
            FieldOf(value.section(u'=', 0, 0)).set(expectedSettings, value.section(u'=', 1));
        QCOMPARE(Values(settings), Values(expectedSettings));
    }

    // Damaged files: every readable value is taken, everything else keeps its default, and the
    // file can still be saved and read back; one holding NUL bytes is no text and is left as it
    // is.
    void badInput_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("text");
        // The formula yields 1 to 255 and never 0, so these bytes hold no NUL. As 37 and 255 share
        // no factor, all 255 values occur, line feeds, brackets and equals signs among them.
        QByteArray binary;
        for (int i = 0; i < 1024; ++i)
            binary.append(char(1 + (i * 37) % 255));
        const QByteArray huge(10 * 1024 * 1024, 'x');
        QTest::newRow("binary around the section")
            << binary + "\n[Kestrand]\nPrompt=1\n" + binary + "\nEnumStart=7\n" + binary
            << QStringList{"Prompt=1", "EnumStart=7"} << true;
        QTest::newRow("only binary") << binary << QStringList{} << true;
        // Loading still takes what it can: the NUL stays inside EndOld, and EnumLength becomes 0,
        // not its default 2, because a NUL is not skipped like white space before the 5.
        QTest::newRow("NULs") << Bytes("[Kestrand]\nEndOld=a\0b\nEnumLength=\0 5\n\0\0\nPrompt=1")
                              << QStringList{"EndOld=a" + QString(QChar(0)) + "b", "EnumLength=0", "Prompt=1"}
                              << false;
        QTest::newRow("10 MB value") << "[Kestrand]\nManiAdd=" + huge + "\nEnumStart=3\n"
                                     << QStringList{"ManiAdd=" + QString(255, u'x'), "EnumStart=3"} << true;
        QTest::newRow("10 MB line without =")
            << "[Kestrand]\n" + huge + "\nEnumStart=3" << QStringList{"EnumStart=3"} << true;
        QTest::newRow("a million empty lines") << "[Kestrand]\n" + QByteArray(1000000, '\n') + "EnumStart=3"
                                               << QStringList{"EnumStart=3"} << true;
        QTest::newRow("10 MB key") << "[Kestrand]\n" + huge + "=1\nEnumStart=3" << QStringList{"EnumStart=3"}
                                   << true;
        // The heading has no closing bracket, and the Prompt line below it must not count as part
        // of the program's section.
        QTest::newRow("10 MB heading")
            << "[" + huge + "\nPrompt=1\n[Kestrand]\nEnumStart=3" << QStringList{"EnumStart=3"} << true;
        // The byte order mark makes this UTF-16, so its zero bytes do not count as NULs in a text.
        // The value is a 1, then half a surrogate pair and a single odd byte, and the conversion
        // stops after the 1. The escape is written \000 in full because \01 would be read as one
        // character.
        QTest::newRow("odd UTF-16 length")
            << Bytes("\xFF\xFE[\0K\0e\0s\0t\0r\0a\0n\0d\0]\0\n\0P\0r\0o\0m\0p\0t\0=\0001\0\x00\xD8x")
            << QStringList{"Prompt=1"} << true;
        QTest::newRow("UTF-16 lone surrogate")
            << Bytes("\xFF\xFE[\0K\0e\0s\0t\0r\0a\0n\0d\0]\0\n\0E\0n\0d\0O\0l\0d\0=\0\x00\xD8x\0")
            << QStringList{QStringLiteral("EndOld=\uFFFDx")} << true;
    }
    void badInput() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        CTempTree tree;
        const QString path = tree.Path(QStringLiteral("preferences.ini"));
        tree.AddFile(QStringLiteral("preferences.ini"), content);
        ProgramSettings settings = Garbage();
        LoadSettings(settings, path);
        ProgramSettings expectedSettings = Defaults();
        for (const QString& value : expected)
            FieldOf(value.section(u'=', 0, 0)).set(expectedSettings, value.section(u'=', 1));
        QCOMPARE(Values(settings), Values(expectedSettings));
        QFETCH(bool, text);
        // Saving must refuse here and leave the content untouched. The snapshot covers the whole
        // tree, so an additional file left behind would fail the test too.
        if (!text) {
            QVERIFY(!SaveSettings(settings, path));
            QCOMPARE(tree.Snapshot(),
                     (QMap<QString, QByteArray>{{QStringLiteral("preferences.ini"), content}}));
            return;
        }
        // The save goes over the damaged file, and the second load must give the same values as
        // the first.
        QVERIFY(SaveSettings(settings, path));
        ProgramSettings again = Garbage();
        LoadSettings(again, path);
        QCOMPARE(Values(again), Values(expectedSettings));
    }

    void numberConversion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "42" << 42;
        QTest::newRow("leading white space") << " \t\r\n42" << 42;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("minus") << "-5" << -5;
        QTest::newRow("minus zero") << "-0" << 0;
        QTest::newRow("stops at a letter") << "12abc" << 12;
        QTest::newRow("stops at a blank") << "1 2" << 1;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("two signs") << "+-3" << 0;
        QTest::newRow("letters") << "abc" << 0;
        // White space is skipped before the sign but not after it, and a second sign also ends the
        // number, so both give 0.
        QTest::newRow("blank after sign") << "- 3" << 0;
        QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
        QTest::newRow("one above") << "2147483648" << std::numeric_limits<int>::max();
        QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
        QTest::newRow("one below") << "-2147483649" << std::numeric_limits<int>::min();
        // Leading zeros must not count towards an overflow. The next row has 26 nines, too many
        // even for 64 bits, so the conversion has to stop at the limit while it reads.
        QTest::newRow("many digits") << "000000000000000000000000012" << 12;
        QTest::newRow("huge") << "99999999999999999999999999" << std::numeric_limits<int>::max();
        // Unicode counts this character as a digit, but the conversion accepts just the ASCII
        // ones.
        QTest::newRow("full-width digit") << "\uFF11" << 0;
    }
    void numberConversion() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(ConvertNumber(text), expected);
    }

    void quotedList_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two items") << "\"a\";\"bc\"" << QStringList{"a", "bc"};
        QTest::newRow("empty text") << "" << QStringList{};
        QTest::newRow("empty item") << "\"\";\"x\"" << QStringList{"", "x"};
        QTest::newRow("outside ignored") << "x\"a\"y;;\"b\"z" << QStringList{"a", "b"};
        // An item without its closing quote ends before the last character of the text: "bcd gives
        // bc, and "b gives an empty item. A quote at the very end also gives an empty item.
        QTest::newRow("open last item") << "\"a\";\"bcd" << QStringList{"a", "bc"};
        QTest::newRow("quote last") << "\"a\";\"" << QStringList{"a", ""};
        QTest::newRow("quote before last") << "\"a\";\"b" << QStringList{"a", ""};
    }
    void quotedList() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(QuotedList::Decode(text), items);
    }

    void quotedListEncode() {
        QCOMPARE(QuotedList::Encode({"ä", "ö"}), QStringLiteral("\"ä\";\"ö\""));
        QCOMPARE(QuotedList::Encode({}), QString());
        // The format has no escape for a quote inside an item, so the item is written up to that
        // quote and the rest is lost. Items without quotes survive the round trip below, with
        // empty ones and outer blanks intact.
        QCOMPARE(QuotedList::Encode({"a\"b", ""}), QStringLiteral("\"a\";\"\""));
        const QStringList items{"ae", "", " x "};
        QCOMPARE(QuotedList::Decode(QuotedList::Encode(items)), items);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"

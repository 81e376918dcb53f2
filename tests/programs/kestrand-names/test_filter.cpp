/*
 * Runs the command-line program as a child process, feeds it names on standard input and checks
 * its output, error text and exit code. RunFilter is the one way in: it returns an Outcome whose
 * exit code is 0 for work done, help or version, 2 for refused values and wrong usage, and -1 when
 * the run itself failed. Arguments and expected results come mostly from the _data slots, which Qt
 * Test pairs by name with the slot that uses them.
 */
#include "core/platform/CStringTable.h"
#include "core/platform/Version.h"

#include <QProcess>
#include <QTest>

namespace {

struct Outcome {
    // No test expects -1, so a program that does not start, crashes or runs out of time fails the
    // comparison of exit codes.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Outcome RunFilter(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    // The macro must expand to a string literal. Arguments go over as a list without a shell, so
    // the quotes and semicolons in the rows reach the program unchanged.
    process.start(QStringLiteral(KESTRAND_NAMES), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closes standard input once the data is written; without the end of input the filter would
    // keep waiting and reach the time limit below.
    process.closeWriteChannel();
    // The limit is 60 seconds. exitCode means nothing after a crash, so the exit status is looked
    // at first; waiting also gathers the output, which keeps a large one from blocking the
    // program.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestFilter : public QObject {
    Q_OBJECT
private slots:
    void operations_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        // Underscores and stops before the ending turn into blanks, words get capitals, and SHARED
        // goes because of the default filter.
        QTest::newRow("cleanup with the default filter")
            << QStringList{"cleanup"} << QByteArray("the_best.song.(live).mp3\nSHARED hello.avi\n")
            << QByteArray("The Best Song (Live).mp3\nHello.avi\n");
        QTest::newRow("cleanup with an own filter")
            << QStringList{"cleanup", "--filter", "best|"} << QByteArray("the_best.mp3\n")
            << QByteArray("The.mp3\n");
        QTest::newRow("simple with defaults")
            << QStringList{"simple"} << QByteArray("a.b_c.txt\n") << QByteArray("a b c.txt\n");
        // The value 80 is 64 + 16: 16 alone turns on the search and 64 alone the character pairs,
        // as other rows show. The search ignores case and covers the ending, so X becomes y and
        // txt becomes tyt; the default pairs give ue for the u with two dots.
        QTest::newRow("simple search and pairs")
            << QStringList{"simple", "--options", "80", "--search", "x", "--replace=y"}
            << QByteArray("M\xc3\xbcller_X.txt\n") << QByteArray("Mueller_y.tyt\n");
        QTest::newRow("simple own pairs")
            << QStringList{"simple",      "--options",       "64",         "--search-chars",
                           "\"a\";\"b\"", "--replace-chars", "\"1\";\"2\""}
            << QByteArray("abc\n") << QByteArray("12c\n");
        QTest::newRow("basic") << QStringList{"basic"} << QByteArray("a.b_c.txt\n")
                               << QByteArray("a b c.txt\n");
        QTest::newRow("capitalize") << QStringList{"capitalize", "4"} << QByteArray("hELLO wORLD.TXT\n")
                                    << QByteArray("Hello World.Txt\n");
        // Counting starts at 0 with two digits in front of the name, and an empty line uses up a
        // number.
        QTest::newRow("enumerate defaults")
            << QStringList{"enumerate", "1"} << QByteArray("a\n\nc\n") << QByteArray("00a\n01\n02c\n");
        // Of --begin and --end the last one counts; the number goes before the ending.
        QTest::newRow("enumerate at the end")
            << QStringList{"enumerate", "1", "--begin", "--end", "--start", "9"}
            << QByteArray("a.txt\nb.txt\n") << QByteArray("a09.txt\nb10.txt\n");
        // 2147483647 is the largest signed 32-bit value, so the second line needs a type that
        // holds more. A length of 1 is only a minimum.
        QTest::newRow("enumerate beyond 32 bits")
            << QStringList{"enumerate", "1", "--start", "2147483647", "--length", "1"} << QByteArray("a\nb\n")
            << QByteArray("2147483647a\n2147483648b\n");
        QTest::newRow("enumerate letters by mask")
            << QStringList{"enumerate", "4", "--letters", "", "--mask", "%n-%o"}
            << QByteArray("x.jpg\ny.jpg\n") << QByteArray("A-x.jpg\nB-y.jpg\n");
        QTest::newRow("endings leading dot removed")
            << QStringList{"endings", "5", "--old", ".JPG", "--new", "png"} << QByteArray("a.jpg\nb.gif\n")
            << QByteArray("a.png\nb.gif\n");
        QTest::newRow("manipulate default mask")
            << QStringList{"manipulate", "3"} << QByteArray(" a.b \n") << QByteArray("a.b\n");
        QTest::newRow("manipulate suffix") << QStringList{"manipulate", "2", "--text", "_v2"}
                                           << QByteArray("a.b\n") << QByteArray("a_v2.b\n");
        QTest::newRow("crlf") << QStringList{"basic"} << QByteArray("a_b.txt\r\nc_d\r\n")
                              << QByteArray("a b.txt\nc d\n");
        QTest::newRow("missing final newline")
            << QStringList{"capitalize", "1"} << QByteArray("a\nb") << QByteArray("A\nB\n");
        // No bytes give no names, while a lone newline in the next row is one empty name and gets
        // 00.
        QTest::newRow("empty input") << QStringList{"capitalize", "1"} << QByteArray() << QByteArray();
        QTest::newRow("one empty line")
            << QStringList{"enumerate", "1"} << QByteArray("\n") << QByteArray("00\n");
        QTest::newRow("lone carriage return stays in the line")
            << QStringList{"capitalize", "1"} << QByteArray("a\rb\n") << QByteArray("A\rB\n");
        // The literal is split because a hex escape takes all hex digits that follow: \xffb would
        // be read as one value. A 0xc3 that announces a second byte must swallow neither the
        // newline nor the x.
        QTest::newRow("bytes that are not UTF-8 kept") << QStringList{"capitalize", "1"}
                                                       << QByteArray("a\xff"
                                                                     "b\xc3\n\xc3x\n")
                                                       << QByteArray("A\xff"
                                                                     "B\xc3\n\xc3X\n");
        QTest::newRow("Latin-1 name through an ending change")
            << QStringList{"endings", "5", "--old", "JPG", "--new", "jpg"}
            << QByteArray("caf\xe9.JPG\nok.JPG\n") << QByteArray("caf\xe9.jpg\nok.jpg\n");
        QTest::newRow("byte order mark kept") << QStringList{"capitalize", "1"}
                                              << QByteArray("\xef\xbb\xbf"
                                                            "a\n")
                                              << QByteArray("\xef\xbb\xbf"
                                                            "A\n");
        QTest::newRow("long line cut to 260")
            << QStringList{"capitalize", "1"} << QByteArray(300, 'a') + "\nb\n"
            << QByteArray(260, 'A') + "\nB\n";
        // Each accented letter takes two bytes in UTF-8, so 260 of the 300 characters end at byte
        // 520, not 260.
        QByteArray accents;
        for (int i = 0; i < 300; ++i)
            accents += "\xc3\xa9";
        QTest::newRow("cut counts characters, not bytes") << QStringList{"capitalize", "1"} << accents + "\n"
                                                          << accents.left(520) + "\n";
        // 5 << 20 is 5242880 bytes on one line. What lies beyond character 260 must not come out
        // as further names: the next line gets 01, not a higher number.
        QTest::newRow("huge line skipped in bounded memory")
            << QStringList{"enumerate", "1", "--end"} << QByteArray(5 << 20, 'x') + "\r\nlast"
            << QByteArray(260, 'x') + "00\nlast01\n";
    }
    void operations() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const Outcome outcome = RunFilter(arguments, input);
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.out, expected);
    }

    // Whatever the bytes, the operation changes what it changes and every other byte comes out
    // as it went in: overlong forms, surrogates written in UTF-8, values above U+10FFFF, broken
    // sequences.
    void bytesThatAreNotUtf8ComeOutAsTheyWentIn() {
        // Line by line: a three-byte sequence cut short, the surrogate U+D800, a value just past
        // U+10FFFF, an overlong slash, and a stray continuation byte. The letter after each of the
        // first four must still become a capital.
        const QByteArray input("\xe2\x82x\n\xed\xa0\x80y\n\xf4\x90\x80\x80z\n\xc0\xafw\n\x80\n");
        const Outcome outcome = RunFilter({"capitalize", "1"}, input);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.out, QByteArray("\xe2\x82X\n\xed\xa0\x80Y\n\xf4\x90\x80\x80Z\n\xc0\xafW\n\x80\n"));
    }

    void manyLinesAcrossBlocks() {
        QByteArray input;
        QByteArray expected;
        for (int i = 0; i < 200000; ++i) {
            // Alternating line ends and growing numbers shift the breaks, so over about 2.4
            // million bytes they fall at many different offsets in whatever blocks the program
            // reads.
            input += "name_" + QByteArray::number(i) + (i % 2 ? "\r\n" : "\n");
            expected += "name " + QByteArray::number(i) + "\n";
        }
        const Outcome outcome = RunFilter({"basic"}, input);
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out == expected);
    }

    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("message");
        QTest::newRow("length 11") << QStringList{"enumerate", "1", "--length", "11"} << 330;
        // -1 is taken as the value of --start, not as an unknown option, and then refused for
        // being negative.
        QTest::newRow("negative start") << QStringList{"enumerate", "2", "--start", "-1"} << 325;
        QTest::newRow("letters with a digit") << QStringList{"enumerate", "3", "--letters", "A1"} << 358;
        QTest::newRow("mask without n") << QStringList{"enumerate", "2", "--mask", "%o"} << 326;
        QTest::newRow("old ending only a dot") << QStringList{"endings", "2", "--old", "."} << 342;
        QTest::newRow("no new ending") << QStringList{"endings", "1"} << 343;
        QTest::newRow("mask without o") << QStringList{"manipulate", "3", "--text", "x%n"} << 351;
        QTest::newRow("nothing to add") << QStringList{"manipulate", "1"} << 352;
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, message);
        const Outcome outcome = RunFilter(arguments, "a\n");
        QCOMPARE(outcome.exitCode, 2);
        // The values are checked before any name is written, so a refusal leaves standard output
        // empty.
        QCOMPARE(outcome.out, QByteArray());
        QCOMPARE(QString::fromUtf8(outcome.err), CStringTable::Load(message) + u'\n');
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown operation") << QStringList{"rename"};
        QTest::newRow("missing mode") << QStringList{"capitalize"};
        QTest::newRow("mode out of range") << QStringList{"capitalize", "7"};
        QTest::newRow("mode 0") << QStringList{"endings", "0"};
        QTest::newRow("mode not a number") << QStringList{"manipulate", "x"};
        QTest::newRow("unknown option") << QStringList{"cleanup", "--filters", "x"};
        QTest::newRow("option of another operation") << QStringList{"basic", "--text", "x"};
        QTest::newRow("missing value") << QStringList{"enumerate", "1", "--start"};
        QTest::newRow("stray argument") << QStringList{"basic", "x"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const Outcome outcome = RunFilter(arguments, "a\n");
        QCOMPARE(outcome.exitCode, 2);
        QCOMPARE(outcome.out, QByteArray());
        // A refused value also ends with 2, so only the error text tells the two apart.
        QVERIFY(outcome.err.startsWith("usage: kestrand-names"));
    }

    // Help and version are asked for where an option or a mode stands, never by an option's value.
    void requests_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("version");
        QTest::newRow("--help alone") << QStringList{"--help"} << false;
        QTest::newRow("-h alone") << QStringList{"-h"} << false;
        QTest::newRow("help after an operation") << QStringList{"simple", "--help"} << false;
        QTest::newRow("help in place of a mode") << QStringList{"capitalize", "-h"} << false;
        QTest::newRow("help after options") << QStringList{"enumerate", "1", "--start", "3", "-h"} << false;
        QTest::newRow("--version alone") << QStringList{"--version"} << true;
        QTest::newRow("version after an operation") << QStringList{"basic", "--version"} << true;
    }
    void requests() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, version);
        const Outcome outcome = RunFilter(arguments, "a\n");
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.err, QByteArray());
        if (version) {
            QCOMPARE(outcome.out, QByteArray("kestrand-names " KESTRAND_VERSION "\n"));
            return;
        }
        for (const char* operation :
             {"cleanup", "simple", "basic", "capitalize", "enumerate", "endings", "manipulate"})
            QVERIFY2(outcome.out.contains(QByteArray("  ") + operation), operation);
    }

    void valuesThatLookLikeRequests_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("replace by -h")
            << QStringList{"simple", "--options", "16", "--search", "a", "--replace", "-h"}
            << QByteArray("-hbc\n");
        // --help does not occur in abc, so the line comes out unchanged and no help text appears.
        QTest::newRow("search for --help")
            << QStringList{"simple", "--options", "16", "--search", "--help", "--replace", "x"}
            << QByteArray("abc\n");
        QTest::newRow("suffix --version")
            << QStringList{"manipulate", "2", "--text", "--version"} << QByteArray("abc--version\n");
    }
    void valuesThatLookLikeRequests() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const Outcome outcome = RunFilter(arguments, "abc\n");
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.out, expected);
    }
};

// QProcess needs only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestFilter)
#include "test_filter.moc"

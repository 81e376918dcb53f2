/*
 * Checks name capitalization row by row, then once through the rename model. Qt Test calls the
 * slot ending in _data first and runs its partner once for each row, which casts the mode number
 * to the enum and compares the result. The last slot instead fills a pane, runs the tool and reads
 * the text back from both panes.
 */
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/tools/Capitalization.h"
#include "core/tools/RenameTools.h"

#include <QTest>

class TestCapitalization : public QObject {
    Q_OBJECT
private slots:
    void capitalize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        // The ß must survive: a full Unicode upper case would make it SS and lengthen the name.
        QTest::newRow("1 ASCII only") << QStringLiteral("straße.txt") << 1 << QStringLiteral("STRAßE.TXT");
        QTest::newRow("2") << "HeLLo.TXT" << 2 << "hello.txt";
        QTest::newRow("2 accents keep case") << QStringLiteral("ÄÉ AB") << 2 << QStringLiteral("ÄÉ ab");
        QTest::newRow("3") << "hELLO wORLD.TXT" << 3 << "Hello world.txt";
        QTest::newRow("3 leading blank") << " abc" << 3 << "abc";
        QTest::newRow("3 first is no letter") << "1ABC" << 3 << "1abc";
        QTest::newRow("4") << "hELLO wORLD.TXT" << 4 << "Hello World.Txt";
        QTest::newRow("4 spaces in the name") << "my file.txt" << 4 << "My File.Txt";
        QTest::newRow("4 hyphen") << "ab-cd" << 4 << "Ab-Cd";
        QTest::newRow("4 leading separator") << "_abc" << 4 << "_Abc";
        QTest::newRow("4 two spaces") << "a  b" << 4 << "A  B";
        // The Ä is kept as it stands and still counts as the first letter, so the R after it is
        // lowered.
        QTest::newRow("4 accented first letter") << QStringLiteral("ÄRGER") << 4 << QStringLiteral("Ärger");
        QTest::newRow("4 percent is a separator") << "50%off" << 4 << "50%Off";
        QTest::newRow("4 leading blank") << " abc" << 4 << "Abc";
        QTest::newRow("4 every separator")
            << QStringLiteral(".a-b_c+d~e#f'g!h\u00A7i$j%k&l(m)n=o{p[q]r}s t") << 4
            << QStringLiteral(".A-B_C+D~E#F'G!H\u00A7I$J%K&L(M)N=O{P[Q]R}S T");
        // Comma, semicolon, @ and tab start no new word, so b, c, d and e stay small.
        QTest::newRow("4 no other separators") << "a,b;c@d\te" << 4 << "A,b;c@d\te";
        QTest::newRow("5") << "archive.tar.gz" << 5 << "archive.tar.GZ";
        QTest::newRow("5 leading dot") << ".htaccess" << 5 << ".HTACCESS";
        QTest::newRow("5 no dot") << "readme" << 5 << "README";
        QTest::newRow("5 trailing dot") << "a.b." << 5 << "a.b.";
        QTest::newRow("6 no dot") << "README" << 6 << "readme";
        QTest::newRow("6 only the ending") << "ABC.TXT" << 6 << "ABC.txt";
        QTest::newRow("trims every mode") << QStringLiteral("\u00A0 ab \t") << 1 << "AB";
        QTest::newRow("trims unicode space") << QStringLiteral("\u3000ab\u2003") << 2 << "ab";
        QTest::newRow("keeps other controls")
            << QStringLiteral("\u001Fab") << 2 << QStringLiteral("\u001Fab");
        QTest::newRow("empty") << "" << 4 << "";
        // A mode outside the known ones returns the name as it came, blanks included, while the
        // known modes trim.
        QTest::newRow("unknown mode") << " Ab " << 7 << " Ab ";
    }
    void capitalize() {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(CapitalizeName(name, CapitalizationMode(mode)), expected);
    }

    // The text goes into the right pane alone, so with right justification on the tool has to read
    // from there. The result must land in both panes, and the empty line after the last break
    // stays empty.
    void runCapitalization() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        model.SetRightJustified(true);
        right.SetText(QStringLiteral("a.txt\r\n b \r\n"));
        RunCapitalization(model, CapitalizationMode::AllCapital);
        QCOMPARE(left.Text(), QStringLiteral("A.TXT\r\nB\r\n"));
        QCOMPARE(right.Text(), left.Text());
    }
};

// Qt Test runs this without a GUI application. The moc output is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCapitalization)
#include "test_capitalization.moc"

/*
 * Checks how file endings are added, removed and replaced. Each row gives a name, a mode number,
 * an old and a new ending and the expected name; the partner slot makes a single call and
 * compares. The ending is what follows the last dot, unless that dot is the first character. Known
 * modes trim the name before the work and the result after it, which several rows with blanks pin
 * down. The last slot runs a replacement over two lines of a pane.
 */
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/tools/FileEndings.h"
#include "core/tools/RenameTools.h"

#include <QTest>

class TestFileEndings : public QObject {
    Q_OBJECT
private slots:
    // By the rows, mode 1 appends an ending, 2 removes a matching one, 3 removes whatever ending
    // there is, 4 sets the ending and 5 replaces a matching one. The old ending matters in modes 2
    // and 5, the new one in 1, 4 and 5.
    void changeEnding_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("oldEnding");
        QTest::addColumn<QString>("newEnding");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 no ending") << "notes" << 1 << ""
                                     << "txt"
                                     << "notes.txt";
        QTest::newRow("1 with ending") << "a.jpg" << 1 << ""
                                       << "txt"
                                       << "a.jpg.txt";
        // The line is trimmed to nothing and still gets the ending, so a blank line turns into
        // ".txt".
        QTest::newRow("1 blank line") << "   " << 1 << ""
                                      << "txt"
                                      << ".txt";
        QTest::newRow("1 ending with dots") << "a" << 1 << ""
                                            << "tar.gz"
                                            << "a.tar.gz";
        QTest::newRow("2 match ignores case") << "photo.jpg" << 2 << "JPG"
                                              << ""
                                              << "photo";
        QTest::newRow("2 longer ending") << "photo.jpeg" << 2 << "JPG"
                                         << ""
                                         << "photo.jpeg";
        QTest::newRow("2 not the last ending") << "photo.jpg.bak" << 2 << "JPG"
                                               << ""
                                               << "photo.jpg.bak";
        // The comparison takes only the part after the last dot, here "gz", so an old ending that
        // contains a dot finds no match.
        QTest::newRow("2 old ending with a dot") << "a.tar.gz" << 2 << "tar.gz"
                                                 << ""
                                                 << "a.tar.gz";
        // Ignoring case covers ASCII letters; ä and Ä count as different.
        QTest::newRow("2 accents are not folded")
            << QStringLiteral("a.ä") << 2 << QStringLiteral("Ä") << "" << QStringLiteral("a.ä");
        QTest::newRow("2 leading dot is no ending") << ".jpg" << 2 << "jpg"
                                                    << ""
                                                    << ".jpg";
        QTest::newRow("2 blank line") << " \t " << 2 << "jpg"
                                      << ""
                                      << "";
        // Trimming has to come before the comparison, otherwise the ending would be "jpg" plus two
        // blanks and would not match.
        QTest::newRow("2 trailing blank before the match") << "photo.jpg  " << 2 << "jpg"
                                                           << ""
                                                           << "photo";
        // Removing the ending leaves "photo " with a blank at its end, so the result is trimmed
        // once more.
        QTest::newRow("2 blank left before the dot") << "photo .jpg" << 2 << "jpg"
                                                     << ""
                                                     << "photo";
        QTest::newRow("3 two endings") << "archive.tar.gz" << 3 << ""
                                       << ""
                                       << "archive.tar";
        QTest::newRow("3 leading dot") << ".htaccess" << 3 << ""
                                       << ""
                                       << ".htaccess";
        QTest::newRow("3 no dot") << "README" << 3 << ""
                                  << ""
                                  << "README";
        // A dot at the end starts an empty ending, and removing that ending takes the dot with it.
        QTest::newRow("3 trailing dot") << "file." << 3 << ""
                                        << ""
                                        << "file";
        // The last dot is the second character, so it starts an empty ending and goes. The first
        // dot remains as the base.
        QTest::newRow("3 only dots") << ".." << 3 << ""
                                     << ""
                                     << ".";
        QTest::newRow("4") << "photo.jpg" << 4 << ""
                           << "png"
                           << "photo.png";
        QTest::newRow("4 no ending") << "README" << 4 << ""
                                     << "png"
                                     << "README.png";
        // The leading dot starts no ending, so there is nothing to replace and the new ending is
        // appended to the whole name.
        QTest::newRow("4 leading dot") << ".htaccess" << 4 << ""
                                       << "png"
                                       << ".htaccess.png";
        QTest::newRow("4 blank line") << "  " << 4 << ""
                                      << "png"
                                      << ".png";
        QTest::newRow("5 match ignores case") << "photo.JPG" << 5 << "jpg"
                                              << "png"
                                              << "photo.png";
        QTest::newRow("5 no match") << "photo.gif" << 5 << "jpg"
                                    << "png"
                                    << "photo.gif";
        // The name ends in a dot, so its ending is empty and equals the empty old ending; png is
        // then put after the dot.
        QTest::newRow("5 empty ending matches empty") << "photo." << 5 << ""
                                                      << "png"
                                                      << "photo.png";
        // Unlike modes 1 and 4, this mode needs a match. The blank line has none, so it is merely
        // trimmed to nothing.
        QTest::newRow("5 blank line") << "  " << 5 << "jpg"
                                      << "png"
                                      << "";
        QTest::newRow("new ending blanks trimmed at the end") << "a" << 1 << ""
                                                              << "txt "
                                                              << "a.txt";
        // Mode 0 is not a known mode, so the name comes back untouched, blanks included.
        QTest::newRow("unknown mode") << " a.b " << 0 << ""
                                      << ""
                                      << " a.b ";
    }
    void changeEnding() {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, oldEnding);
        QFETCH(QString, newEnding);
        QFETCH(QString, expected);
        QCOMPARE(ChangeFileEnding(name, FileEndingMode(mode), oldEnding, newEnding), expected);
    }

    // The first line matches in spite of its capitals and the second does not, so one run shows
    // both outcomes. The right pane must end up with the same text as the left.
    void runFileEndings() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        left.SetText(QStringLiteral("a.JPG\r\nb.gif"));
        RunFileEndings(model, FileEndingMode::ReplaceEnding, QStringLiteral("jpg"), QStringLiteral("png"));
        QCOMPARE(left.Text(), QStringLiteral("a.png\r\nb.gif"));
        QCOMPARE(right.Text(), left.Text());
    }
};

QTEST_GUILESS_MAIN(TestFileEndings)
#include "test_file_endings.moc"

/*
 * Checks adding text before or after the base of a file name and rebuilding the base from a mask.
 * Each row is one call with a name, a mode number and a text, which is the prefix, the suffix or
 * the mask depending on the mode. The last slot applies a suffix to a whole pane through the
 * rename model.
 */
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/tools/Manipulation.h"
#include "core/tools/RenameTools.h"

#include <QTest>

class TestManipulation : public QObject {
    Q_OBJECT
private slots:
    void manipulate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 prefix") << "photo.jpg" << 1 << "new_"
                                  << "new_photo.jpg";
        QTest::newRow("1 trailing blank kept inside") << "photo.jpg" << 1 << "new "
                                                      << "new photo.jpg";
        // The joined name is trimmed, so a blank at the front of the prefix is lost, while one
        // between prefix and name, as in the row above, stays.
        QTest::newRow("1 leading blank removed") << "photo.jpg" << 1 << " new"
                                                 << "newphoto.jpg";
        QTest::newRow("1 name trimmed first") << "  photo.jpg" << 1 << "x"
                                              << "xphoto.jpg";
        QTest::newRow("2 suffix") << "photo.jpg" << 2 << "_v2"
                                  << "photo_v2.jpg";
        QTest::newRow("2 two endings") << "archive.tar.gz" << 2 << "_v2"
                                       << "archive.tar_v2.gz";
        QTest::newRow("2 no dot") << "notes" << 2 << "_v2"
                                  << "notes_v2";
        // The dot in first place makes the base empty, so the suffix lands before the dot.
        QTest::newRow("2 leading dot") << ".htaccess" << 2 << "_v2"
                                       << "_v2.htaccess";
        QTest::newRow("2 blank suffix at the end trimmed") << "notes" << 2 << "  "
                                                           << "notes";
        QTest::newRow("3 mask") << "photo.jpg" << 3 << "%o - copy"
                                << "photo - copy.jpg";
        QTest::newRow("3 repeated code") << "photo.jpg" << 3 << "x%o%o"
                                         << "xphotophoto.jpg";
        QTest::newRow("3 no dot") << "notes" << 3 << "%o - copy"
                                  << "notes - copy";
        // No value is supplied in this mode, so %n is a stray percent: the sign stays, the mask
        // ends, and the ending follows.
        QTest::newRow("3 n is no code") << "photo.jpg" << 3 << "%o%n"
                                        << "photo%.jpg";
        QTest::newRow("3 base percent verbatim") << "50%o.txt" << 3 << "[%o]"
                                                 << "[50%o].txt";
        // The base of ".rc" is empty, so %o adds nothing and "x" is followed by the ending.
        QTest::newRow("3 leading dot") << ".rc" << 3 << "x%o"
                                       << "x.rc";
        QTest::newRow("3 empty line") << "" << 3 << "%o"
                                      << "";
        QTest::newRow("unknown mode") << " a " << 4 << "x"
                                      << " a ";
    }
    void manipulate() {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ManipulateName(name, ManipulationMode(mode), text), expected);
    }

    // The closing line break leaves an empty last line. It is processed like the others and
    // becomes "_x".
    void runManipulation() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        left.SetText(QStringLiteral("a.txt\r\n"));
        RunManipulation(model, ManipulationMode::AddSuffix, QStringLiteral("_x"));
        QCOMPARE(left.Text(), QStringLiteral("a_x.txt\r\n_x"));
    }
};

QTEST_GUILESS_MAIN(TestManipulation)
#include "test_manipulation.moc"

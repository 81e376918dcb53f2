/*
 * Checks how a folder and a name are joined into a path, how a rename entry takes over such a path
 * or reports failure, and how a text pane held in memory counts lines and positions. The join
 * cases come from a data table; the other tests build their own objects and share nothing.
 */
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameFile.h"
#include "core/model/MakePath.h"
#include "support/CScriptedPrompts.h"

#include <QTest>

class TestRenameFile : public QObject {
    Q_OBJECT
private slots:
    void makePath_data() {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/home/u"
                               << "a.txt"
                               << "/home/u/a.txt";
        QTest::newRow("trailing separator") << "/"
                                            << "a.txt"
                                            << "/a.txt";
        QTest::newRow("empty directory") << ""
                                         << "a.txt"
                                         << "a.txt";
        // Only the slash separates, so a folder ending in a backslash still gets one.
        QTest::newRow("backslash is a character") << "/x\\"
                                                  << "a"
                                                  << "/x\\/a";
    }
    void makePath() {
        QFETCH(QString, directory);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // A failed join becomes a text that no row expects, so it shows up as a mismatch.
        QCOMPARE(MakePath(directory, name).value_or(QStringLiteral("<failed>")), expected);
    }
    void makePathLimit() {
        // The folder has 1 + 4084 = 4085 characters; the slash and nine more make 4095.
        const QString directory = QLatin1Char('/') + QString(4084, u'd');
        QVERIFY(MakePath(directory, QString(9, u'n')).has_value());   // 4095 characters
        QVERIFY(!MakePath(directory, QString(10, u'n')).has_value()); // 4096 characters
    }
    void setBuildsPathsAndReportsFailure() {
        CScriptedPrompts prompts;
        CRenameFile entry;
        QVERIFY(entry.Set(QStringLiteral("/d"), QStringLiteral("n"), QString(), prompts));
        QCOMPARE(entry.path, QStringLiteral("/d/n"));
        QCOMPARE(entry.nativePath, QByteArray("/d/n"));
        // A Set that fails keeps the old path but has already taken the new name.
        const QString longName(4100, u'x');
        QVERIFY(!entry.Set(QStringLiteral("/d"), longName, QString(), prompts));
        QCOMPARE(entry.path, QStringLiteral("/d/n"));
        QCOMPARE(entry.name, longName);
        // The message shows the path's start and end, its middle cut out.
        QCOMPARE(prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{QStringLiteral("Error on creating file path /d/") + QString(123, u'x') +
                             QChar(0x2026) + QString(127, u'x')});
    }
    void memoryPaneModel() {
        CMemoryPane pane;
        QCOMPARE(pane.LineCount(), 1);
        pane.SetText(QStringLiteral("ab\r\ncde\nf\r"));
        QCOMPARE(pane.LineCount(), 4);
        QCOMPARE(pane.Text(), QStringLiteral("ab\r\ncde\r\nf\r\n"));
        QCOMPARE(pane.LineIndex(1), 3);
        QCOMPARE(pane.LineLength(4), 3);
        // Position 4 is the "d" of "cde".
        pane.SetSelection(4, 5);
        pane.ReplaceSelection(QStringLiteral("XY"));
        QCOMPARE(pane.Text(), QStringLiteral("ab\r\ncXYe\r\nf\r\n"));
        QCOMPARE(pane.LineIndex(2), 8);
        QCOMPARE(ReadPaneLine(pane, 1), QStringLiteral("cXYe"));
        // A line is read up to 260 UTF-16 units.
        pane.SetText(QString(300, u'z'));
        QCOMPARE(ReadPaneLine(pane, 0), QString(260, u'z'));
        // The cut never leaves half of a character written as a surrogate pair.
        pane.SetText(QString(259, u'z') + QString::fromUtf8("\xf0\x9f\x92\xa9") + u'z');
        QCOMPARE(ReadPaneLine(pane, 0), QString(259, u'z'));
    }
};

QTEST_GUILESS_MAIN(TestRenameFile)
#include "test_rename_file.moc"

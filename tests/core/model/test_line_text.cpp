/*
 * Checks a text container that is split into lines and keeps every break as one position,
 * whichever way the break was written. Three cases with fixed text pin down splitting, copying and
 * joining. The last applies the same random edits to a plain QString and asks the container for
 * line starts, lengths, line numbers and the longest line after each one, so an index that drifts
 * shows up at the edit that caused it.
 */
#include "core/model/CLineText.h"

#include <QRandomGenerator>
#include <QTest>

// The line array's index arithmetic against a plain string over random edits.
class TestLineText : public QObject {
    Q_OBJECT
private slots:
    void splitsAtEveryWayOfWritingABreak() {
        CLineText text;
        text.SetText(u"a\r\nb\rc\nd\u2028e");
        QCOMPARE(text.LineCount(), 4);
        QCOMPARE(text.Line(3), QStringLiteral("d\u2028e"));
        QCOMPARE(text.Text(), QStringLiteral("a\r\nb\r\nc\r\nd\u2028e"));
        QCOMPARE(text.LineOf(2), 1);
        text.SetText(u"");
        QCOMPARE(text.LineCount(), 1);
        QCOMPARE(text.LineLength(0), 0);
    }

    void copiesShareUntilOneIsEdited() {
        CLineText first;
        first.SetText(u"a\nb");
        CLineText second = first;
        second.Replace(1, 1, u"x\ny");
        QCOMPARE(first.Text(), QStringLiteral("a\r\nb"));
        QCOMPARE(second.Text(), QStringLiteral("ax\r\nyb"));
        // The other direction: editing the original after the copy has gone its own way must not
        // reach the copy.
        first.Replace(0, 0, u"z");
        QCOMPARE(first.Line(0), QStringLiteral("za"));
        QCOMPARE(second.Line(0), QStringLiteral("ax"));
    }

    // A long text is joined by several threads, each from a line of its own on; an edit has
    // left the characters in two parts around the gap.
    void longTextJoinsWhole() {
        QStringList lines;
        for (int i = 0; i < 9000; ++i)
            lines << QStringLiteral("name number %1").arg(i);
        lines[4500].clear();
        CLineText text;
        text.SetText(lines.join(u'\n') + u'\n');
        // Cuts "me " out of "name number 3000" and puts a break in its place, leaving "nax" and
        // "ynumber 3000". The list is changed to match below, and gets an empty last line for the
        // final break.
        text.Replace(text.LineStart(3000) + 2, 3, u"x\ny");
        lines[3000].replace(2, 3, QStringLiteral("x"));
        lines.insert(3001, QStringLiteral("y") + lines[3000].mid(3));
        lines[3000].truncate(3);
        lines << QString();
        QCOMPARE(text.Text(), lines.join(QStringLiteral("\r\n")));
    }

    void randomEditsKeepTheIndex() {
        QRandomGenerator random(7);
        const QString alphabet = QStringLiteral("ab\n\u00E9");
        for (int round = 0; round < 20; ++round) {
            QString reference;
            for (int i = 0; i < 200; ++i)
                reference += alphabet[random.bounded(int(alphabet.size()))];
            CLineText text;
            text.SetText(reference);
            for (int edit = 0; edit < 400; ++edit) {
                // Mostly walks down the lines, as the bulk passes do, with jumps back between.
                const int size = int(reference.size());
                const int index = edit % 50 == 0 ? 0 : int(random.bounded(size + 1));
                // The bound is exclusive and shrinks near the end: with size 10 and index 8 the
                // count is 0 to 2, and at index 10 it is 0, a plain insertion.
                const int count = int(random.bounded(std::min(size - index, 6) + 1));
                QString inserted;
                for (int i = int(random.bounded(5)); i > 0; --i)
                    inserted += alphabet[random.bounded(int(alphabet.size()))];
                reference.replace(index, count, inserted);
                text.Replace(index, count, inserted);

                const QStringList lines = reference.split(u'\n');
                QCOMPARE(text.LineCount(), int(lines.size()));
                QCOMPARE(text.Size(), int(reference.size()));
                int start = 0;
                int longest = 0;
                for (int line = 0; line < lines.size(); ++line) {
                    QCOMPARE(text.LineStart(line), start);
                    QCOMPARE(text.LineLength(line), int(lines[line].size()));
                    longest = std::max(longest, int(lines[line].size()));
                    start += int(lines[line].size()) + 1;
                }
                const int probe = int(random.bounded(int(reference.size()) + 1));
                // The line of a position is the number of breaks before it, so a break itself
                // still belongs to the line it ends.
                QCOMPARE(text.LineOf(probe), int(reference.left(probe).count(u'\n')));
                QCOMPARE(text.LongestLine(), longest);
            }
            QCOMPARE(text.PlainText(), reference);
            QCOMPARE(text.Text(), QString(reference).replace(u'\n', QLatin1String("\r\n")));
        }
    }
};

QTEST_APPLESS_MAIN(TestLineText)
#include "test_line_text.moc"

/*
 * Drives the cleanup dialog through its real controls and compares what it shows and what it hands
 * back with the values it was given. Most tests build a fresh non-modal Dialog fixture, which
 * loads the values, shows the window and waits for it to become active, because the later focus
 * and key checks depend on that. Clicks and typing then go through the fixture's helpers, and
 * results are read from the list rows or, after the dialog is accepted, from Values(). The cancel
 * test instead calls the blocking Run(), so its input has to be scheduled before that call. The
 * paste checks overwrite the application clipboard.
 */
#include "core/cleanup/SimpleCleanupValues.h"
#include "core/platform/CStringTable.h"
#include "gui/cleanup/CSimpleCleanupDialog.h"
#include "support/UserInput.h"
#include "support/WhileModal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

using Id = SimpleCleanupControl;

// Items are quoted, separated by semicolons and matched by position with the replacements below.
// Five searches meet four replacements, so b, a, ä and A get B, 1, ae and 2, while c is left over.
// The stored order is deliberately unsorted and holds both a and A, which lets the first test
// check sorting and case together.
const QString kStoredSearch = QStringLiteral("\"b\";\"a\";\"\u00e4\";\"A\";\"c\"");
const QString kStoredReplace = QStringLiteral("\"B\";\"1\";\"ae\";\"2\"");

// The dialog as the program opens it, shown and active, with the user's stored values.
struct Dialog {
    std::unique_ptr<CSimpleCleanupDialog> dialog = std::make_unique<CSimpleCleanupDialog>();

    // The defaults tick every second option, fill both plain edits and load the two lists above,
    // so a test that passes nothing starts from a dialog with content. If activation times out,
    // only a warning is printed and the test goes on; checks on the focus widget may then fail for
    // that reason.
    explicit Dialog(const SimpleCleanupValues& values = {85, QStringLiteral("x"), QStringLiteral("y"),
                                                         kStoredSearch, kStoredReplace}) {
        dialog->SetValues(values);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("dialog did not become active");
    }
    QLineEdit* Edit(Id id) const { return dialog->Get<QLineEdit>(id); }
    QCheckBox* Check(Id id) const { return dialog->Get<QCheckBox>(id); }
    QTreeWidget* List() const { return dialog->Get<QTreeWidget>(Id::PairList); }
    void Click(Id id) const { QTest::mouseClick(dialog->Get<QPushButton>(id), Qt::LeftButton); }
    // The global Tick needs its :: here, since the member of the same name hides it and takes an
    // Id, not a check box. It flips the box: the tests use it both to set and to clear options.
    void Tick(Id id) const { ::Tick(Check(id)); }
    void Type(Id id, const QString& text) const { TypeOver(Edit(id), text); }
    // A click on a row, with Ctrl to add it to the selection.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) const {
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the tree widget itself. The row must exist and be scrolled into view for the
        // centre of its rectangle to hit it.
        const QRect rect = List()->visualItemRect(List()->topLevelItem(row));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // Reads the pairs top to bottom as displayed, column 0 being the search text and column 1 the
    // replacement, so comparing the result checks order as well as content.
    QList<CharacterPair> Rows() const {
        QList<CharacterPair> rows;
        for (int row = 0; row < List()->topLevelItemCount(); ++row)
            rows.append({List()->topLevelItem(row)->text(0), List()->topLevelItem(row)->text(1)});
        return rows;
    }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test with the same base name.
class TestSimpleCleanupDialog : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheValues() {
        Dialog d;
        QCOMPARE(d.dialog->windowTitle(), CStringTable::Load(241));
        QCOMPARE(d.Check(Id::ConvertApostrophesCheck)->text(), CStringTable::Load(227));
        QCOMPARE(d.dialog->Get<QPushButton>(Id::OkButton)->text(), QStringLiteral("OK"));
        QCOMPARE(d.List()->headerItem()->text(0), CStringTable::Load(239));
        QCOMPARE(d.List()->headerItem()->text(1), CStringTable::Load(240));
        // Options 85: bits 0, 2, 4 and 6.
        const QList<Id> checks{Id::ConvertDotsCheck, Id::ConvertUnderscoresCheck, Id::ConvertApostrophesCheck,
                               Id::DecodeHexCheck,   Id::SearchReplaceCheck,      Id::CaseSensitiveCheck,
                               Id::ReplaceCharsCheck};
        // The boxes are listed in bit order, so index k stands for bit k. 85 is 64 + 16 + 4 + 1,
        // which makes the even indexes ticked and the odd ones clear.
        for (int k = 0; k < checks.size(); ++k)
            QCOMPARE(d.Check(checks[k])->isChecked(), k % 2 == 0);
        QCOMPARE(d.Edit(Id::SearchEdit)->text(), QStringLiteral("x"));
        QCOMPARE(d.Edit(Id::ReplaceEdit)->text(), QStringLiteral("y"));
        // The longer list's last item has no partner and is not shown; the rest are sorted by
        // their search text, letter case aside.
        QCOMPARE(d.Rows(), (QList<CharacterPair>{
                               {"A", "2"}, {"a", "1"}, {"b", "B"}, {QStringLiteral("\u00e4"), "ae"}}));
        QCOMPARE(d.List()->header()->sectionSize(0), d.List()->header()->sectionSize(1));
        // Nothing is ever disabled, whatever the check boxes say.
        for (QWidget* child : d.dialog->findChildren<QWidget*>())
            QVERIFY(child->isEnabled());
    }

    // The columns share the width beside the vertical scroll bar: a list longer than the box
    // scrolls up and down only.
    void longListScrollsOnlyVertically() {
        QString search;
        QString replace;
        // Builds 16 pairs, a to p with their capitals. Each string ends in a semicolon after its
        // last item, and the expected count of 16 means this trailing separator must not yield an
        // extra empty pair.
        for (char c = 'a'; c <= 'p'; ++c) {
            search += QStringLiteral("\"%1\";").arg(QLatin1Char(c));
            replace += QStringLiteral("\"%1\";").arg(QChar(QLatin1Char(c)).toUpper());
        }
        Dialog d({0, {}, {}, search, replace});
        QCOMPARE(d.List()->topLevelItemCount(), 16);
        // The scroll bar may appear only once events have been processed, hence the retrying
        // check. It has to come first: the vertical bar takes width from the columns, so the
        // horizontal bar and the column widths mean something only after it is there.
        QTRY_VERIFY(d.List()->verticalScrollBar()->isVisible());
        QVERIFY(!d.List()->horizontalScrollBar()->isVisible());
        QCOMPARE(d.List()->header()->sectionSize(0), d.List()->header()->sectionSize(1));
    }

    void tabOrderStartsAtOk() {
        Dialog d;
        QCOMPARE(QApplication::focusWidget(), d.dialog->Control(Id::OkButton));
        QList<int> order;
        // Each control's object name is its numeric id. The id is noted before Tab is pressed, so
        // 18 rounds record 17 different stops and then 1 again, which proves that the order wraps
        // round to OK.
        for (int i = 0; i < 18; ++i) {
            order << QApplication::focusWidget()->objectName().toInt();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QList<int>({1, 2, 250, 251, 253, 252, 254, 261, 260, 256, 255, 242, 243, 259, 257,
                                    258, 244, 1}));
    }

    void addEditAndDeleteRows() {
        Dialog d({0, {}, {}, QStringLiteral("\"m\";\"c\""), QStringLiteral("\"M\";\"C\"")});
        // A new row goes to its sorted place; the pair edits are emptied for the next pair.
        d.Type(Id::PairSearchEdit, QStringLiteral("k"));
        d.Type(Id::PairReplaceEdit, QStringLiteral("K"));
        d.Click(Id::AddPairButton);
        QCOMPARE(d.Rows(), (QList<CharacterPair>{{"c", "C"}, {"k", "K"}, {"m", "M"}}));
        QCOMPARE(d.Edit(Id::PairSearchEdit)->text(), QString());
        QCOMPARE(d.Edit(Id::PairReplaceEdit)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), d.Edit(Id::PairSearchEdit));
        // Without a search text Add does nothing; an empty replacement is a pair of its own.
        d.Type(Id::PairReplaceEdit, QStringLiteral("z"));
        d.Click(Id::AddPairButton);
        QCOMPARE(d.List()->topLevelItemCount(), 3);
        // The z typed for the refused pair is still to be cleared, so both edits are set here. A
        // second c is accepted beside the first: duplicates of a search text are kept, not merged.
        d.Type(Id::PairSearchEdit, QStringLiteral("c"));
        d.Type(Id::PairReplaceEdit, QString());
        d.Click(Id::AddPairButton);
        QCOMPARE(d.Rows(), (QList<CharacterPair>{{"c", "C"}, {"c", ""}, {"k", "K"}, {"m", "M"}}));

        // With rows 3 and 1 selected, the pair edits show the upper one and Edit changes only it.
        d.ClickRow(3);
        QCOMPARE(d.Edit(Id::PairSearchEdit)->text(), QStringLiteral("m"));
        d.ClickRow(1, Qt::ControlModifier);
        QCOMPARE(d.Edit(Id::PairSearchEdit)->text(), QStringLiteral("c"));
        QCOMPARE(d.Edit(Id::PairReplaceEdit)->text(), QString());
        d.Type(Id::PairSearchEdit, QStringLiteral("x"));
        d.Type(Id::PairReplaceEdit, QStringLiteral("X"));
        d.Click(Id::EditPairButton);
        // The edited row moves from second place to the end because x sorts last. It stays
        // selected together with m, which is why the later Delete leaves only c and k.
        QCOMPARE(d.Rows(), (QList<CharacterPair>{{"c", "C"}, {"k", "K"}, {"m", "M"}, {"x", "X"}}));
        QCOMPARE(d.Edit(Id::PairSearchEdit)->text(), QStringLiteral("x"));
        // Edit without a search text changes nothing.
        d.Type(Id::PairSearchEdit, QString());
        d.Click(Id::EditPairButton);
        QCOMPARE(d.Rows().last(), CharacterPair("x", "X"));
        // Delete removes every selected row.
        d.Click(Id::DeletePairsButton);
        QCOMPARE(d.Rows(), (QList<CharacterPair>{{"c", "C"}, {"k", "K"}}));
    }

    void okStoresWhatTheControlsHold() {
        Dialog d({3, {}, {}, QStringLiteral("\"q\""), QStringLiteral("\"Q\"")});
        // Options 3 starts with bits 0 and 1 set. Flipping the underscores box clears bit 1, and
        // the other two set bits 4 and 5, giving 1 + 16 + 32 = 49.
        d.Tick(Id::ConvertUnderscoresCheck);
        d.Tick(Id::SearchReplaceCheck);
        d.Tick(Id::CaseSensitiveCheck);
        d.Type(Id::SearchEdit, QStringLiteral("from"));
        d.Type(Id::ReplaceEdit, QStringLiteral("to"));
        // A quoted list cannot hold a double quote: each text is cut at its first one, and a pair
        // whose search text is then empty is dropped.
        for (const auto& [search, replace] : {CharacterPair("a\"b", "x\"y"), CharacterPair("\"c", "d")}) {
            d.Type(Id::PairSearchEdit, search);
            d.Type(Id::PairReplaceEdit, replace);
            d.Click(Id::AddPairButton);
        }
        // Enter in any edit is the default button's.
        QTest::keyClick(d.Edit(Id::PairSearchEdit), Qt::Key_Return);
        QVERIFY(!d.dialog->isVisible());
        QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
        const SimpleCleanupValues& values = d.dialog->Values();
        QCOMPARE(values.options, 1 | 16 | 32);
        QCOMPARE(values.search, QStringLiteral("from"));
        QCOMPARE(values.replacement, QStringLiteral("to"));
        // The lists are written in row order, a before the q that was loaded first, with no
        // separator after the last item. Both must keep the same order, since position is what
        // pairs them.
        QCOMPARE(values.searchChars, QStringLiteral("\"a\";\"q\""));
        QCOMPARE(values.replaceChars, QStringLiteral("\"x\";\"Q\""));
    }

    void okWithNothingTickedStoresNoOption() {
        // 127 sets all seven option bits, so flipping every box once clears them all. The empty
        // pair list must come back as an empty string.
        Dialog d({127, {}, {}, {}, {}});
        for (QCheckBox* box : d.dialog->findChildren<QCheckBox*>())
            ::Tick(box);
        d.Click(Id::OkButton);
        QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(d.dialog->Values().options, 0);
        QCOMPARE(d.dialog->Values().searchChars, QString());
    }

    void cancelHandsBackNothing_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelHandsBackNothing() {
        QFETCH(int, way);
        const SimpleCleanupValues stored{3, QStringLiteral("s"), QStringLiteral("r"), QStringLiteral("\"a\""),
                                         QStringLiteral("\"b\"")};
        // Run() does not return until the dialog closes, so these steps are handed over beforehand
        // and carried out while it is open. The dialog is created inside Run(), which is why it is
        // looked up as the active modal widget.
        WhileModal({[&] {
            auto* dialog = qobject_cast<CSimpleCleanupDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // A pair is added first so that there is a change to discard; otherwise leaving by
            // Cancel, Escape or the close box would have nothing to lose.
            dialog->Get<QLineEdit>(Id::PairSearchEdit)->setFocus();
            QTest::keyClicks(dialog->Get<QLineEdit>(Id::PairSearchEdit), QStringLiteral("new"));
            QTest::mouseClick(dialog->Get<QPushButton>(Id::AddPairButton), Qt::LeftButton);
            if (way == 0)
                QTest::mouseClick(dialog->Get<QPushButton>(Id::CancelButton), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                dialog->close();
        }});
        // The result must be empty for each way out, not a copy of the stored values, so a caller
        // can tell cancelling from accepting unchanged values.
        QVERIFY(!CSimpleCleanupDialog::Run(nullptr, stored));
    }

    // A line break must never reach a name from these edits: typed or pasted, it is refused.
    void editsRefuseLineBreaks_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("breakText");
        // Four edits times seven characters give 28 rows. Edit and character are both in the row
        // name, for example ending in U+000A for a line feed, so a failure points to one
        // combination.
        for (Id id : {Id::SearchEdit, Id::ReplaceEdit, Id::PairSearchEdit, Id::PairReplaceEdit})
            for (char16_t c : {u'\r', u'\n', char16_t(0x85), char16_t(0x2028), char16_t(0x2029),
                               char16_t(0xFDD0), char16_t(0xFDD1)})
                QTest::addRow("%d U+%04X", int(id), unsigned(c)) << int(id) << QString(QChar(c));
    }
    void editsRefuseLineBreaks() {
        QFETCH(int, edit);
        QFETCH(QString, breakText);
        Dialog d;
        QLineEdit* field = d.Edit(Id(edit));
        d.Type(Id(edit), QStringLiteral("ab"));
        // The event is built by hand to deliver the character as typed text. With Key_unknown it
        // is not taken for the Return key, which would press the default button.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, breakText);
        QApplication::sendEvent(field, &typed);
        QCOMPARE(field->text(), QStringLiteral("ab"));
        // The break sits between x and y to show that the whole paste is refused: stripping only
        // the break would leave abxy, not ab.
        QApplication::clipboard()->setText(QStringLiteral("x") + breakText + QStringLiteral("y"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("ab"));
        // The edit itself stays usable.
        QApplication::clipboard()->setText(QStringLiteral("xy"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        // The pasted text lands behind ab, so the refused input has left the cursor at the end as
        // well as the text unchanged.
        QCOMPARE(field->text(), QStringLiteral("abxy"));
    }
};

// Supplies main() with an application object and runs the slots above. The moc include after it is
// needed because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestSimpleCleanupDialog)
#include "test_simple_cleanup_dialog.moc"

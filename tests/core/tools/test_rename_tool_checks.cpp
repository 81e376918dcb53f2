/*
 * Checks how the raw entries of the rename tool dialog are validated, stored in the settings and
 * turned into a request. One function does all three, and the tests look at its message number,
 * its outcome, the request and the settings afterwards. Message 0 goes with a confirmed outcome,
 * another number with a refusal, and a missing tool or mode cancels. Checks run in a fixed order
 * and store as they go, so a refusal can leave earlier values saved. The last slot pins the
 * wording behind the message numbers.
 */
#include "core/platform/CStringTable.h"
#include "core/settings/ProgramSettings.h"
#include "core/tools/RenameToolChecks.h"

#include <QTest>

using Outcome = RenameToolsOkay::Outcome;

class TestRenameToolChecks : public QObject {
    Q_OBJECT
private slots:
    // In the refused rows the two value columns show what the settings hold after the refusal.
    // Fresh settings start with 0 and length 2, so these numbers mark a field that was not stored.
    void numberFields_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("startValue");
        QTest::addColumn<int>("lengthValue");
        QTest::newRow("accepted") << "123456"
                                  << "3" << 0 << 123456 << 3;
        // The text is read as decimal in spite of its leading zero: "010" is 10, the greatest
        // length allowed.
        QTest::newRow("leading zero") << "0"
                                      << "010" << 0 << 0 << 10;
        // The start is checked first and already stored as 1 when the length fails, while the
        // length keeps its 2.
        QTest::newRow("length 0") << "1"
                                  << "0" << 330 << 1 << 2;
        QTest::newRow("length 11") << "1"
                                   << "11" << 330 << 1 << 2;
        QTest::newRow("empty length") << "1"
                                      << "" << 330 << 1 << 2;
        // The start fails before the length is looked at, so the valid 3 is not stored and the
        // length stays 2.
        QTest::newRow("negative start") << "-1"
                                        << "3" << 325 << 0 << 2;
        // A start that is too large is not refused but cut to the greatest int, 2147483647.
        QTest::newRow("start clamped to the top") << "99999999999"
                                                  << "1" << 0 << 2147483647 << 1;
        // 4294967291 is 2^32 - 5 and would turn into -5 if squeezed into 32 bits. It must be
        // treated as a large number and clamped, not refused as negative.
        QTest::newRow("unsigned form of -5") << "4294967291"
                                             << "2" << 0 << 2147483647 << 2;
        // Reading skips the leading blank, takes the plus sign and stops at the first character
        // that is no digit, so the fields give 12 and 2.
        QTest::newRow("digits then letters") << " +12ab"
                                             << "2x" << 0 << 12 << 2;
    }
    // A refusal stops the handler where it happens: what passed before it is already stored.
    void numberFields() {
        QFETCH(QString, start);
        QFETCH(QString, length);
        QFETCH(int, message);
        QFETCH(int, startValue);
        QFETCH(int, lengthValue);
        ProgramSettings settings;
        // Set to the opposite of the field below, so that the later check for false proves it was
        // stored. That holds in the refused rows too, so this flag is saved before the numbers are
        // checked.
        settings.AddBegin = true;
        RenameToolFields fields;
        fields.tool = RenameTool::Enumeration;
        fields.mode = int(EnumerationMode::Numbers);
        fields.addBegin = false;
        fields.startNumber = start;
        fields.minimumLength = length;
        fields.letters = QStringLiteral("1"); // not read in number modes
        const RenameToolsOkay okay = AcceptRenameToolFields(fields, settings);
        QCOMPARE(okay.message, message);
        QCOMPARE(okay.outcome, message ? Outcome::Refused : Outcome::Confirmed);
        QCOMPARE(settings.AddBegin, false);
        QCOMPARE(settings.EnumStart, startValue);
        QCOMPARE(settings.EnumLength, lengthValue);
        // The request is compared for accepted entries only; after a refusal just the message, the
        // outcome and the settings count.
        if (!message) {
            QCOMPARE(okay.request.startNumber, startValue);
            QCOMPARE(okay.request.minimumLength, lengthValue);
            QCOMPARE(okay.request.addBegin, false);
        }
    }

    // Entry fields are shared between tools. The letters column carries start letters for tool 2
    // and the old ending for tool 3, and the text column carries a mask or the text to add. The
    // held list shows which request member the entry ends up in.
    void textFields_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("newEnding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        // What the request holds: start letters, mask, text to add, old ending, new ending.
        QTest::addColumn<QStringList>("held");
        // An empty start letter is not an error; the request gets A instead.
        QTest::newRow("letters empty become A") << 2 << 3 << ""
                                                << ""
                                                << "" << 0 << QStringList{"A", "", "", "", ""};
        QTest::newRow("letters AZ") << 2 << 3 << "AZ"
                                    << ""
                                    << "" << 0 << QStringList{"AZ", "", "", "", ""};
        QTest::newRow("letters aZ") << 2 << 3 << "aZ"
                                    << ""
                                    << "" << 0 << QStringList{"aZ", "", "", "", ""};
        QTest::newRow("letters with digit") << 2 << 3 << "A1"
                                            << ""
                                            << "" << 358 << QStringList{"", "", "", "", ""};
        // Only ASCII letters pass. The mask in this row is valid, so the refusal comes from the
        // letter alone.
        QTest::newRow("letters accented") << 2 << 4 << QStringLiteral("ä") << ""
                                          << "%n" << 358 << QStringList{"", "", "", "", ""};
        QTest::newRow("letter mask") << 2 << 4 << "b"
                                     << ""
                                     << "%o%n" << 0 << QStringList{"b", "%o%n", "", "", ""};
        // Codes are case-sensitive, in line with the mask expansion, which treats %N as text.
        QTest::newRow("mask with capital N") << 2 << 2 << ""
                                             << ""
                                             << "%N" << 326 << QStringList{"", "", "", "", ""};
        // The letter is valid here, so the check goes on to the mask and fails there, because %n
        // is missing.
        QTest::newRow("mask without code") << 2 << 4 << "A"
                                           << ""
                                           << "abc" << 326 << QStringList{"A", "", "", "", ""};
        // Just one leading dot is taken off: "..txt" becomes ".txt", not "txt".
        QTest::newRow("old ending one dot removed") << 3 << 2 << "..txt"
                                                    << ""
                                                    << "" << 0 << QStringList{"", "", "", ".txt", ""};
        // Taking off the dot leaves nothing, so this counts as empty. The check for emptiness must
        // therefore come after the dot is removed.
        QTest::newRow("old ending only a dot") << 3 << 5 << "."
                                               << "png"
                                               << "" << 342 << QStringList{"", "", "", "", ""};
        QTest::newRow("old ending empty") << 3 << 2 << ""
                                          << ""
                                          << "" << 342 << QStringList{"", "", "", "", ""};
        // Both endings lose one leading dot, and both have to be non-empty in this mode.
        QTest::newRow("new ending checked after old") << 3 << 5 << "jpg"
                                                      << ".png"
                                                      << "" << 0 << QStringList{"", "", "", "jpg", "png"};
        QTest::newRow("new ending empty") << 3 << 4 << ""
                                          << "."
                                          << "" << 343 << QStringList{"", "", "", "", ""};
        QTest::newRow("remove all needs nothing") << 3 << 3 << ""
                                                  << ""
                                                  << "" << 0 << QStringList{"", "", "", "", ""};
        QTest::newRow("manipulation mask") << 4 << 3 << ""
                                           << ""
                                           << "x%o" << 0 << QStringList{"", "x%o", "", "", ""};
        // This tool needs %o in its mask, where the enumeration masks need %n, and each has its
        // own message.
        QTest::newRow("manipulation mask without o") << 4 << 3 << ""
                                                     << ""
                                                     << "%n" << 351 << QStringList{"", "", "", "", ""};
        // A single blank is enough, since the check is for an empty string and the text is handed
        // on untrimmed.
        QTest::newRow("text to add") << 4 << 1 << ""
                                     << ""
                                     << " " << 0 << QStringList{"", "", " ", "", ""};
        QTest::newRow("text to add empty") << 4 << 2 << ""
                                           << ""
                                           << "" << 352 << QStringList{"", "", "", "", ""};
        // The "1" would be refused as a start letter, but this tool does not read the field.
        QTest::newRow("capitalization reads nothing") << 1 << 6 << "1"
                                                      << ""
                                                      << "" << 0 << QStringList{"", "", "", "", ""};
    }
    void textFields() {
        QFETCH(int, tool);
        QFETCH(int, mode);
        QFETCH(QString, letters);
        QFETCH(QString, newEnding);
        QFETCH(QString, text);
        QFETCH(int, message);
        QFETCH(QStringList, held);
        ProgramSettings settings;
        // The values follow the declaration order of the struct. Start "1" and length "2" are
        // valid, so a row in a number mode cannot fail on them.
        RenameToolFields fields{RenameTool(tool), mode, true, "1", "2", letters, newEnding, text};
        const RenameToolsOkay okay = AcceptRenameToolFields(fields, settings);
        QCOMPARE(okay.message, message);
        QCOMPARE(okay.outcome, message ? Outcome::Refused : Outcome::Confirmed);
        if (!message) {
            QCOMPARE(int(okay.request.tool), tool);
            QCOMPARE(okay.request.mode, mode);
            const RenameToolRequest& r = okay.request;
            // The order of this list has to match the held column: start letters, mask, text to
            // add, old ending, new ending.
            QCOMPARE(QStringList({r.startLetters, r.mask, r.textToAdd, r.oldEnding, r.newEnding}), held);
        }
    }

    // All three calls work on the same settings object, so later checks see what earlier calls
    // stored.
    void acceptedValuesAreStored() {
        ProgramSettings settings;
        RenameToolFields fields;
        fields.tool = RenameTool::FileEndings;
        fields.mode = int(FileEndingMode::ReplaceEnding);
        fields.letters = QStringLiteral(".jpg");
        fields.newEnding = QString();
        // The new ending is refused only after the old one has passed, so "jpg", without its dot,
        // is already in the settings while the new ending stays empty.
        QCOMPARE(AcceptRenameToolFields(fields, settings).message, 343);
        QCOMPARE(settings.EndOld, QStringLiteral("jpg"));
        QCOMPARE(settings.EndNew, QString());

        // The number fields are left empty on purpose: in a number mode the empty length would be
        // refused with message 330.
        fields = RenameToolFields{
            RenameTool::Enumeration, int(EnumerationMode::LettersByMask), false, {}, {}, "Ab", {}, "%n-%o"};
        QCOMPARE(AcceptRenameToolFields(fields, settings).outcome, Outcome::Confirmed);
        QCOMPARE(settings.StartLetter, QStringLiteral("Ab"));
        QCOMPARE(settings.EnumFileMask, QStringLiteral("%n-%o"));
        QCOMPARE(settings.EnumStart, 0); // letter modes do not read the number fields

        // The same text field is stored by mode: with a mask it goes to the mask setting, and the
        // setting for text to add stays empty.
        fields = RenameToolFields{
            RenameTool::Manipulation, int(ManipulationMode::ByMask), true, {}, {}, {}, {}, "[%o]"};
        QCOMPARE(AcceptRenameToolFields(fields, settings).outcome, Outcome::Confirmed);
        QCOMPARE(settings.ManiFileMask, QStringLiteral("[%o]"));
        QCOMPARE(settings.ManiAdd, QString());
    }

    // Having no tool or no mode chosen is a cancel rather than a refusal. Both requests carry
    // addBegin false, so the setting still being true shows that nothing was stored before the
    // cancel.
    void noToolOrModeCancels() {
        ProgramSettings settings;
        QCOMPARE(
            AcceptRenameToolFields(RenameToolFields{RenameTool::None, 1, false, {}, {}, {}, {}, {}}, settings)
                .outcome,
            Outcome::Cancelled);
        QCOMPARE(AcceptRenameToolFields(
                     RenameToolFields{RenameTool::Enumeration, 0, false, {}, {}, {}, {}, {}}, settings)
                     .outcome,
                 Outcome::Cancelled);
        QCOMPARE(settings.AddBegin, true);
    }

    // Ties the message numbers expected in the rows above to their texts, so a renumbered or
    // reworded string is noticed here. The limits named in the texts agree with those rows:
    // lengths 0 and 11 are refused, and 10 is accepted.
    void messagesAreInTheStringTable_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("325")
            << 325
            << "The start value for enumerations is inappropriate.\nIt must be between 0 and 2147483647.";
        QTest::newRow("330") << 330 << "The number length is inappropriate.\nIt must be between 1 and 10";
        QTest::newRow("358") << 358 << "You entered something else but a letter as the start letter";
        QTest::newRow("326") << 326 << "The file name mask does not contain %n.";
        QTest::newRow("342") << 342 << "You did not enter a file ending to be removed.";
        QTest::newRow("343") << 343 << "You did not enter a new file ending.";
        QTest::newRow("351") << 351 << "The file name mask does not contain %o.";
        QTest::newRow("352") << 352 << "You did not enter a string to add.";
    }
    void messagesAreInTheStringTable() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(CStringTable::Load(id), text);
    }
};

QTEST_GUILESS_MAIN(TestRenameToolChecks)
#include "test_rename_tool_checks.moc"

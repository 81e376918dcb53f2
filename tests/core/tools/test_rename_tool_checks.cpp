#include "core/platform/CStringTable.h"
#include "core/settings/ProgramSettings.h"
#include "core/tools/RenameToolChecks.h"

#include <QTest>

using Outcome = RenameToolsOkay::Outcome;

class TestRenameToolChecks : public QObject {
    Q_OBJECT
private slots:
    void numberFields_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("startValue");
        QTest::addColumn<int>("lengthValue");
        QTest::newRow("accepted") << "123456"
                                  << "3" << 0 << 123456 << 3;
        QTest::newRow("leading zero") << "0"
                                      << "010" << 0 << 0 << 10;
        QTest::newRow("length 0") << "1"
                                  << "0" << 330 << 1 << 2;
        QTest::newRow("length 11") << "1"
                                   << "11" << 330 << 1 << 2;
        QTest::newRow("empty length") << "1"
                                      << "" << 330 << 1 << 2;
        QTest::newRow("negative start") << "-1"
                                        << "3" << 325 << 0 << 2;
        QTest::newRow("start clamped to the top") << "99999999999"
                                                  << "1" << 0 << 2147483647 << 1;
        QTest::newRow("unsigned form of -5") << "4294967291"
                                             << "2" << 0 << 2147483647 << 2;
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
        settings.AddBegin = true;
        RenameToolFields fields;
        fields.tool = 2;
        fields.mode = 1;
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
        if (!message) {
            QCOMPARE(okay.request.startNumber, startValue);
            QCOMPARE(okay.request.minimumLength, lengthValue);
            QCOMPARE(okay.request.addBegin, false);
        }
    }

    void textFields_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("newEnding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        QTest::newRow("letters empty become A") << 2 << 3 << ""
                                                << ""
                                                << "" << 0 << ""
                                                << "A"
                                                << "";
        QTest::newRow("letters AZ") << 2 << 3 << "AZ"
                                    << ""
                                    << "" << 0 << ""
                                    << "AZ"
                                    << "";
        QTest::newRow("letters aZ") << 2 << 3 << "aZ"
                                    << ""
                                    << "" << 0 << ""
                                    << "aZ"
                                    << "";
        QTest::newRow("letters with digit") << 2 << 3 << "A1"
                                            << ""
                                            << "" << 358 << ""
                                            << ""
                                            << "";
        QTest::newRow("letters accented") << 2 << 4 << QStringLiteral("ä") << ""
                                          << "%n" << 358 << ""
                                          << ""
                                          << "";
        QTest::newRow("letter mask") << 2 << 4 << "b"
                                     << ""
                                     << "%o%n" << 0 << "%o%n"
                                     << "b"
                                     << "";
        QTest::newRow("mask with capital N") << 2 << 2 << ""
                                             << ""
                                             << "%N" << 326 << ""
                                             << ""
                                             << "";
        QTest::newRow("mask without code") << 2 << 4 << "A"
                                           << ""
                                           << "abc" << 326 << ""
                                           << "A"
                                           << "";
        QTest::newRow("old ending one dot removed") << 3 << 2 << "..txt"
                                                    << ""
                                                    << "" << 0 << ""
                                                    << ".txt"
                                                    << "";
        QTest::newRow("old ending only a dot") << 3 << 5 << "."
                                               << "png"
                                               << "" << 342 << ""
                                               << ""
                                               << "";
        QTest::newRow("old ending empty") << 3 << 2 << ""
                                          << ""
                                          << "" << 342 << ""
                                          << ""
                                          << "";
        QTest::newRow("new ending checked after old") << 3 << 5 << "jpg"
                                                      << ".png"
                                                      << "" << 0 << ""
                                                      << "jpg"
                                                      << "png";
        QTest::newRow("new ending empty") << 3 << 4 << ""
                                          << "."
                                          << "" << 343 << ""
                                          << ""
                                          << "";
        QTest::newRow("remove all needs nothing") << 3 << 3 << ""
                                                  << ""
                                                  << "" << 0 << ""
                                                  << ""
                                                  << "";
        QTest::newRow("manipulation mask") << 4 << 3 << ""
                                           << ""
                                           << "x%o" << 0 << "x%o"
                                           << ""
                                           << "";
        QTest::newRow("manipulation mask without o") << 4 << 3 << ""
                                                     << ""
                                                     << "%n" << 351 << ""
                                                     << ""
                                                     << "";
        QTest::newRow("text to add") << 4 << 1 << ""
                                     << ""
                                     << " " << 0 << " "
                                     << ""
                                     << "";
        QTest::newRow("text to add empty") << 4 << 2 << ""
                                           << ""
                                           << "" << 352 << ""
                                           << ""
                                           << "";
        QTest::newRow("capitalization reads nothing") << 1 << 6 << "1"
                                                      << ""
                                                      << "" << 0 << ""
                                                      << ""
                                                      << "";
    }
    void textFields() {
        QFETCH(int, tool);
        QFETCH(int, mode);
        QFETCH(QString, letters);
        QFETCH(QString, newEnding);
        QFETCH(QString, text);
        QFETCH(int, message);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, third);
        ProgramSettings settings;
        RenameToolFields fields{tool,    mode,      true, QStringLiteral("1"), QStringLiteral("2"),
                                letters, newEnding, text};
        const RenameToolsOkay okay = AcceptRenameToolFields(fields, settings);
        QCOMPARE(okay.message, message);
        QCOMPARE(okay.outcome, message ? Outcome::Refused : Outcome::Confirmed);
        if (!message) {
            QCOMPARE(okay.request.tool, tool);
            QCOMPARE(okay.request.mode, mode);
            QCOMPARE(okay.request.firstText, first);
            QCOMPARE(okay.request.secondText, second);
            QCOMPARE(okay.request.thirdText, third);
        }
    }

    void acceptedValuesAreStored() {
        ProgramSettings settings;
        RenameToolFields fields;
        fields.tool = 3;
        fields.mode = 5;
        fields.letters = QStringLiteral(".jpg");
        fields.newEnding = QString();
        QCOMPARE(AcceptRenameToolFields(fields, settings).message, 343);
        QCOMPARE(settings.EndOld, QStringLiteral("jpg"));
        QCOMPARE(settings.EndNew, QString());

        fields = RenameToolFields{2, 4, false, {}, {}, QStringLiteral("Ab"), {}, QStringLiteral("%n-%o")};
        QCOMPARE(AcceptRenameToolFields(fields, settings).outcome, Outcome::Confirmed);
        QCOMPARE(settings.StartLetter, QStringLiteral("Ab"));
        QCOMPARE(settings.EnumFileMask, QStringLiteral("%n-%o"));
        QCOMPARE(settings.EnumStart, 0); // letter modes do not read the number fields

        fields = RenameToolFields{4, 3, true, {}, {}, {}, {}, QStringLiteral("[%o]")};
        QCOMPARE(AcceptRenameToolFields(fields, settings).outcome, Outcome::Confirmed);
        QCOMPARE(settings.ManiFileMask, QStringLiteral("[%o]"));
        QCOMPARE(settings.ManiAdd, QString());
    }

    void noToolOrModeCancels() {
        ProgramSettings settings;
        QCOMPARE(AcceptRenameToolFields(RenameToolFields{0, 1, false, {}, {}, {}, {}, {}}, settings).outcome,
                 Outcome::Cancelled);
        QCOMPARE(AcceptRenameToolFields(RenameToolFields{2, 0, false, {}, {}, {}, {}, {}}, settings).outcome,
                 Outcome::Cancelled);
        QCOMPARE(settings.AddBegin, true);
    }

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

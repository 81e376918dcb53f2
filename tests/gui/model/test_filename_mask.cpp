#include "core/model/CFilenameMask.h"
#include "core/model/CRenameModel.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/model/CNamePane.h"
#include "support/ByteEscapes.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace {

// Right-clicks the edit and clicks the context menu entry with this label, as a user does.
void ChooseFromContextMenu(QLineEdit& edit, const QString& label) {
    const QPoint at = edit.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
    QApplication::sendEvent(&edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().section(u'\t', 0, 0).remove(u'&') == label)
            chosen = action;
    QVERIFY2(chosen, qPrintable(label));
    QVERIFY(chosen->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    QTRY_VERIFY(!menu->isVisible());
}

// The mask edit over real panes, as the main window wires them.
struct MaskFixture {
    CNamePane oldPane{false, true};
    CNamePane leftPane{false, false};
    CNamePane rightPane{true, false};
    CRenameModel model{oldPane, leftPane, rightPane};
    CKestrandEdit edit;
    CFilenameMask mask{model, edit};

    MaskFixture(const QStringList& names, bool right) {
        QObject::connect(&edit, &CKestrandEdit::maskChanged, [this] { mask.OnMaskChanged(); });
        QObject::connect(&edit, &CKestrandEdit::undoRequested, [this] { mask.Undo(); });
        for (CNamePane* pane : {&oldPane, &leftPane, &rightPane})
            pane->show();
        edit.show();
        model.SetRightJustified(right);
        for (const QString& name : names) {
            model.Append(std::make_unique<CRenameFile>());
            model.Entries().back()->name = name;
        }
        model.RefreshPanes(false);
        mask.RefreshMaskFromFirstLine();
    }

    // Runs a script of user actions on the mask edit:
    //   cN caret to N, sA-B select, tTEXT type, bs Backspace, del Delete, end End, left Left,
    //   click a click into the edit, undo Ctrl+Z, redo Ctrl+Shift+Z, pTEXT paste TEXT with
    //   Ctrl+V, cut Ctrl+X, menu:LABEL the context menu entry LABEL, refresh the mask refreshed
    //   from the first line.
    void Run(const QString& script) {
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            if (step == QLatin1String("bs")) {
                QTest::keyClick(&edit, Qt::Key_Backspace);
            } else if (step == QLatin1String("del")) {
                QTest::keyClick(&edit, Qt::Key_Delete);
            } else if (step == QLatin1String("undo")) {
                QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
            } else if (step == QLatin1String("redo")) {
                QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            } else if (step == QLatin1String("cut")) {
                QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
            } else if (step == QLatin1String("end")) {
                QTest::keyClick(&edit, Qt::Key_End);
            } else if (step == QLatin1String("left")) {
                QTest::keyClick(&edit, Qt::Key_Left);
            } else if (step == QLatin1String("click")) {
                QTest::mouseClick(&edit, Qt::LeftButton);
            } else if (step.startsWith(QLatin1String("menu:"))) {
                ChooseFromContextMenu(edit, step.mid(5));
            } else if (step == QLatin1String("refresh")) {
                mask.RefreshMaskFromFirstLine();
            } else if (step.startsWith(u'c')) {
                edit.setCursorPosition(step.mid(1).toInt());
            } else if (step.startsWith(u's')) {
                const QStringList range = step.mid(1).split(u'-');
                edit.setSelection(range[0].toInt(), range[1].toInt() - range[0].toInt());
            } else if (step.startsWith(u't')) {
                QTest::keyClicks(&edit, step.mid(1));
            } else if (step.startsWith(u'p')) {
                QGuiApplication::clipboard()->setText(
                    step.mid(1).replace(QLatin1String("\\n"), QLatin1String("\n")));
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
    }

    QStringList Lines() const {
        const CPaneText& pane = model.ActivePane();
        QStringList lines;
        for (int i = 0; i < pane.LineCount(); ++i)
            lines << pane.Line(i);
        return lines;
    }
};

const QStringList kNames{QStringLiteral("abc.txt"), QStringLiteral("de.txt"), QStringLiteral("fghij.txt")};

} // namespace

class TestFilenameMask : public QObject {
    Q_OBJECT
private slots:
    void editsEveryLine_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        const QStringList n = kNames;
        auto lines = [](const char* text) { return QString::fromUtf8(text).split(u'|'); };
        QTest::newRow("left type") << n << false << "c1 tX" << lines("aXbc.txt|dXe.txt|fXghij.txt");
        QTest::newRow("right type before ending")
            << n << true << "c3 tX" << lines("abcX.txt|deX.txt|fghijX.txt");
        QTest::newRow("left delete at start") << n << false << "c0 del" << lines("bc.txt|e.txt|ghij.txt");
        QTest::newRow("right backspace at end") << n << true << "c7 bs" << lines("abc.tx|de.tx|fghij.tx");
        QTest::newRow("left replace selection") << n << false << "s0-3 tZ" << lines("Z.txt|Ztxt|Zij.txt");
        QTest::newRow("left short lines skipped, exact length appended")
            << lines("abcdefg|ab|abcde") << false << "c5 tX" << lines("abcdeXfg|ab|abcdeX");
        QTest::newRow("right distance beyond short lines")
            << lines("abcdefghij|1234567|12345678") << true << "c2 tX"
            << lines("abXcdefghij|1234567|X12345678");
        QTest::newRow("right replace ending")
            << n << true << "s4-7 tjpg" << lines("abc.jpg|de.jpg|fghij.jpg");
        QTest::newRow("three backspaces, undo") << n << false << "c3 bs bs bs undo" << n;
        QTest::newRow("three backspaces, undo twice")
            << n << false << "c3 bs bs bs undo undo" << lines(".txt|txt|ij.txt");
        QTest::newRow("typed run undone at once") << n << false << "c0 tabc undo" << n;
        QTest::newRow("redo acts as undo") << n << false << "c0 tq redo" << n;
        QTest::newRow("separate steps undo the last only")
            << n << false << "c0 tA c5 del undo" << lines("Aabc.txt|Ade.txt|Afghij.txt");
        QTest::newRow("typing after deleting is one step") << n << false << "c0 del tQ undo" << n;
        QTest::newRow("cut key") << n << false << "s1-3 cut" << lines("a.txt|dtxt|fij.txt");
        QTest::newRow("context menu cut where it happened")
            << n << false << "c0 tX s2-4 menu:Cut" << lines("Xa.txt|Xdtxt|Xfij.txt");
        QTest::newRow("context menu delete")
            << n << false << "s0-1 menu:Delete" << lines("bc.txt|e.txt|ghij.txt");
        QTest::newRow("context menu paste")
            << n << true << "c3 p_v2 c3 menu:Paste" << lines("abc_v2_v2.txt|de_v2_v2.txt|fghij_v2_v2.txt");
        // Two deletions at one column are one step; the menu's Undo takes both back on every
        // line, also where a line was too short for them, and its Redo brings them back.
        const QStringList unsorted = lines("fghij.txt|de.txt|abc.txt|s1.txt");
        QTest::newRow("context menu undo")
            << unsorted << false << "end left left del click end left del menu:Undo" << unsorted;
        QTest::newRow("context menu redo")
            << unsorted << false << "end left left del click end left del menu:Undo menu:Redo"
            << lines("fghij.t|de.txt|abc.txt|s1.txt");
        QTest::newRow("context menu undo of typing") << n << false << "c0 tab menu:Undo" << n;
        QTest::newRow("paste") << n << true << "c3 p_v2" << lines("abc_v2.txt|de_v2.txt|fghij_v2.txt");
        QTest::newRow("paste with a line break splits nothing") << n << false << "c1 pq\\nr" << n;
        QTest::newRow("paste with a frame marker splits nothing") << n << false << "c1 pq\uFDD0r" << n;
        // A column inside a character written as a surrogate pair takes the whole character
        // (an insertion goes before it): half of one has no bytes a name could hold.
        const QStringList pairs = lines("ab|\xf0\x9f\x92\xa9"
                                        "b|a\xf0\x9f\x92\xa9");
        QTest::newRow("left delete over a pair")
            << pairs << false << "c0 del" << lines("b|b|\xf0\x9f\x92\xa9");
        QTest::newRow("left type inside a pair") << pairs << false << "c1 tX"
                                                 << lines("aXb|X\xf0\x9f\x92\xa9"
                                                          "b|aX\xf0\x9f\x92\xa9");
        QTest::newRow("right backspace over a pair")
            << pairs << true << "c2 bs" << lines("a|\xf0\x9f\x92\xa9|a");
        // Bytes of names that are not UTF-8 go along as they are.
        const QStringList escaped{ByteEscaped("caf\xe9"), ByteEscaped("\xe8t\xe8")};
        QTest::newRow("byte escapes kept")
            << escaped << false << "c0 tX_" << QStringList{"X_" + escaped[0], "X_" + escaped[1]};
        QTest::newRow("refresh edits no line")
            << n << false << "c1 tX refresh" << lines("aXbc.txt|dXe.txt|fXghij.txt");
    }
    void editsEveryLine() {
        QFETCH(QStringList, names);
        QFETCH(bool, right);
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        MaskFixture f(names, right);
        f.Run(script);
        QCOMPARE(f.Lines(), expected);
        // The mask edit always shows the first line: the two never disagree.
        QCOMPARE(f.edit.text(), f.Lines().first());
    }

    void resetRestoresOldNames() {
        MaskFixture f(kNames, false);
        f.Run("c0 tX");
        f.mask.Reset();
        QCOMPARE(f.leftPane.Text(), QStringLiteral("abc.txt\r\nde.txt\r\nfghij.txt"));
        QCOMPARE(f.rightPane.Text(), f.leftPane.Text());
        QCOMPARE(f.edit.text(), QStringLiteral("abc.txt"));
        // After Reset an undo has nothing to take back.
        f.Run("undo");
        QCOMPARE(f.Lines(), kNames);

        // Reset starts the undo state afresh, as a new list does: typing on at the column after
        // the last insertion is a new step, so its undo keeps what a bulk edit did in between.
        f.Run("c0 tX");
        f.mask.Reset();
        f.model.TransformLines([](const QString& line, int) { return line.toUpper(); });
        f.Run("refresh c1 tY undo");
        QCOMPARE(f.Lines(), QString::fromUtf8("ABC.TXT|DE.TXT|FGHIJ.TXT").split(u'|'));
    }

    void beginUndoStepStartsANewStep() {
        MaskFixture f(kNames, false);
        f.Run("c0 tX");
        f.mask.BeginUndoStep();
        f.Run("c1 tY undo");
        QCOMPARE(f.Lines(), QString::fromUtf8("Xabc.txt|Xde.txt|Xfghij.txt").split(u'|'));
    }

    void editKeepsScrollPosition() {
        QStringList names;
        for (int i = 0; i < 500; ++i)
            names << QStringLiteral("name%1.txt").arg(i);
        MaskFixture f(names, false);
        f.leftPane.resize(200, 100);
        f.leftPane.ScrollLines(200);
        const int first = f.leftPane.FirstVisibleLine();
        QVERIFY(first > 0);
        f.Run("c0 tX");
        QCOMPARE(f.leftPane.FirstVisibleLine(), first);
        QCOMPARE(f.leftPane.Line(499), QStringLiteral("Xname499.txt"));
    }
};

QTEST_MAIN(TestFilenameMask)
#include "test_filename_mask.moc"

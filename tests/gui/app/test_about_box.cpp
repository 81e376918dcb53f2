/*
 * Opens the about box on a fake desktop, plays its animation and closes it, and also runs
 * Roflcopter without a dialog. Box owns the desktop and the current dialog, and its Open,
 * PressHotKey and Shows together with Close carry a test from showing to closing. The animation's
 * worker passes line changes to the user-interface thread, so a test that waits for pictures has
 * to handle events meanwhile. A test that wants a change to stay pending spins without handling
 * events instead.
 */
#include "core/app/Roflcopter.h"
#include "gui/app/AboutLinks.h"
#include "gui/app/CAboutDlg.h"
#include "gui/controls/CHyperTextCtrl.h"
#include "support/CFakeDesktop.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <thread>

namespace {

using Id = AboutControl;
// One picture stays for 100 ms, so a pair takes 200 ms and the pair comes round five times a
// second.
constexpr qint64 kFrameNanoseconds = 100'000'000;
// Closing is a matter of a thread noticing a flag, never of a frame's pause.
constexpr qint64 kCloseMilliseconds = 100;

// Copies a picture into a list so that it compares with Art() in one step. The index is not
// checked; the tests pass 0 and 1.
QStringList FrameLines(int frame) {
    const Roflcopter::Frame& lines = Roflcopter::Frames()[frame];
    return QStringList(lines.begin(), lines.end());
}

// The desktop is declared before the dialog that is built with it, so the dialog is destroyed
// first.
struct Box {
    CFakeDesktop desktop;
    std::unique_ptr<CAboutDlg> dialog;

    // Opening again destroys the previous dialog, so references from an earlier call end here. A
    // window that stays inactive only gives a warning, because QVERIFY returns without a value and
    // cannot stand in a function that returns a reference.
    CAboutDlg& Open() {
        dialog = std::make_unique<CAboutDlg>(nullptr, desktop, QFont(QStringLiteral("Monospace"), 10));
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("About box did not become active");
        return *dialog;
    }
    void PressHotKey() { QTest::keyClick(dialog.get(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier); }
    QStringList Art() const {
        QStringList lines;
        for (int i = 0; i < Roflcopter::kLineCount; ++i)
            lines << dialog->ArtLine(i)->text();
        return lines;
    }
    // Compares the whole picture: while the worker is part way through a change, lines still
    // differing from the asked frame make this false.
    bool Shows(int frame) const { return Art() == FrameLines(frame); }
    bool Visible(Id id) const { return dialog->Control(id)->isVisible(); }
};

enum class CloseBy { OkayButton, Enter, Escape, CloseBox };

// The simulated clicks and keys are delivered before the call returns, so the dialog has already
// reacted when Close ends. The timing in ClosingStopsTheWorkerAtOnce relies on that.
void Close(CAboutDlg& dialog, CloseBy how) {
    switch (how) {
    case CloseBy::OkayButton:
        QTest::mouseClick(dialog.Get<QPushButton>(Id::OkButton), Qt::LeftButton);
        break;
    case CloseBy::Enter:
        QTest::keyClick(&dialog, Qt::Key_Return);
        break;
    case CloseBy::Escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case CloseBy::CloseBox:
        dialog.close();
        break;
    }
}

// One line change as the user-interface thread carried it out.
struct Change {
    int line;
    QString text;
    // Nanoseconds since the test's clock was started.
    qint64 at;
};

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void OpensWithItsTextsAndLinks();
    void HotKeyActsOnlyWhileTheBoxIsActive();
    void FramesAlternateFiveTimesASecond();
    void ClosingStopsTheWorkerAtOnce_data();
    void ClosingStopsTheWorkerAtOnce();
    void ReopenedBoxShowsTheNormalTexts();
    void StopCarriesOutTheChangeTheWorkerWaitsFor();
    void WorkerThatCannotStartIsNotWaitedFor();
    void OpenAnimateClose200Times();
};

void TestAboutBox::OpensWithItsTextsAndLinks() {
    Box box;
    CAboutDlg& dialog = box.Open();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Abo&ut"));
    QCOMPARE(dialog.Get<QLabel>(Id::ProductLine)->text(), QStringLiteral("Kestrand v1.1"));
    QCOMPARE(dialog.Get<QPushButton>(Id::OkButton)->text(), QStringLiteral("Okay"));
    for (Id id : {Id::ProductLine, Id::CopyrightLine, Id::LicenceLine}) {
        QVERIFY(box.Visible(id));
        // Whole, not cut at the sides.
        auto* line = dialog.Get<QLabel>(id);
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());
    }
    // The art lines exist from the start and are only hidden until the hot key.
    for (int i = 0; i < Roflcopter::kLineCount; ++i)
        QVERIFY(!dialog.ArtLine(i)->isVisible());

    // Each link line is a caption and one explicit link, in the placeholder's place.
    for (auto [link, place, caption, label, target] :
         {std::tuple{dialog.SupportLink(), Id::SupportLinkPlace, "Support board: ", KESTRAND_SUPPORT_LABEL,
                     KESTRAND_SUPPORT_URL},
          std::tuple{dialog.ProjectLink(), Id::ProjectLinkPlace, "Project page: ", KESTRAND_PROJECT_LABEL,
                     KESTRAND_PROJECT_URL}}) {
        QVERIFY(link->isVisible());
        QVERIFY(!box.Visible(place));
        QCOMPARE(link->geometry(), dialog.Control(place)->geometry());
        QCOMPARE(link->Model().Text(), QString::fromUtf8(caption) + QString::fromUtf8(label));
        QCOMPARE(link->Model().Links().size(), size_t(1));
        // All of it on the control's one line.
        QCOMPARE(link->Lines().size(), size_t(1));
        QCOMPARE(link->Model().Links()[0].target, QString::fromUtf8(target));
        QCOMPARE(link->BackgroundColor(), dialog.palette().color(QPalette::Window));
        QCOMPARE(link->font(), dialog.font());
    }

    // A click on the support link opens its address.
    CHyperTextCtrl* support = dialog.SupportLink();
    // The caption and the link are separate runs. With exactly one link in the model, the run to
    // click is the one with link number 0.
    const auto& runs = support->VisibleRuns();
    const auto linkRun =
        std::find_if(runs.begin(), runs.end(), [](const auto& run) { return run.link == 0; });
    QVERIFY(linkRun != runs.end());
    // The run's rectangle is taken as viewport coordinates, so the click goes to the viewport and
    // not to the control.
    QTest::mouseClick(support->viewport(), Qt::LeftButton, {}, linkRun->rect.center());
    // Comparing the whole list also shows that one click opens the address once.
    QCOMPARE(box.desktop.openedLinks, QStringList{QStringLiteral(KESTRAND_SUPPORT_URL)});
}

// An inactive box must ignore both the key press and a direct call of OnHotKey, so the refusal
// does not rest on how the key is routed. The same press must work once the box is active again.
void TestAboutBox::HotKeyActsOnlyWhileTheBoxIsActive() {
    Box box;
    CAboutDlg& dialog = box.Open();
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    box.PressHotKey();
    dialog.OnHotKey();
    QVERIFY(!dialog.Animation());
    QVERIFY(box.Visible(Id::ProductLine));

    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box.PressHotKey();
    QVERIFY(dialog.Animation());
    for (int i = 0; i < Roflcopter::kLineCount; ++i) {
        QVERIFY(dialog.ArtLine(i)->isVisible());
        QCOMPARE(dialog.ArtLine(i)->font().pointSize(), 10);
        // As high as the font, so the underscores at the foot of the picture show.
        QVERIFY(dialog.ArtLine(i)->height() >= dialog.ArtLine(i)->fontMetrics().height());
    }
    for (Id id : {Id::ProductLine, Id::CopyrightLine, Id::LicenceLine})
        QVERIFY(!box.Visible(id));
    QVERIFY(!dialog.SupportLink()->isVisible());
    QVERIFY(!dialog.ProjectLink()->isVisible());
    // The labels hold picture 0 even before the animation, as ReopenedBoxShowsTheNormalTexts
    // checks. Only picture 1 proves that the worker has drawn, and picture 0 after it proves the
    // alternation.
    QVERIFY(QTest::qWaitFor([&] { return box.Shows(1); }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return box.Shows(0); }, 10000));

    // A second press keeps the one worker.
    const Roflcopter* worker = dialog.Animation();
    box.PressHotKey();
    QCOMPARE(dialog.Animation(), worker);
}

void TestAboutBox::FramesAlternateFiveTimesASecond() {
    // The flag, the list and the clock are declared before the animation that refers to them, so
    // they outlive it.
    std::atomic<bool> stopDrawing{false};
    std::vector<Change> changes;
    QElapsedTimer clock;
    clock.start();
    Roflcopter animation(stopDrawing, [&](int line, const QString& text) {
        changes.push_back({line, text, clock.nsecsElapsed()});
    });
    QVERIFY(animation.Started());
    constexpr int kFrames = 6;
    // Handling events here lets the changes through. More than six pictures may arrive; the checks
    // below read only the first six.
    QVERIFY(
        QTest::qWaitFor([&] { return changes.size() >= size_t(kFrames * Roflcopter::kLineCount); }, 20000));
    stopDrawing = true;
    animation.Stop();
    QVERIFY(animation.Finished());

    // Whole pictures, line by line, frame one first, then turn about.
    for (int frame = 0; frame < kFrames; ++frame) {
        const QStringList expected = FrameLines(frame % 2);
        for (int line = 0; line < Roflcopter::kLineCount; ++line) {
            const Change& change = changes[frame * Roflcopter::kLineCount + line];
            QCOMPARE(change.line, line);
            QCOMPARE(change.text, expected[line]);
        }
    }
    // Each picture stays for its 100 ms: never less, and not much more.
    qint64 shown = 0;
    for (int frame = 1; frame < kFrames; ++frame) {
        // Measured from the last line of the previous picture to the first line of this one, which
        // leaves out the time spent drawing the lines.
        const qint64 pause =
            changes[frame * Roflcopter::kLineCount].at - changes[frame * Roflcopter::kLineCount - 1].at;
        // One millisecond of tolerance: 99 ms passes, anything shorter fails.
        QVERIFY2(pause >= kFrameNanoseconds - 1'000'000, qPrintable(QString::number(pause)));
        shown += pause;
    }
    // Six pictures have five pauses between them, and their average must stay under 500 ms, which
    // leaves room for a busy machine. The message prints the sum, not the average.
    QVERIFY2(shown / (kFrames - 1) < 5 * kFrameNanoseconds, qPrintable(QString::number(shown)));
}

void TestAboutBox::ClosingStopsTheWorkerAtOnce_data() {
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("Okay") << CloseBy::OkayButton;
    QTest::newRow("Enter") << CloseBy::Enter;
    QTest::newRow("Escape") << CloseBy::Escape;
    QTest::newRow("close box") << CloseBy::CloseBox;
}

void TestAboutBox::ClosingStopsTheWorkerAtOnce() {
    QFETCH(CloseBy, how);
    Box box;
    CAboutDlg& dialog = box.Open();
    box.PressHotKey();
    // Picture 1 on screen means the worker is running and in the middle of its rounds when the box
    // closes.
    QVERIFY(QTest::qWaitFor([&] { return box.Shows(1); }, 10000));

    QElapsedTimer clock;
    clock.start();
    Close(dialog, how);
    const qint64 took = clock.elapsed();
    QVERIFY(!dialog.isVisible());
    // The closed dialog still holds its animation object, so it can be asked here.
    QVERIFY(dialog.Animation()->Finished());
    // The limit equals one picture's pause, so a close that sat out a whole pause would fail.
    QVERIFY2(took < kCloseMilliseconds, qPrintable(QString::number(took)));
    QCOMPARE(dialog.result(), int(how == CloseBy::OkayButton || how == CloseBy::Enter ? QDialog::Accepted
                                                                                      : QDialog::Rejected));
}

void TestAboutBox::ReopenedBoxShowsTheNormalTexts() {
    Box box;
    box.Open();
    box.PressHotKey();
    QVERIFY(QTest::qWaitFor([&] { return box.Shows(1); }, 10000));
    // Closes while the animation has replaced the texts, so anything carried over to the next box
    // would show.
    Close(*box.dialog, CloseBy::Escape);

    CAboutDlg& again = box.Open();
    QVERIFY(!again.Animation());
    for (Id id : {Id::ProductLine, Id::CopyrightLine, Id::LicenceLine})
        QVERIFY(box.Visible(id));
    QVERIFY(again.SupportLink()->isVisible());
    QVERIFY(again.ProjectLink()->isVisible());
    for (int i = 0; i < Roflcopter::kLineCount; ++i)
        QVERIFY(!again.ArtLine(i)->isVisible());
    QVERIFY(box.Shows(0));
}

void TestAboutBox::StopCarriesOutTheChangeTheWorkerWaitsFor() {
    std::atomic<bool> stopDrawing{false};
    QStringList set;
    Roflcopter animation(stopDrawing, [&](int, const QString& text) { set << text; });
    // No event is handled here, so the worker's first change stays waiting for this thread.
    QDeadlineTimer deadline(20000);
    // Yields instead of using qWait, which would handle events and carry out the very change that
    // has to stay pending.
    while (!animation.WaitingForLine() && !deadline.hasExpired())
        std::this_thread::yield();
    QVERIFY(animation.WaitingForLine());
    QVERIFY(set.isEmpty());
    // The worker waits for this thread while Stop needs the worker to end. Stop carries out the
    // pending change itself, so neither waits for the other; the flag is not raised here.
    animation.Stop();
    QVERIFY(animation.Finished());
    QVERIFY(!animation.WaitingForLine());
    // Only the first line is certain, as further lines may have been set before the worker ended.
    QCOMPARE(set.front(), FrameLines(0).front());
    // Its queued request finds nothing left to do.
    const QStringList afterStop = set;
    QCoreApplication::processEvents();
    QCOMPARE(set, afterStop);
}

void TestAboutBox::WorkerThatCannotStartIsNotWaitedFor() {
    std::atomic<bool> stopDrawing{false};
    int changes = 0;
    // The third argument replaces the starting of the thread, and an empty optional means that no
    // thread came to be. Stop must then return without a worker, and Finished stays false because
    // none ever ran.
    Roflcopter animation(
        stopDrawing, [&](int, const QString&) { ++changes; },
        [](std::function<void()>) { return std::optional<std::thread>(); });
    QVERIFY(!animation.Started());
    animation.Stop();
    QVERIFY(!animation.Finished());
    QCOMPARE(changes, 0);
}

void TestAboutBox::OpenAnimateClose200Times() {
    Box box;
    constexpr int kCycles = 200;
    // Four ways and five moments give 20 combinations, so 200 cycles run each one ten times. Cycle
    // 13 has moment 13 / 4 % 5 = 3 and way 13 % 4 = 1, which is Enter.
    const std::array ways{CloseBy::OkayButton, CloseBy::Enter, CloseBy::Escape, CloseBy::CloseBox};
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        CAboutDlg& dialog = box.Open();
        // Close at different points of the worker's round: before it starts, as it starts,
        // while a change waits for this thread, and once it has drawn.
        const int moment = (cycle / int(ways.size())) % 5;
        if (moment > 0)
            box.PressHotKey();
        // One millisecond may or may not be enough for the worker to get going, so nothing is
        // checked about its state.
        if (moment == 2)
            QTest::qWait(1);
        if (moment >= 3) {
            QDeadlineTimer deadline(10000);
            // Spinning without handling events keeps the worker's change pending; moment 3 closes
            // in exactly that state.
            while (!dialog.Animation()->WaitingForLine() && !deadline.hasExpired())
                std::this_thread::yield();
            QVERIFY(dialog.Animation()->WaitingForLine());
        }
        // The change is carried out; the worker goes on with its next line.
        if (moment == 4)
            QCoreApplication::processEvents();
        Close(dialog, ways[cycle % ways.size()]);
        QVERIFY(!dialog.isVisible());
        // At moment 0 the hot key was never pressed, so there is no animation to ask.
        if (moment > 0)
            QVERIFY(dialog.Animation()->Finished());
        // Destroys the dialog before the next one is built; the reference taken above ends here.
        box.dialog.reset();
    }
}

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"

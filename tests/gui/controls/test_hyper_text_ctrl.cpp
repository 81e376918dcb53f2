/*
 * Tests how a hypertext control breaks text into lines, splits lines into runs at link borders,
 * paints links, follows the mouse and scrolls. Each test builds its own fixture, appends text and
 * links to the control, and then shows it at a width measured from a sample string, because the
 * expected breaks depend on the font. Text has to be appended before showing, since showing ends
 * with a layout; text added later needs another one. Results are read back as lines, visible runs,
 * scroll bar values, grabbed pixels and the links recorded by a fake desktop.
 */
#include "gui/controls/CHyperTextCtrl.h"
#include "support/CFakeDesktop.h"

#include <QApplication>
#include <QScrollBar>
#include <QtTest>

namespace {

using Ctrl = CHyperTextCtrl;

// A control shown at a width that holds exactly the given text on one line.
struct Fixture {
    // Declared before the control, which is handed a reference to it: members are constructed in
    // this order and destroyed in reverse, so the desktop outlives the control.
    CFakeDesktop desktop;
    Ctrl ctrl;

    // The font is set before anything is measured, so Advance() and the control's layout work with
    // the same metrics.
    explicit Fixture(int flags) : ctrl(flags, desktop) { ctrl.setFont(QFont(QStringLiteral("Sans"), 10)); }

    int Advance(const QString& text) const { return QFontMetrics(ctrl.font()).horizontalAdvance(text); }
    // Lays out explicitly after showing, so lines and runs are current when this returns. The true
    // asks for the last line to be in view, which takes effect in a control with the scroll bar
    // style.
    void Show(int width, int height) {
        ctrl.resize(width, height);
        ctrl.show();
        ctrl.Relayout(true);
    }
    // The margin is added twice, once for each side, so the width left for text is exactly the
    // advance of the sample string.
    void ShowFitting(const QString& fits, int height = 200) {
        Show(Advance(fits) + 2 * Ctrl::kMargin, height);
    }
    // The numbers 0 to 39 on lines of their own, ten lines high.
    void ShowFortyLines() {
        QStringList numbers;
        for (int i = 0; i < 40; ++i)
            numbers << QString::number(i);
        ctrl.AppendText(numbers.join(u'\n'));
        // Ten digits are far wider than the longest entry, "39", so no number wraps and there are
        // exactly 40 layout lines.
        ShowFitting(QStringLiteral("0000000000"), 10 * QFontMetrics(ctrl.font()).height());
    }
    QStringList LineTexts() const {
        QStringList texts;
        // A line's end is inclusive, hence the + 1. An empty line has its end one before its
        // start, which gives length 0 and an empty string; a length of -1 would make mid() return
        // the rest of the text.
        for (const Ctrl::LayoutLine& line : ctrl.Lines())
            texts << ctrl.Model().Text().mid(line.start, line.end - line.start + 1);
        return texts;
    }
    // The centre of a visible run, in the view's coordinates.
    QPoint RunCentre(qsizetype run) const { return ctrl.VisibleRuns()[run].rect.center(); }
    // Returns an index into the visible runs, or -1 if no run of the link is on screen. Callers
    // use the result as an index unchecked, so the link must be visible.
    qsizetype FirstRunOfLink(qsizetype link) const {
        const auto& runs = ctrl.VisibleRuns();
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i].link == link)
                return qsizetype(i);
        return -1;
    }
    // Sends the event to the viewport, where a scroll area receives its mouse input. sendEvent()
    // delivers synchronously, so the effect can be checked on return. A move carries no button; a
    // press carries the left one.
    void Mouse(QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, ctrl.viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ctrl.viewport(), &event);
    }
    // The delta is in Qt's eighths of a degree, where 120 is one notch of a common wheel and
    // positive values turn away from the user. The pixel delta stays null, so the angle is the
    // sole input.
    void Wheel(int delta) {
        const QPoint at = ctrl.viewport()->rect().center();
        QWheelEvent event(at, ctrl.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ctrl.viewport(), &event);
    }
    // The bar counts lines, not pixels, so its value can be used directly as an index into
    // Lines().
    int FirstLine() const { return ctrl.verticalScrollBar()->value(); }
    qsizetype FirstVisibleStart() const { return ctrl.VisibleRuns().front().start; }
};

// Whether a pixel is clearly in the given pure colour rather than grey or the background.
bool IsTinted(QRgb pixel, int channel) {
    // The channel must exceed 150 with both others below 100, and the other two channels must fail
    // that same test. With channel 2, (0, 0, 255) passes, while grey (200, 200, 200) fails. A
    // smoothed glyph edge such as (120, 120, 255) fails too, so callers ask for some tinted pixels
    // or none, not an exact number.
    const int values[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    for (int i = 0; i < 3; ++i)
        if ((i == channel) != (values[i] > 150 && values[(i + 1) % 3] < 100 && values[(i + 2) % 3] < 100))
            return false;
    return true;
}

int CountTinted(const QImage& image, const QRect& rect, int channel) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += IsTinted(image.pixel(x, y), channel) ? 1 : 0;
    return count;
}

// Positions in the red, green, blue order of the array in IsTinted().
constexpr int kRed = 0;
constexpr int kBlue = 2;

} // namespace

// Qt Test runs the private slots in turn and pairs a slot with the one of the same name ending in
// _data, calling it once for each row.
class TestHyperTextCtrl : public QObject {
    Q_OBJECT
private slots:
    void BreaksLines_data();
    void BreaksLines();
    void MeasuresAtMost512Characters();
    void RunsFollowTheLinks();
    void LinksAreDrawnInTheirColours();
    void HoverAndClick();
    void LastLineVisibleAndScrollRequests();
    void WheelKeepsItsRemainder();
    void HorizontalScrollingShiftsTheCharacters();
};

void TestHyperTextCtrl::BreaksLines_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fits");
    QTest::addColumn<QStringList>("lines");
    const int wrap = Ctrl::kWordWrap;
    // The room ends inside "cccc", so the line goes back to the space at position 9. That space
    // belongs to neither line: the first covers positions 0 to 8 and the second starts at 10.
    QTest::newRow("at the last white space that fits") << wrap << "aaaa bbbb cccc"
                                                       << "aaaa bbbb c" << QStringList{"aaaa bbbb", "cccc"};
    QTest::newRow("a word wider than the control is cut") << wrap << "abcdabcdab"
                                                          << "abcd" << QStringList{"abcd", "abcd", "ab"};
    // The space at position 4 no longer fits, so there is no white space inside the width to break
    // at. The line is cut after "aaaa" as a long word would be, and the space is kept at the start
    // of the next line.
    QTest::newRow("white space at the width starts the next line") << wrap << "aaaa a"
                                                                   << "aaaa" << QStringList{"aaaa", " a"};
    // "\r\n" counts as one break; taken as two it would add an empty line between "a" and "b".
    QTest::newRow("line breaks of every kind") << wrap << "a\r\nb\rc\nd"
                                               << "aaaa" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("a leading line break gives an empty line") << wrap << "\nx"
                                                              << "aaaa" << QStringList{"", "x"};
    QTest::newRow("without wrapping only line breaks end lines")
        << 0 << "aaaa bbbb cccc\nd"
        << "aaaa" << QStringList{"aaaa bbbb cccc", "d"};
}

void TestHyperTextCtrl::BreaksLines() {
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(QString, fits);
    QFETCH(QStringList, lines);
    Fixture f(flags);
    f.ctrl.AppendText(text);
    f.ShowFitting(fits);
    QCOMPARE(f.LineTexts(), lines);
    for (const Ctrl::LayoutLine& line : f.ctrl.Lines())
        QCOMPARE(line.runs.empty(), line.end < line.start);
}

void TestHyperTextCtrl::MeasuresAtMost512Characters() {
    const QString longLine(600, u'x');
    Fixture wrapped(Ctrl::kWordWrap);
    wrapped.ctrl.AppendText(longLine);
    // The control is wide enough for all 600 characters, so the break after 512 can come only from
    // the measuring limit. The second line holds the remaining 88.
    wrapped.ShowFitting(longLine);
    QCOMPARE(wrapped.LineTexts(), (QStringList{longLine.left(512), longLine.mid(512)}));

    Fixture unwrapped(0);
    unwrapped.ctrl.AppendText(longLine);
    unwrapped.ShowFitting(QStringLiteral("xx"));
    QCOMPARE(unwrapped.LineTexts(), QStringList{longLine});
    // Without wrapping the line stays whole, but its width is that of its first 512 characters, so
    // the widest line is less than the full advance of the text.
    QCOMPARE(unwrapped.ctrl.WidestLine(), unwrapped.Advance(longLine.left(512)));
}

void TestHyperTextCtrl::RunsFollowTheLinks() {
    Fixture f(Ctrl::kWordWrap);
    // The address becomes link 0 without an AppendLink() call, recognised in the plain text. The
    // two appended links follow as 1 and 2, with no character between them.
    f.ctrl.AppendText(QStringLiteral("see www.example.org/a/long/path/to/follow now "));
    f.ctrl.AppendLink(QStringLiteral("A"), QStringLiteral("https://a.example/"), QString());
    f.ctrl.AppendLink(QStringLiteral("B"), QStringLiteral("https://b.example/"), QString());
    // The address is wider than the control, so its link goes on over several lines.
    f.ShowFitting(QStringLiteral("www.exam"), 400);
    const auto& links = f.ctrl.Model().Links();
    QCOMPARE(links.size(), size_t(3));

    // Every line is covered by its runs in order; a run is a link run exactly where the
    // positions belong to that link.
    int linkRuns = 0;
    for (const Ctrl::LayoutLine& line : f.ctrl.Lines()) {
        // Tracks the next position that a run must start at. Because ends are inclusive, it moves
        // to run.end + 1, which catches both gaps and overlaps; after the last run it must be one
        // past the line's end.
        qsizetype at = line.start;
        for (const Ctrl::TextRun& run : line.runs) {
            QCOMPARE(run.start, at);
            QVERIFY(run.end >= run.start && run.end <= line.end);
            for (qsizetype p = run.start; p <= run.end; ++p) {
                // Looks up the owner of each position separately, -1 for plain text, so a run that
                // reached across a link's border would fail at the first foreign character.
                qsizetype owner = -1;
                for (size_t i = 0; i < links.size(); ++i)
                    if (links[i].Contains(p))
                        owner = qsizetype(i);
                QCOMPARE(run.link, owner);
            }
            linkRuns += run.link == 0 ? 1 : 0;
            at = run.end + 1;
        }
        QCOMPARE(at, line.end + 1);
    }
    // With three or more runs the chain checked below has at least one middle run, with a
    // neighbour on both sides.
    QVERIFY(linkRuns >= 3);

    // On screen the link's runs form one chain from its first line to its last.
    const auto& visible = f.ctrl.VisibleRuns();
    qsizetype run = f.FirstRunOfLink(0);
    QCOMPARE(visible[run].previous, qsizetype(-1));
    QCOMPARE(visible[run].start, links[0].start);
    // Starts at 1 for the first run, which the loop doesn't count. The total can match linkRuns
    // only if all of the link's lines are on screen, which is why the fixture is 400 high.
    int chained = 1;
    while (visible[run].next >= 0) {
        // previous and next are indexes into the visible runs, with -1 at the chain's ends. Each
        // step forward must be matched by the step back.
        QCOMPARE(visible[visible[run].next].previous, run);
        run = visible[run].next;
        ++chained;
    }
    QCOMPARE(chained, linkRuns);
    QCOMPARE(visible[run].end, links[0].end);
    // Two one-letter links side by side are two chains.
    QCOMPARE(visible[f.FirstRunOfLink(2)].previous, qsizetype(-1));
    QCOMPARE(visible[f.FirstRunOfLink(1)].next, qsizetype(-1));
}

void TestHyperTextCtrl::LinksAreDrawnInTheirColours() {
    Fixture f(Ctrl::kUnderlineHover);
    f.ctrl.SetBackgroundColor(Qt::white);
    f.ctrl.AppendText(QStringLiteral("plain "));
    f.ctrl.AppendLink(QStringLiteral("M"), QStringLiteral("https://m.example/"), QString());
    f.ctrl.AppendLink(QStringLiteral("W"), QStringLiteral("https://w.example/"), QString());
    f.ShowFitting(QStringLiteral("plain MW plenty of room"), 60);
    // Without wrapping everything is on one line: the plain text, "M" and "W" are runs 0, 1 and 2,
    // the order the rectangles below rely on.
    QCOMPARE(f.ctrl.VisibleRuns().size(), size_t(3));
    const QRect plain = f.ctrl.VisibleRuns()[0].rect;
    const QRect m = f.ctrl.VisibleRuns()[1].rect;
    const QRect w = f.ctrl.VisibleRuns()[2].rect;

    QImage image = f.ctrl.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(CountTinted(image, plain, kBlue), 0);
    QVERIFY(CountTinted(image, m, kBlue) > 0);
    QVERIFY(CountTinted(image, w, kBlue) > 0);
    // The bottom right corner lies beyond the text, so it shows the background colour.
    QCOMPARE(QColor(image.pixel(image.width() - 1, image.height() - 1)), QColor(Qt::white));

    // The link under the pointer turns red, the one beside it stays blue.
    f.Mouse(QEvent::MouseMove, f.RunCentre(1));
    image = f.ctrl.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(CountTinted(image, m, kRed) > 0);
    QCOMPARE(CountTinted(image, m, kBlue), 0);
    QVERIFY(CountTinted(image, w, kBlue) > 0);
}

void TestHyperTextCtrl::HoverAndClick() {
    Fixture f(Ctrl::kWordWrap);
    f.ctrl.AppendText(QStringLiteral("at www.example.org "));
    f.ctrl.AppendLink(QStringLiteral("run"), QStringLiteral("/usr/bin/xterm"), QString());
    f.ctrl.AppendLink(QStringLiteral("site"), QStringLiteral("https://site.example/"),
                      QStringLiteral("/tmp"));
    f.ShowFitting(QStringLiteral("at www.example.org runsite and more"));

    // Run 0 is the plain "at ", used below as a place without a link. The width keeps all the text
    // on one line.
    const qsizetype www = f.FirstRunOfLink(0);
    f.Mouse(QEvent::MouseMove, f.RunCentre(www));
    QCOMPARE(f.ctrl.HoveredLink(), qsizetype(0));
    QCOMPARE(f.ctrl.viewport()->cursor().shape(), Qt::PointingHandCursor);
    f.Mouse(QEvent::MouseMove, f.RunCentre(f.FirstRunOfLink(2)));
    QCOMPARE(f.ctrl.HoveredLink(), qsizetype(2));
    f.Mouse(QEvent::MouseMove, f.RunCentre(0));
    QCOMPARE(f.ctrl.HoveredLink(), qsizetype(-1));
    QCOMPARE(f.ctrl.viewport()->cursor().shape(), Qt::ArrowCursor);
    f.Mouse(QEvent::MouseMove, f.RunCentre(www));
    QEvent leave(QEvent::Leave);
    // Without a move to plain text, the Leave event alone has to clear the hovered link.
    QApplication::sendEvent(f.ctrl.viewport(), &leave);
    QCOMPARE(f.ctrl.HoveredLink(), qsizetype(-1));

    // A program or a local file is never opened from a link, whatever its target says.
    f.Mouse(QEvent::MouseButtonPress, f.RunCentre(0));
    // The Leave event cleared the hover and no move comes before these presses, so a press has to
    // find its link from its own position.
    f.Mouse(QEvent::MouseButtonPress, f.RunCentre(f.FirstRunOfLink(1)));
    QVERIFY(f.desktop.openedLinks.isEmpty());
    f.Mouse(QEvent::MouseButtonPress, f.RunCentre(www));
    f.Mouse(QEvent::MouseButtonPress, f.RunCentre(f.FirstRunOfLink(2)));
    QCOMPARE(f.desktop.openedLinks, (QStringList{"http://www.example.org", "https://site.example/"}));
}

void TestHyperTextCtrl::LastLineVisibleAndScrollRequests() {
    Fixture f(Ctrl::kWordWrap | Ctrl::kAutoScrollBars);
    f.ShowFortyLines();
    QVERIFY(f.ctrl.verticalScrollBar()->isVisible());
    // Compares the start of the last visible run with that of the last line, which works because
    // the last line here is a single run.
    const auto lastLineVisible = [&f] {
        return f.ctrl.VisibleRuns().back().start == f.ctrl.Lines().back().start;
    };
    QVERIFY(lastLineVisible());

    f.ctrl.Scroll(Qt::Vertical, Ctrl::ScrollRequest::Top);
    QCOMPARE(f.FirstLine(), 0);
    QCOMPARE(f.FirstVisibleStart(), qsizetype(0));
    f.ctrl.Scroll(Qt::Vertical, Ctrl::ScrollRequest::LineUp);
    QCOMPARE(f.FirstLine(), 0);
    f.ctrl.Scroll(Qt::Vertical, Ctrl::ScrollRequest::LineDown);
    QCOMPARE(f.FirstLine(), 1);
    QCOMPARE(f.FirstVisibleStart(), f.ctrl.Lines()[1].start);
    f.ctrl.Scroll(Qt::Vertical, Ctrl::ScrollRequest::PageDown);
    QCOMPARE(f.FirstLine(), 1 + f.ctrl.verticalScrollBar()->pageStep());
    f.ctrl.Scroll(Qt::Vertical, Ctrl::ScrollRequest::ThumbTrack, 7);
    QCOMPARE(f.FirstVisibleStart(), f.ctrl.Lines()[7].start);

    // Appending and laying out again shows the last line once more.
    f.ctrl.AppendText(QStringLiteral("\nlast"));
    f.ctrl.Relayout(true);
    QVERIFY(lastLineVisible());
    // "last" has four characters, so its run starts four before the end of the text.
    QCOMPARE(f.ctrl.VisibleRuns().back().start, f.ctrl.Model().Text().size() - 4);

    // Without the scroll bar style no bar appears and the view starts at the top.
    Fixture plain(Ctrl::kWordWrap);
    plain.ShowFortyLines();
    QVERIFY(!plain.ctrl.verticalScrollBar()->isVisible());
    QCOMPARE(plain.FirstVisibleStart(), qsizetype(0));
    // Without the style even an explicit request for the bottom leaves the view at the first line.
    plain.ctrl.Scroll(Qt::Vertical, Ctrl::ScrollRequest::Bottom);
    QCOMPARE(plain.FirstVisibleStart(), qsizetype(0));
}

void TestHyperTextCtrl::WheelKeepsItsRemainder() {
    Fixture f(Ctrl::kWordWrap | Ctrl::kAutoScrollBars);
    f.ShowFortyLines();
    const int bottom = f.FirstLine();
    const int lines = QApplication::wheelScrollLines();
    QVERIFY(lines > 0 && bottom > lines);

    // Half a notch up does nothing until the other half arrives.
    f.Wheel(60);
    QCOMPARE(f.FirstLine(), bottom);
    // The remainder has the opposite sign to the wheel's delta: turning up by 60 leaves -60,
    // turning down leaves a positive value.
    QCOMPARE(f.ctrl.WheelRemainder(), -60);
    f.Wheel(60);
    QCOMPARE(f.FirstLine(), bottom - lines);
    QCOMPARE(f.ctrl.WheelRemainder(), 0);
    // A notch and a half down: one notch's lines, half a notch kept.
    f.Wheel(-180);
    QCOMPARE(f.FirstLine(), bottom);
    // Of the 180, 120 brings the view back down to the bottom, and the other 60 is kept as +60.
    QCOMPARE(f.ctrl.WheelRemainder(), 60);
}

void TestHyperTextCtrl::HorizontalScrollingShiftsTheCharacters() {
    Fixture f(Ctrl::kAutoScrollBars);
    f.ctrl.AppendText(QStringLiteral("abcdefghijklmnopqrstuvwxyz\nshort"));
    f.ShowFitting(QStringLiteral("abcdefgh"));
    QVERIFY(f.ctrl.horizontalScrollBar()->isVisible());
    f.ctrl.Scroll(Qt::Horizontal, Ctrl::ScrollRequest::ThumbTrack, 3);
    // The horizontal bar counts characters, so value 3 drops "abc" and the first visible run
    // starts at "d".
    QCOMPARE(f.ctrl.VisibleRuns().front().start, qsizetype(3));
    // A new layout keeps the view where the bar is.
    f.ctrl.Relayout(false);
    // A value above 0 keeps the next comparison from passing merely because the view went back to
    // the start. The first line starts at position 0, so its first visible position equals the
    // bar's value.
    QVERIFY(f.ctrl.horizontalScrollBar()->value() > 0);
    QCOMPARE(f.ctrl.VisibleRuns().front().start, qsizetype(f.ctrl.horizontalScrollBar()->value()));
}

QTEST_MAIN(TestHyperTextCtrl)
#include "test_hyper_text_ctrl.moc"

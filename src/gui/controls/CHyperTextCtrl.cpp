/*
 * Lays out, paints and scrolls a text with links in it, and opens a link on a left click. The text
 * and its link ranges sit in model; Relayout cuts them into lines made of runs, and
 * BuildVisibleRuns picks those on screen and gives them rectangles. Painting and hit testing work
 * from that second result, and scrolling rebuilds it without a new layout. hoveredRun is an index
 * into visibleRuns, so Unhover has to run before that list is emptied. Appending does not lay out
 * the new text; it shows after the next Relayout.
 */
#include "gui/controls/CHyperTextCtrl.h"

#include "core/controls/OpenableLink.h"
#include "core/platform/CDesktop.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Layout needs a work area larger than this in both directions.
constexpr int kMinimumWorkSize = 5;
// Passes of a layout that changes the view's size by showing a scroll bar.
constexpr int kLayoutPasses = 3;

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// How many characters of text fit into width, as a prefix.
qsizetype FittingPrefix(const QFontMetrics& metrics, QStringView text, int width) {
    // Binary search, which relies on a longer prefix never being narrower. The middle is rounded
    // up so that low = middle always moves on: with low 0 and high 1 the middle is 1, not 0 again.
    // The result is 0 when not even one character fits.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle).toString()) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

CHyperTextCtrl::CHyperTextCtrl(int styleFlags, CDesktop& desktop, QWidget* parent)
    : QAbstractScrollArea(parent), styleFlags(styleFlags), desktop(desktop),
      backgroundColour(palette().color(QPalette::Base)), textColour(palette().color(QPalette::Text)) {
    // Both bars start switched off. The rest of the class reads the policy AlwaysOn as "this bar
    // is in use", so the policy is state here and not only looks.
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves would arrive only while a button is held, and links would not light
    // up under the pointer.
    viewport()->setMouseTracking(true);
    // Painting covers every pixel itself.
    viewport()->setAutoFillBackground(false);
    BuildFonts();
}

void CHyperTextCtrl::SetBackgroundColor(const QColor& colour) {
    backgroundColour = colour;
}

void CHyperTextCtrl::AppendText(const QString& piece) {
    // A text shorter than the old length plus the piece shows that the model dropped characters:
    // 100 and 10 giving 80, say. The positions in lines and visibleRuns would then point at the
    // wrong characters, so the layout is thrown away.
    const qsizetype before = model.Text().size();
    model.AppendText(piece);
    if (model.Text().size() < before + piece.size())
        ClearLayout();
}

void CHyperTextCtrl::AppendLink(const QString& label, const QString& target, const QString& directory) {
    const qsizetype before = model.Text().size();
    model.AppendLink(label, target, directory);
    if (model.Text().size() < before)
        ClearLayout();
}

void CHyperTextCtrl::SetText(const QString& text) {
    model.SetText(text);
    // A hidden control is laid out by showEvent; until then no position into the old text may
    // remain.
    if (isVisible())
        Relayout(true);
    else
        ClearLayout();
}

void CHyperTextCtrl::ClearLayout() {
    // Comes first because it still reads visibleRuns through hoveredRun.
    Unhover();
    lines.clear();
    visibleRuns.clear();
    visibleLines.clear();
}

QRect CHyperTextCtrl::WorkRect() const {
    return viewport()->rect().adjusted(kMargin, 0, -kMargin, 0);
}

void CHyperTextCtrl::BuildFonts() {
    // Both fonts differ from font() in the underline only, as LayoutOnce and BuildVisibleRuns
    // measure links with font() too.
    linkFont = font();
    linkFont.setUnderline((styleFlags & kUnderlineLinks) != 0);
    hoverFont = font();
    hoverFont.setUnderline((styleFlags & kUnderlineHover) != 0);
}

void CHyperTextCtrl::Relayout(bool repaint) {
    // Reached from inside LayoutOnce, when a changed scroll bar policy resizes the view and
    // resizeEvent calls back. The outer call sees the flag and makes another pass; a nested layout
    // would clear lines while they are in use.
    if (relayoutRunning) {
        // Showing or hiding a scroll bar resizes the view; lay out again for its new size.
        relayoutAgain = true;
        return;
    }
    relayoutRunning = true;
    // The limit ends the case where a bar's appearance and the new line count keep undoing each
    // other.
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        relayoutAgain = false;
        LayoutOnce();
        if (!relayoutAgain)
            break;
    }
    // update() only schedules the painting, so it will find the runs that BuildVisibleRuns makes
    // below.
    if (repaint)
        viewport()->update();
    relayoutRunning = false;
    BuildVisibleRuns();
}

void CHyperTextCtrl::LayoutOnce() {
    Unhover();
    lines.clear();
    const QRect work = WorkRect();
    const QFontMetrics metrics(font());
    const QString& text = model.Text();
    const std::vector<LinkRange>& links = model.Links();
    const int scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    widestLine = 0;
    totalHeight = 0;
    qsizetype longestLine = 0;
    bool verticalNeeded = false;

    // With no text or too small an area, lines stays empty and both totals stay 0, which
    // SetScrollRanges checks before it divides by them.
    if (work.width() > kMinimumWorkSize && work.height() > kMinimumWorkSize && !text.isEmpty()) {
        const qsizetype length = text.size();
        qsizetype position = 0;
        while (position < length) {
            qsizetype lineBreak = position;
            while (lineBreak < length && !IsLineBreak(text[lineBreak]))
                ++lineBreak;
            // The logical line excludes its break, while next lies behind it, with CR LF counted
            // as one break. For "ab", CR LF, "cd" the first line has logical 2 and next 4.
            const qsizetype logical = lineBreak - position;
            qsizetype next = lineBreak;
            if (next < length)
                next += (text[next] == u'\r' && next + 1 < length && text[next + 1] == u'\n') ? 2 : 1;

            // The cap bounds the cost of measuring a very long line; when wrapping, what lies
            // beyond it goes to the following lines.
            const QStringView measured = QStringView(text).mid(position, std::min(logical, kMeasureLimit));
            qsizetype fit = logical;
            int width = 0;
            if (!measured.isEmpty()) {
                fit = FittingPrefix(metrics, measured, work.width());
                width = metrics.horizontalAdvance(measured.toString());
            }
            fit = std::min(fit, logical);
            if (styleFlags & kWordWrap) {
                if (fit < logical)
                    next = position + fit;
            } else {
                fit = logical;
            }
            // A wrapped line ends at the last white space that fits; a word wider than the
            // control is cut where the width ends.
            if (fit > 0 && fit < length - position && !text[position + fit].isSpace()) {
                // Only wrapped lines get here: an uncut line is followed by a break, which is
                // white space, or by the end of the text. With "one two three" and fit 6, the
                // search goes back from index 5 to the space at 3; the line becomes "one" and the
                // next starts at 4, the space belonging to neither.
                for (qsizetype i = fit - 1; i >= 0; --i) {
                    if (text[position + i].isSpace()) {
                        fit = i;
                        next = position + i + 1;
                        break;
                    }
                }
            }
            // When not even one character fits, next would equal position and the loop would never
            // end.
            next = std::max(next, position + 1);

            // Ends are inclusive, so an empty line has its end one before its start and gets no
            // runs.
            LayoutLine line{position, position + fit - 1, {}};
            // Finds the first link that does not end before this line, which may be one begun on
            // an earlier line. The search needs the links in ascending order.
            auto link = std::lower_bound(links.begin(), links.end(), position,
                                         [](const LinkRange& range, qsizetype at) { return range.end < at; });
            for (qsizetype at = line.start; at <= line.end;) {
                if (link != links.end() && link->start <= at) {
                    const qsizetype end = std::min(line.end, link->end);
                    line.runs.push_back({at, end, link - links.begin()});
                    at = end + 1;
                    if (link->end < at)
                        ++link;
                } else {
                    const qsizetype end =
                        link != links.end() ? std::min(line.end, link->start - 1) : line.end;
                    line.runs.push_back({at, end, -1});
                    at = end + 1;
                }
            }
            lines.push_back(std::move(line));

            lineHeight = metrics.height();
            totalHeight += lineHeight;
            widestLine = std::max(widestLine, width);
            longestLine = std::max(longestLine, fit);
            // The height of a horizontal bar counts as used whether or not one shows. With a
            // height of 100, lines of 20 and a bar of 16, four lines need 96 and pass; the fifth
            // turns the vertical bar on.
            if (totalHeight + scrollBarExtent > work.height())
                verticalNeeded = true;
            position = next;
        }
    }

    // Changing a policy can resize the view at once and so ask Relayout for another pass. Without
    // this flag the policies stay as they are.
    if (styleFlags & kAutoScrollBars) {
        setVerticalScrollBarPolicy(verticalNeeded ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        if (!(styleFlags & kWordWrap) && widestLine > work.width())
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    SetScrollRanges(static_cast<int>(lines.size()), longestLine, work.width(), work.height());
}

void CHyperTextCtrl::SetScrollRanges(int lineCount, qsizetype longestLine, int workWidth, int workHeight) {
    // The bars count characters and lines; a bar's last position shows its last page.
    settingRanges = true;
    // The range is half as long again as the longest line. For 200 characters it is 300; a work
    // width of 400 against a widest line of 1600 gives a page of 75 and a maximum of 226.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && widestLine != 0) {
        const int longest = static_cast<int>(longestLine);
        horizontalRange = longest + longest / 2;
        const int page = std::max(1, horizontalRange * workWidth / widestLine);
        QScrollBar* bar = horizontalScrollBar();
        bar->setRange(0, std::max(0, horizontalRange - page + 1));
        bar->setPageStep(page);
        // The position is kept as a percentage so that it survives a change of range: 50 percent
        // of 300 is 150.
        bar->setValue(horizontalPercent * horizontalRange / 100);
    }
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && totalHeight != 0) {
        // The page is the share of the lines that fits: 50 lines, 1000 high in a view of 200, give
        // a page of 10 and a maximum of 41.
        const int page = std::max(1, lineCount * workHeight / totalHeight);
        QScrollBar* bar = verticalScrollBar();
        bar->setRange(0, std::max(0, lineCount - page + 1));
        bar->setPageStep(page);
        // Like a log, the view follows the last line.
        bar->setValue(bar->maximum());
    }
    // Until here scrollContentsBy ignored the bars; otherwise half-set ranges would rebuild the
    // runs and overwrite horizontalPercent.
    settingRanges = false;
}

void CHyperTextCtrl::BuildVisibleRuns() {
    Unhover();
    visibleRuns.clear();
    visibleLines.clear();
    const int firstLine =
        verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? verticalScrollBar()->value() : 0;
    const int offset =
        horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? horizontalScrollBar()->value() : 0;
    const QFontMetrics metrics(font());
    const QString& text = model.Text();
    const int clientWidth = viewport()->width();
    const int clientHeight = viewport()->height();

    int y = 0;
    for (size_t index = std::max(firstLine, 0); index < lines.size(); ++index) {
        const LayoutLine& line = lines[index];
        std::vector<qsizetype> visibleLine;
        const qsizetype from = line.start + offset;
        // The offset counts characters, so the first visible run may start in its middle: with
        // runs 100 to 104 and 105 to 112 and an offset of 7, drawing begins at 107. A line shorter
        // than the offset finds no run.
        auto run = std::find_if(line.runs.begin(), line.runs.end(),
                                [from](const TextRun& r) { return r.start <= from && from <= r.end; });
        int x = kMargin;
        for (bool first = true; run != line.runs.end(); ++run, first = false) {
            const qsizetype start = first ? from : run->start;
            const int width = metrics.horizontalAdvance(text.mid(start, run->end - start + 1));
            visibleLine.push_back(static_cast<qsizetype>(visibleRuns.size()));
            visibleRuns.push_back({start, run->end, run->link, QRect(x, y, width, lineHeight), -1, -1});
            x += width;
            if (x > clientWidth)
                break;
        }
        // A line without visible runs is added as well, because HitTest uses the row on screen as
        // the index.
        visibleLines.push_back(std::move(visibleLine));
        y += lineHeight;
        if (y > clientHeight)
            break;
    }

    // Joins neighbouring runs of one link, such as the parts of a wrapped label, so that they
    // light up together. Runs are in text order, so the parts of a link stand next to each other.
    for (size_t i = 1; i < visibleRuns.size(); ++i) {
        VisibleRun& run = visibleRuns[i];
        VisibleRun& before = visibleRuns[i - 1];
        if (run.link >= 0 && run.link == before.link) {
            run.previous = static_cast<qsizetype>(i - 1);
            before.next = static_cast<qsizetype>(i);
        }
    }
}

void CHyperTextCtrl::Scroll(Qt::Orientation orientation, ScrollRequest request, int trackPosition) {
    const bool horizontal = orientation == Qt::Horizontal;
    // A bar that is not in use ignores every request.
    if ((horizontal ? horizontalScrollBarPolicy() : verticalScrollBarPolicy()) != Qt::ScrollBarAlwaysOn)
        return;
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    const int position = bar->value();
    int value = position;
    switch (request) {
    case ScrollRequest::LineUp:
        value = position - 1;
        break;
    case ScrollRequest::LineDown:
        value = position + 1;
        break;
    case ScrollRequest::PageUp:
        value = position - bar->pageStep();
        break;
    case ScrollRequest::PageDown:
        value = position + bar->pageStep();
        break;
    case ScrollRequest::ThumbTrack:
        value = trackPosition;
        break;
    case ScrollRequest::Top:
        value = bar->minimum();
        break;
    case ScrollRequest::Bottom:
        value = bar->maximum();
        break;
    }
    // The bar keeps the position within its range; moving it rebuilds the runs on screen.
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

void CHyperTextCtrl::scrollContentsBy(int dx, int) {
    if (settingRanges)
        return;
    // Remembers the horizontal position for the next SetScrollRanges; position 150 in a range of
    // 300 is stored as 50.
    if (dx != 0 && horizontalRange != 0)
        horizontalPercent = horizontalScrollBar()->value() * 100 / horizontalRange;
    BuildVisibleRuns();
    viewport()->update();
}

qsizetype CHyperTextCtrl::HoveredLink() const {
    return hoveredRun >= 0 ? visibleRuns[hoveredRun].link : -1;
}

void CHyperTextCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), backgroundColour);
    const QString& text = model.Text();
    const qsizetype hoveredLink = HoveredLink();
    for (const VisibleRun& run : visibleRuns) {
        if (run.link >= 0) {
            // Compares links, not runs, so each part of a wrapped link takes the hover look.
            const bool hovered = run.link == hoveredLink;
            painter.setFont(hovered ? hoverFont : linkFont);
            painter.setPen(hovered ? hoverColour : linkColour);
        } else {
            painter.setFont(font());
            painter.setPen(textColour);
        }
        // drawText expects the baseline, hence the ascent added to the top of the run.
        const QFontMetrics metrics(painter.font());
        painter.drawText(QPoint(run.rect.left(), run.rect.top() + metrics.ascent()),
                         text.mid(run.start, run.end - run.start + 1));
    }
}

void CHyperTextCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (isVisible())
        Relayout(true);
}

void CHyperTextCtrl::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // No repaint is asked for, since showing the control paints it anyway.
    Relayout(false);
}

void CHyperTextCtrl::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The link fonts are copies of the old font and have to be remade before the next
        // painting.
        BuildFonts();
        Relayout(true);
    }
}

qsizetype CHyperTextCtrl::HitTest(QPoint point) const {
    // lineHeight is 0 until the first line is laid out; the test keeps the division below from
    // failing.
    if (!viewport()->rect().contains(point) || lineHeight == 0)
        return -1;
    const size_t row = static_cast<size_t>(point.y() / lineHeight);
    if (row >= visibleLines.size())
        return -1;
    for (qsizetype index : visibleLines[row]) {
        const QRect& rect = visibleRuns[index].rect;
        // The right edge is included: a run at 10 with width 30 takes x from 10 to 40, and at 40
        // it wins over the run that starts there.
        if (rect.left() <= point.x() && point.x() <= rect.left() + rect.width())
            return index;
    }
    return -1;
}

void CHyperTextCtrl::mouseMoveEvent(QMouseEvent* event) {
    const qsizetype hit = HitTest(event->position().toPoint());
    if (hit >= 0 && visibleRuns[hit].link >= 0) {
        // Moving between two parts of the same link changes nothing and repaints nothing.
        if (visibleRuns[hit].link != HoveredLink())
            Hover(hit);
    } else {
        Unhover();
    }
}

void CHyperTextCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype hit = HitTest(event->position().toPoint());
    if (hit < 0 || visibleRuns[hit].link < 0)
        return;
    // The target passes through OpenableLink first, and an empty result opens nothing.
    const QString address = OpenableLink(model.Links()[visibleRuns[hit].link].target);
    if (!address.isEmpty())
        desktop.OpenLink(address);
}

bool CHyperTextCtrl::viewportEvent(QEvent* event) {
    // Once the pointer has left, no move event would come to end the highlight.
    if (event->type() == QEvent::Leave)
        Unhover();
    return QAbstractScrollArea::viewportEvent(event);
}

void CHyperTextCtrl::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Small steps add up until they make a notch, so of two half-notch events only the second
    // scrolls. The sign is turned so that a positive sum means down.
    wheelRemainder -= event->angleDelta().y();
    if (std::abs(wheelRemainder) < kWheelNotch)
        return;
    const ScrollRequest request = wheelRemainder > 0 ? ScrollRequest::LineDown : ScrollRequest::LineUp;
    for (int i = 0; i < QApplication::wheelScrollLines(); ++i)
        Scroll(Qt::Vertical, request);
    // Keeps the part of a notch left over, with its sign, for the next event.
    wheelRemainder %= kWheelNotch;
}

void CHyperTextCtrl::Hover(qsizetype run) {
    if (hoveredRun >= 0 && visibleRuns[hoveredRun].link != visibleRuns[run].link)
        Unhover();
    // Goes back to the first run of the link, since UpdateChain only walks forward. hoveredRun is
    // therefore the head of its chain; the caller must pass a run that belongs to a link.
    while (visibleRuns[run].previous >= 0)
        run = visibleRuns[run].previous;
    hoveredRun = run;
    UpdateChain(run);
    viewport()->setCursor(Qt::PointingHandCursor);
}

void CHyperTextCtrl::Unhover() {
    if (hoveredRun < 0)
        return;
    // Needs hoveredRun to be valid still; the scheduled painting runs later and then finds no
    // hovered link.
    UpdateChain(hoveredRun);
    hoveredRun = -1;
    viewport()->unsetCursor();
}

void CHyperTextCtrl::UpdateChain(qsizetype run) {
    // Only the link's own runs change their look.
    for (; run >= 0; run = visibleRuns[run].next)
        viewport()->update(visibleRuns[run].rect);
}

/*
 * Holds a text of one name per line and paints, scrolls, selects and edits it without wrapping.
 * Keys, mouse, drops, paste and input methods end in UserReplace, which records an undo step. The
 * program's own replacements go through ReplaceSelection, which empties the undo history instead.
 * Both meet in ApplyEdit, after which the caller must set caret and anchor again. Geometry rests
 * on a cache of line layouts keyed by line number, so a change of text, font or composition has to
 * empty it before positions are asked for. The vertical bar counts whole lines, the horizontal one
 * pixels.
 */
#include "gui/model/CNamePane.h"

#include "core/model/NativeName.h"
#include "gui/platform/EditContextMenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Room between the frame and the text, as a text document leaves it.
constexpr int kMargin = 4;
// Layouts kept for lines drawn or hit-tested since the last edit; a screenful is far below it.
constexpr size_t kLayoutCacheLimit = 512;
// The most undo steps a pane keeps.
constexpr size_t kUndoLimit = 1000;
// How often a drag past the edge scrolls, in milliseconds.
constexpr int kDragScrollMs = 50;

constexpr char16_t kBreakSymbol = 0x2424; // SYMBOL FOR NEWLINE
// Adding a control code to this base gives its visible symbol, so U+0001 shows as U+2401. U+007F
// lies outside that run and needs kDeleteSymbol.
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeleteSymbol = 0x2421;

// The text with every character that isBreak accepts made the pane's one line break "\n"; "\r\n"
// counts as one break.
template <typename IsBreak> QString NormalizeBreaks(const QString& text, IsBreak isBreak) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isBreak(c)) {
            result.append(c);
            continue;
        }
        // The pair is folded when its "\r" is met, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        result.append(u'\n');
    }
    return result;
}

// The user's text with every way of writing a line break (also U+2028, U+2029, U+0085 and the
// frame markers U+FDD0, U+FDD1) made the pane's one line break: a name never holds one.
QString NormalizeUserText(const QString& text) {
    return NormalizeBreaks(text, IsPaneLineBreak);
}

// A text from the program: "\r\n" and a lone "\r" separate lines as "\n" does; nothing else is
// touched, so names are kept exactly.
QString NormalizeProgramText(const QString& text) {
    if (!text.contains(u'\r'))
        return text;
    // A "\n" isn't accepted here and is copied as it is, which gives the same result as converting
    // it. Texts without "\r" returned above without a copy being built.
    return NormalizeBreaks(text, [](QChar c) { return c == u'\r'; });
}

// What a line shows: characters that a text layout would break at or draw as nothing are shown
// as visible symbols of the same length, so a line stays one visual line and every column keeps
// its character. A lone surrogate (a byte of a name that is not UTF-8) shows as the replacement
// character; the text keeps it.
QString DisplayText(QString text) {
    // Each replacement swaps one UTF-16 unit for one other. Columns in the layout therefore equal
    // columns in the stored line, which IndexAt, PointOf and the caret moves depend on. Tab is
    // left for the layout to draw.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (IsPaneLineBreak(c))
            text[i] = QChar(kBreakSymbol);
        else if (u < 0x20 && u != u'\t')
            text[i] = QChar(char16_t(kControlPictures + u));
        else if (u == 0x7F)
            text[i] = QChar(kDeleteSymbol);
        else if (c.isSurrogate() && IsLoneSurrogateAt(text, i))
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// The text a pane was last filled with, and its lines. The program fills the panes with one text
// (the three panes from the list, both new-names panes on Reset and Undo); the panes filled with
// that same text share its lines instead of splitting and holding it again. Kept until the event
// loop is back, so no text outlives its fill.
struct CLastFill {
    // Held as a shared copy on purpose. It keeps the buffer alive, so a different text can't turn
    // up at the same address, and a caller that changes its string detaches from this one. Both
    // make the isSharedWith test in SetText reliable.
    QString text;
    CLineText lines;
    bool valid = false;
    // Set while a clearing timer is pending, so that several fills in one go post one timer. The
    // timer replaces the whole struct, which resets this flag too.
    bool clearPosted = false;
};

// One instance for all panes, with no locking: the fills and the clearing timer have to run on the
// user-interface thread.
CLastFill& LastFill() {
    static CLastFill fill;
    return fill;
}

// Assistive tools see the pane as a text field with the name its window gives it.
class CNamePaneAccessible : public QAccessibleWidget {
public:
    explicit CNamePaneAccessible(CNamePane* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

    // Read from the pane at each call, so the two opposite flags can't disagree with each other.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* pane = static_cast<const CNamePane*>(widget());
        state.readOnly = pane->isReadOnly();
        state.editable = !pane->isReadOnly();
        state.multiLine = true;
        return state;
    }

    // The value is the line with the caret, not the whole text, which may be long. Other kinds of
    // text, such as the name, come from the base class.
    QString text(QAccessible::Text kind) const override {
        const auto* pane = static_cast<const CNamePane*>(widget());
        if (kind == QAccessible::Value) {
            return pane->Line(pane->LineOf(pane->CaretPosition()));
        }
        return QAccessibleWidget::text(kind);
    }
};

// Qt passes the class name as the key. Null for other keys lets Qt go on to its other factories,
// and the widget test comes before the cast because the factory is handed plain QObjects.
QAccessibleInterface* PaneAccessibleFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("CNamePane") && object && object->isWidgetType())
        return new CNamePaneAccessible(static_cast<CNamePane*>(object));
    return nullptr;
}

} // namespace

CNamePane::CNamePane(bool rightAligned, bool readOnly, QWidget* parent)
    : QAbstractScrollArea(parent), rightAligned(rightAligned), readOnly(readOnly) {
    // The initializer of a function static runs once, so the factory is installed with the first
    // pane and not again for later ones.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PaneAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    // Bars that are always shown keep the viewport the same size whatever the content. Ranges
    // computed by UpdateScrollBars thus can't make a bar appear and change the size they were
    // computed from.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setAcceptDrops(true);
    UpdateMetrics();
}

CNamePane::~CNamePane() = default;

void CNamePane::SetPaneFont(const QFont& font) {
    setFont(font);
    // changeEvent does this as well when Qt reports a font change. Running it twice is harmless,
    // as everything is worked out afresh from font().
    UpdateMetrics();
}

// Renews whatever was derived from the font. Height is rounded up so lines don't overlap and is
// kept at 1 or more because VisibleLines and IndexAt divide by it. The measured width and the
// layouts belong to the old font and must go before the scroll ranges are computed.
void CNamePane::UpdateMetrics() {
    const QFontMetricsF metrics(font());
    lineHeight = std::max(1, int(std::ceil(metrics.height())));
    ascent = int(std::ceil(metrics.ascent()));
    charWidth = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    measuredWidth = 0;
    ForgetLayouts();
    UpdateScrollBars();
    viewport()->update();
}

// --- The text model ---------------------------------------------------------------------------

QString CNamePane::Text() const {
    return lines.Text();
}

// Fills the pane and starts over: caret at 0, no undo history, view at the top. When the text
// shares its buffer with the last fill, the split lines are taken over instead of being built
// again.
void CNamePane::SetText(const QString& text) {
    CLastFill& last = LastFill();
    // Compares buffers, not characters, so the test costs the same for a long list. An equal text
    // in another buffer simply takes the slower branch.
    if (last.valid && text.isSharedWith(last.text) && text.size() == last.text.size()) {
        lines = last.lines;
    } else {
        lines.SetText(text);
        last.text = text;
        last.lines = lines;
        last.valid = true;
        if (!last.clearPosted) {
            last.clearPosted = true;
            // A zero timer fires when control is back in the event loop, after the fills made in
            // the same handler have had their chance to share the lines.
            QTimer::singleShot(0, qApp, [] { LastFill() = CLastFill(); });
        }
    }
    caret = anchor = 0;
    goalX = -1;
    // The recorded positions refer to the old text and would cut into the new one.
    undoSteps.clear();
    undoDone = 0;
    measuredWidth = 0;
    // This and measuredWidth are cleared before UpdateScrollBars, or the new text would inherit
    // the scroll room of the old one.
    extendedFirstLine = 0;
    ForgetLayouts();
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    // A right-aligned pane shows the ends of the names, where the edits happen.
    horizontalScrollBar()->setValue(rightAligned ? horizontalScrollBar()->maximum() : 0);
    viewport()->update();
}

// Returns the position of the line's first character, or -1 when there is no such line.
int CNamePane::LineIndex(int line) const {
    if (line < 0 || line >= lines.LineCount())
        return -1;
    return lines.LineStart(line);
}

// Takes a character position, not a line number, and gives the length of the line holding it.
// Positions outside the text count as its start or end.
int CNamePane::LineLength(int index) const {
    return lines.LineLength(lines.LineOf(std::clamp(index, 0, lines.Size())));
}

QString CNamePane::Line(int line) const {
    if (line < 0 || line >= lines.LineCount())
        return QString();
    return lines.Line(line);
}

// Outside the text the result is a null QChar, so callers may look one step past either end.
QChar CNamePane::At(int index) const {
    return index >= 0 && index < lines.Size() ? lines.At(index) : QChar();
}

int CNamePane::LineFromIndex(int index) const {
    return lines.LineOf(std::clamp(index, 0, lines.Size()));
}

// The start becomes the anchor and the end the caret, so a start after the end gives a selection
// made backwards. The view doesn't scroll to it. Within a bulk edit the repaint is left to
// EndBulkEdit.
void CNamePane::SetSelection(int start, int end) {
    anchor = std::clamp(start, 0, lines.Size());
    caret = std::clamp(end, 0, lines.Size());
    goalX = -1;
    if (bulkDepth == 0)
        viewport()->update();
}

// The program's edit: it works on a read-only pane too and can't be undone by the pane. Compare
// UserReplace, which refuses the first and records the second.
void CNamePane::ReplaceSelection(const QString& text) {
    const int from = std::min(caret, anchor);
    const int to = std::max(caret, anchor);
    // Positions in the pane's own undo history would no longer fit the text.
    undoSteps.clear();
    undoDone = 0;
    // A bulk edit puts the same text into every line: it is looked at once, not once per line.
    if (!text.isSharedWith(lastReplacement) || text.size() != lastReplacement.size()) {
        // The copy keeps the buffer shared with the caller's string, so the next call with that
        // string is recognised without comparing characters.
        lastReplacement = text;
        normalizedReplacement = NormalizeProgramText(text);
    }
    ApplyEdit(from, to - from, normalizedReplacement);
    // Uses the normalized length: "a\r\nb" has four characters but puts in three, so the caret
    // moves on by three.
    caret = anchor = from + int(normalizedReplacement.size());
}

// Calls may nest; the refresh comes when the outermost edit ends. Until then cached layouts and
// scroll ranges still describe the text before the edits, so code between the two calls must not
// ask for geometry.
void CNamePane::BeginBulkEdit() {
    ++bulkDepth;
}

void CNamePane::EndBulkEdit() {
    if (--bulkDepth == 0)
        TextChanged();
}

int CNamePane::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

void CNamePane::ScrollLines(int count) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + count);
}

void CNamePane::ShowFirstLine(int line) {
    line = std::max(0, line);
    const int naturalMax = std::max(0, lines.LineCount() - VisibleLines());
    if (line > naturalMax && line > extendedFirstLine) {
        extendedFirstLine = line;
        UpdateScrollBars();
    }
    verticalScrollBar()->setValue(line);
}

QString CNamePane::SelectedText() const {
    const int from = std::min(caret, anchor);
    return lines.Mid(from, std::abs(caret - anchor));
}

// After a fill, changes to the lines pass through here. Caret and anchor still hold positions of
// the old text when it returns and may lie past the new end, so each caller sets them next.
void CNamePane::ApplyEdit(int from, int count, QStringView text) {
    lines.Replace(from, count, text);
    if (bulkDepth == 0)
        TextChanged();
}

void CNamePane::TextChanged() {
    // All layouts go, not just that of the edited line: they are keyed by line number, and an
    // added or removed break renumbers the lines below.
    ForgetLayouts();
    UpdateScrollBars();
    viewport()->update();
}

// --- Layout and geometry ----------------------------------------------------------------------

void CNamePane::ForgetLayouts() {
    layouts.clear();
}

// Gives the layout of a line, building it at first use. The reference lasts until the cache is
// emptied, which asking for another line can cause. Finish with one line's layout before asking
// for the next; asking for the same line again is harmless.
QTextLayout& CNamePane::Layout(int line) const {
    const auto found = layouts.find(line);
    if (found != layouts.end())
        return *found->second;
    if (layouts.size() >= kLayoutCacheLimit)
        layouts.clear();
    // Built from the display text, in which no character is left that would break the line.
    auto layout = std::make_unique<QTextLayout>(DisplayText(lines.Line(line)), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    // Text being composed isn't in the lines yet. It is laid in at the caret, on the caret's line
    // alone, so the rest of that line makes room for it.
    if (!preedit.isEmpty() && line == lines.LineOf(caret)) {
        const int column = ColumnOf(caret);
        layout->setPreeditArea(column, preedit);
        QList<QTextLayout::FormatRange> formats;
        // The formats count from the start of the composed text, the layout from the start of the
        // line. With the caret in column 5, a range starting at 0 has to start at 5. The loop
        // works on copies, so the stored formats stay unshifted for the next layout.
        for (QTextLayout::FormatRange range : preeditFormats) {
            range.start += column;
            formats << range;
        }
        layout->setFormats(formats);
    }
    layout->beginLayout();
    // One line takes the whole text, since wrapping is off. Callers still test lineCount() before
    // using it.
    QTextLine textLine = layout->createLine();
    layout->endLayout();
    if (textLine.isValid())
        textLine.setPosition(QPointF(0, 0));
    // Taken before the pointer moves into the cache; the layout itself stays where it is, so the
    // reference remains good.
    QTextLayout& result = *layout;
    layouts.emplace(line, std::move(layout));
    return result;
}

qreal CNamePane::LineWidth(int line) const {
    if (line < 0 || line >= lines.LineCount())
        return 0;
    const QTextLayout& layout = Layout(line);
    return layout.lineCount() > 0 ? layout.lineAt(0).horizontalAdvance() : 0;
}

// The width all lines share, found without laying out every line: the longest line's character
// count times the width of "0". The view's width is the lower limit, and measuredWidth corrects
// the estimate once a wider line has been painted.
qreal CNamePane::ContentWidth() const {
    const qreal view = viewport()->width() - 2 * kMargin;
    return std::max({view, lines.LongestLine() * charWidth, measuredWidth});
}

qreal CNamePane::LineX(int line) const {
    const int scrolled = horizontalScrollBar()->value();
    if (!rightAligned)
        return kMargin - scrolled;
    return kMargin + ContentWidth() - LineWidth(line) - scrolled;
}

// Whole lines that fit, and at least one even in a viewport lower than a line, so page steps and
// scrolling still move.
int CNamePane::VisibleLines() const {
    return std::max(1, viewport()->height() / lineHeight);
}

void CNamePane::UpdateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    const int naturalMax = std::max(0, lines.LineCount() - VisibleLines());
    vertical->setRange(0, std::max(naturalMax, extendedFirstLine));
    vertical->setPageStep(VisibleLines());
    vertical->setSingleStep(1);

    QScrollBar* horizontal = horizontalScrollBar();
    // Margins on both sides count as content. A content width of 320 in a viewport of 208 gives
    // 320 + 8 - 208 = 120, and scrolled fully right a right-aligned line ends at 204, one margin
    // from the edge.
    const int range = std::max(0, int(std::ceil(ContentWidth())) + 2 * kMargin - viewport()->width());
    // A right-aligned view keeps its distance from the ends of the lines as the widest one changes.
    const int fromEnd = horizontal->maximum() - horizontal->value();
    // The distance from the end is read above, before this call changes the maximum and perhaps
    // the value. At 100 of 120 the distance is 20; a new range of 200 puts a right-aligned view at
    // 180.
    horizontal->setRange(0, range);
    if (rightAligned)
        horizontal->setValue(range - fromEnd);
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setSingleStep(std::max(1, int(charWidth)));
}

// Turns a viewport point into the nearest text position. Points above or below the viewport give
// lines beyond the edge, which is what makes a drag scroll.
int CNamePane::IndexAt(QPoint point) const {
    const int count = lines.LineCount();
    const int offset = point.y() < 0 ? -1 - (-point.y() - 1) / lineHeight : point.y() / lineHeight;
    const int line = std::clamp(FirstVisibleLine() + offset, 0, count - 1);
    const QTextLayout& layout = Layout(line);
    if (layout.lineCount() == 0)
        return lines.LineStart(line);
    const int column = layout.lineAt(0).xToCursor(point.x() - LineX(line));
    // The clamp keeps a point to the right of the text at the end of its line, before the break.
    return lines.LineStart(line) + std::clamp(column, 0, lines.LineLength(line));
}

// The top left corner of the caret's place at this position, in viewport coordinates. It may lie
// outside the viewport; EnsureCaretVisible relies on that to know how far to scroll.
QPoint CNamePane::PointOf(int index) const {
    index = std::clamp(index, 0, lines.Size());
    const int line = lines.LineOf(index);
    const QTextLayout& layout = Layout(line);
    qreal x = LineX(line);
    if (layout.lineCount() > 0)
        x += layout.lineAt(0).cursorToX(index - lines.LineStart(line));
    return QPoint(int(std::floor(x)), (line - FirstVisibleLine()) * lineHeight);
}

QRect CNamePane::CaretRect() const {
    QPoint point = PointOf(caret);
    // During a composition the caret stands inside the composed text, so its offset there is
    // added, as paintEvent does when it draws the caret.
    if (!preedit.isEmpty()) {
        const int line = lines.LineOf(caret);
        const QTextLayout& layout = Layout(line);
        if (layout.lineCount() > 0)
            point.setX(int(LineX(line) + layout.lineAt(0).cursorToX(ColumnOf(caret) + preeditCursor)));
    }
    return QRect(point, QSize(1, lineHeight));
}

// --- Painting ---------------------------------------------------------------------------------

void CNamePane::paintEvent(QPaintEvent* event) {
    const int first = FirstVisibleLine();
    // One line more than fits whole, for the partly visible one at the bottom.
    const int last = std::min(lines.LineCount() - 1, first + VisibleLines());
    // Lines wider than their character count promises (wide or combining characters) widen the
    // area every line is aligned in before anything is drawn, so all visible lines end flush.
    qreal widest = 0;
    for (int line = first; line <= last; ++line)
        widest = std::max(widest, LineWidth(line));
    if (widest > ContentWidth()) {
        // ContentWidth takes this in, so the next paint finds nothing wider and the widening
        // settles. It has to happen before LineX is used below, as both the width and the scroll
        // position may change.
        measuredWidth = widest;
        UpdateScrollBars();
    }

    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    // Without the focus the selection stays visible in the palette's inactive colours.
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    const int selFrom = std::min(caret, anchor);
    const int selTo = std::max(caret, anchor);
    const bool showCaret = hasFocus() && caretShown && !readOnly;
    for (int line = first; line <= last; ++line) {
        const int y = (line - first) * lineHeight;
        // Lines outside the area to repaint are skipped, so a blink of the caret redraws just the
        // line or lines it touches.
        if (y > event->rect().bottom())
            break;
        if (y + lineHeight < event->rect().top())
            continue;
        const QTextLayout& layout = Layout(line);
        const QPointF origin(LineX(line), y);
        const int start = lines.LineStart(line);
        const int end = lines.LineEnd(line);
        QList<QTextLayout::FormatRange> selections;
        // The end of the line is included because its break may be all that is selected there.
        // With "abc" at 0 to 3 and a selection from 3 to 4, the range on the text is empty but the
        // break below is still marked.
        if (selFrom < selTo && selFrom <= end && selTo > start) {
            QTextLayout::FormatRange range;
            range.start = std::max(selFrom, start) - start;
            // Columns within the line: for a line from 10 to 15 and a selection from 12 to 30, the
            // range starts at 2 and is 15 - 10 - 2 = 3 long.
            range.length = std::min(selTo, end) - start - range.start;
            range.format = selected;
            selections << range;
            // A selected line break shows as a little room after the line.
            if (selTo > end && line + 1 < lines.LineCount())
                painter.fillRect(QRectF(origin.x() + LineWidth(line), y, charWidth / 2, lineHeight),
                                 selected.background());
        }
        layout.draw(&painter, origin, selections);
        // Both ends count, so the caret can stand after the last character. Two lines can't both
        // claim it, as the break separates one line's end from the next one's start.
        if (showCaret && caret >= start && caret <= end)
            layout.drawCursor(&painter, origin, caret - start + (preedit.isEmpty() ? 0 : preeditCursor), 1);
    }
}

void CNamePane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CNamePane::scrollContentsBy(int, int) {
    // A view moved above the line a sibling asked for gives the extra room back as it goes.
    if (extendedFirstLine > verticalScrollBar()->value()) {
        // Lowered before UpdateScrollBars runs, so a nested call of this method finds nothing left
        // to give back. Scrolling from 90 to 85 with a natural maximum of 80 leaves a range of 85;
        // at 70 it is 80 again.
        extendedFirstLine = verticalScrollBar()->value();
        UpdateScrollBars();
    }
    viewport()->update();
}

void CNamePane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateMetrics();
}

// --- Caret and selection ----------------------------------------------------------------------

int CNamePane::NextPosition(int index, QTextLayout::CursorMode mode) const {
    const int line = lines.LineOf(index);
    const int column = index - lines.LineStart(line);
    if (column >= lines.LineLength(line))
        return std::min(index + 1, lines.Size());
    return lines.LineStart(line) + Layout(line).nextCursorPosition(column, mode);
}

// The mirror of NextPosition: from column 0 it crosses the break to the end of the line above, and
// at 0 it stays.
int CNamePane::PreviousPosition(int index, QTextLayout::CursorMode mode) const {
    const int line = lines.LineOf(index);
    const int column = index - lines.LineStart(line);
    if (column == 0)
        return std::max(index - 1, 0);
    return lines.LineStart(line) + Layout(line).previousCursorPosition(column, mode);
}

// Finds the position some lines away nearest to a remembered x. goalX is set by the first vertical
// move and kept by those that follow, so a caret going down through a short line returns to its
// old x on the next long one. A negative value means none is remembered.
int CNamePane::VerticalMove(int index, int lineDelta) {
    const int line = lines.LineOf(index);
    const int target = std::clamp(line + lineDelta, 0, lines.LineCount() - 1);
    if (goalX < 0)
        goalX = PointOf(index).x() + horizontalScrollBar()->value();
    // Up on the first line and Down on the last leave the caret where it is.
    if (target == line)
        return index;
    const QTextLayout& layout = Layout(target);
    // goalX includes the scroll position, so scrolling between two moves doesn't shift it. Here it
    // is turned into the target line's own coordinates, which in a right-aligned pane differ from
    // line to line.
    const qreal x = goalX - horizontalScrollBar()->value() - LineX(target);
    const int column = layout.lineCount() > 0 ? layout.lineAt(0).xToCursor(x) : 0;
    return lines.LineStart(target) + std::clamp(column, 0, lines.LineLength(target));
}

// With select the anchor stays and the selection grows or shrinks; otherwise it collapses to the
// caret. goalX is left alone, because vertical moves need it to outlast this call; callers that
// move sideways reset it themselves.
void CNamePane::MoveCaret(int index, bool select) {
    caret = std::clamp(index, 0, lines.Size());
    if (!select)
        anchor = caret;
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
}

void CNamePane::EnsureCaretVisible() {
    const int line = lines.LineOf(caret);
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLines();
    if (line < vertical->value())
        vertical->setValue(line);
    else if (line >= vertical->value() + visible)
        vertical->setValue(line - visible + 1);
    QScrollBar* horizontal = horizontalScrollBar();
    const int x = CaretRect().x();
    const int width = viewport()->width();
    if (x < kMargin)
        horizontal->setValue(horizontal->value() + x - kMargin);
    else if (x > width - kMargin - 1)
        horizontal->setValue(horizontal->value() + x - width + kMargin + 1);
}

// Shows the caret at once and begins a new period, so it doesn't vanish while it is being moved.
// The flash time covers one on and one off phase, hence half of it per tick. A time of 0 or less
// means a steady caret.
void CNamePane::RestartBlink() {
    caretShown = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && !readOnly && flash > 0)
        blinkTimer.start(flash / 2, this);
    else
        blinkTimer.stop();
}

void CNamePane::OfferPrimarySelection() const {
    // Where the platform has no primary selection this does nothing, and an empty selection leaves
    // the earlier content in place.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (caret != anchor && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void CNamePane::SelectWordAt(int index) {
    const int line = lines.LineOf(index);
    const int start = lines.LineStart(line);
    const QString text = lines.Line(line);
    const int column = index - start;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(column);
    int from = column;
    // At the start of a word the column itself is the beginning; otherwise the search goes back.
    // In "foo bar", columns 4 and 5 both select from 4 to 7. The search is confined to one line,
    // so a word can't include a break.
    if (!finder.isAtBoundary() || !(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
        from = std::max<qsizetype>(0, finder.toPreviousBoundary());
    // The search backwards moved the finder, so it has to be put back. From the last column there
    // is no next boundary, and -1 is turned into the end of the line.
    finder.setPosition(column);
    qsizetype to = finder.toNextBoundary();
    if (to < 0)
        to = text.size();
    anchor = start + from;
    caret = start + int(to);
    EnsureCaretVisible();
    viewport()->update();
}

// The caret goes to the end of the text without MoveCaret, so the view stays where it is.
void CNamePane::SelectAll() {
    anchor = 0;
    caret = lines.Size();
    viewport()->update();
    OfferPrimarySelection();
}

// --- Editing ----------------------------------------------------------------------------------

void CNamePane::UserReplace(int from, int to, const QString& text, Merge merge) {
    if (readOnly)
        return;
    const QString inserted = NormalizeUserText(text);
    if (from == to && inserted.isEmpty())
        return;
    // Read before the edit, since undo needs the text that is about to go.
    const QString removed = lines.Mid(from, to - from);
    bool merged = false;
    // A step can grow only while it is the latest one and not undone; otherwise the redo steps
    // after it would no longer fit.
    if (merge != Merge::None && undoDone == undoSteps.size() && undoDone > 0) {
        UndoStep& last = undoSteps.back();
        if (last.merge == merge) {
            // Typing joins when it continues exactly where the last step ended: "a", "b", "c"
            // typed at 0 become one step that inserts "abc". Typing over a selection begins a new
            // step, because it removes something.
            if (merge == Merge::Typing && removed.isEmpty() && !inserted.contains(u'\n') &&
                last.index + last.inserted.size() == from) {
                last.inserted += inserted;
                merged = true;
            } else if (merge == Merge::Backspace && last.inserted.isEmpty() && to == last.index) {
                // Backspace works leftwards, so the text goes in front and the index moves down.
                // From the end of "abc", removing "c" and then "b" gives index 1 and "bc". Delete,
                // below, keeps its index and appends.
                last.removed.prepend(removed);
                last.index = from;
                merged = true;
            } else if (merge == Merge::Delete && last.inserted.isEmpty() && from == last.index) {
                last.removed += removed;
                merged = true;
            }
        }
    }
    if (!merged) {
        // A new change drops the steps that had been undone; their positions belong to a text that
        // no longer comes about. Caret and anchor are stored as they were before the edit, for
        // Undo to restore.
        undoSteps.resize(undoDone);
        undoSteps.push_back({from, removed, inserted, caret, anchor, merge});
        if (undoSteps.size() > kUndoLimit)
            undoSteps.erase(undoSteps.begin());
        undoDone = undoSteps.size();
    }
    ApplyEdit(from, to - from, inserted);
    goalX = -1;
    MoveCaret(from + int(inserted.size()), false);
}

// undoDone divides the list: steps before it are in the text, those from it on can be redone.
// Where "X" had replaced "bc" at 1, one character at 1 is replaced by "bc" again.
void CNamePane::Undo() {
    if (readOnly || undoDone == 0)
        return;
    const UndoStep& step = undoSteps[--undoDone];
    ApplyEdit(step.index, int(step.inserted.size()), step.removed);
    // Set before MoveCaret, which is told to keep the anchor, so a selection that the edit had
    // replaced is selected again.
    anchor = step.anchorBefore;
    MoveCaret(step.caretBefore, true);
}

void CNamePane::Redo() {
    if (readOnly || undoDone >= undoSteps.size())
        return;
    const UndoStep& step = undoSteps[undoDone++];
    ApplyEdit(step.index, int(step.removed.size()), step.inserted);
    MoveCaret(step.index + int(step.inserted.size()), false);
}

// Without a selection the clipboard keeps what it has.
void CNamePane::Copy() const {
    if (caret != anchor)
        QGuiApplication::clipboard()->setText(SelectedText());
}

void CNamePane::Cut() {
    if (readOnly || caret == anchor)
        return;
    Copy();
    DeleteSelection();
}

void CNamePane::Paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        UserReplace(std::min(caret, anchor), std::max(caret, anchor), text);
}

void CNamePane::DeleteSelection() {
    if (caret != anchor)
        UserReplace(std::min(caret, anchor), std::max(caret, anchor), QString());
}

// The keys the pane claims from shortcuts in event(), and those a read-only pane swallows without
// acting.
bool CNamePane::IsEditingKey(const QKeyEvent* event) {
    static constexpr QKeySequence::StandardKey keys[] = {QKeySequence::Undo,
                                                         QKeySequence::Redo,
                                                         QKeySequence::Cut,
                                                         QKeySequence::Copy,
                                                         QKeySequence::Paste,
                                                         QKeySequence::SelectAll,
                                                         QKeySequence::Delete,
                                                         QKeySequence::DeleteEndOfWord,
                                                         QKeySequence::DeleteStartOfWord,
                                                         QKeySequence::MoveToNextWord,
                                                         QKeySequence::MoveToPreviousWord,
                                                         QKeySequence::SelectNextWord,
                                                         QKeySequence::SelectPreviousWord,
                                                         QKeySequence::MoveToStartOfDocument,
                                                         QKeySequence::MoveToEndOfDocument,
                                                         QKeySequence::SelectStartOfDocument,
                                                         QKeySequence::SelectEndOfDocument};
    for (QKeySequence::StandardKey key : keys)
        if (event->matches(key))
            return true;
    return false;
}

// Tries caret moves first, then commands, then deletions and finally plain text; the first match
// wins. Returns whether the key was used, and keyPressEvent passes on a key that wasn't.
// Everything after the read-only check may therefore take the pane to be editable.
bool CNamePane::HandleStandardKey(QKeyEvent* event) {
    enum class Move {
        NextChar,
        PreviousChar,
        NextWord,
        PreviousWord,
        LineStart,
        LineEnd,
        Start,
        End,
        Down,
        Up,
        PageDown,
        PageUp
    };
    struct Binding {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        Move kind;
    };
    static constexpr Binding bindings[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::NextChar},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::PreviousChar},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::NextWord},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::PreviousWord},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::LineStart},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::LineEnd},
        {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Move::LineStart},
        {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Move::LineEnd},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::Start},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::End},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::Down},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::Up},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::PageDown},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PageUp},
    };
    for (const Binding& binding : bindings) {
        // Tested before the plain move, so a match for selecting decides that the anchor stays.
        const bool select = event->matches(binding.select);
        if (!select && !event->matches(binding.move))
            continue;
        const int line = lines.LineOf(caret);
        const bool vertical = binding.kind == Move::Down || binding.kind == Move::Up ||
                              binding.kind == Move::PageDown || binding.kind == Move::PageUp;
        // Any sideways move ends the run of vertical moves and with it the remembered x.
        if (!vertical)
            goalX = -1;
        int to = caret;
        switch (binding.kind) {
        case Move::NextChar:
            // A selection given up by a plain arrow leaves the caret at its end.
            to = !select && caret != anchor ? std::max(caret, anchor)
                                            : NextPosition(caret, QTextLayout::SkipCharacters);
            break;
        case Move::PreviousChar:
            to = !select && caret != anchor ? std::min(caret, anchor)
                                            : PreviousPosition(caret, QTextLayout::SkipCharacters);
            break;
        case Move::NextWord:
            to = NextPosition(caret, QTextLayout::SkipWords);
            break;
        case Move::PreviousWord:
            to = PreviousPosition(caret, QTextLayout::SkipWords);
            break;
        case Move::LineStart:
            to = lines.LineStart(line);
            break;
        case Move::LineEnd:
            to = lines.LineEnd(line);
            break;
        case Move::Start:
            to = 0;
            break;
        case Move::End:
            to = lines.Size();
            break;
        case Move::Down:
        case Move::Up:
            to = VerticalMove(caret, binding.kind == Move::Down ? 1 : -1);
            break;
        case Move::PageDown:
        case Move::PageUp: {
            const int page = binding.kind == Move::PageDown ? VisibleLines() : -VisibleLines();
            to = VerticalMove(caret, page);
            // The view moves by the same page as the caret, which keeps the caret on about the
            // same row of the screen. MoveCaret corrects the view where the text begins or ends.
            verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
            break;
        }
        }
        MoveCaret(to, select);
        if (select)
            OfferPrimarySelection();
        return true;
    }

    // The commands of the context menu, by their keys; the read-only pane has only the first two.
    struct Command {
        QKeySequence::StandardKey key;
        bool edits;
        void (*run)(CNamePane&);
    };
    static constexpr Command commands[] = {
        {QKeySequence::SelectAll, false, [](CNamePane& pane) { pane.SelectAll(); }},
        {QKeySequence::Copy, false, [](CNamePane& pane) { pane.Copy(); }},
        {QKeySequence::Cut, true, [](CNamePane& pane) { pane.Cut(); }},
        {QKeySequence::Paste, true, [](CNamePane& pane) { pane.Paste(); }},
        {QKeySequence::Undo, true, [](CNamePane& pane) { pane.Undo(); }},
        {QKeySequence::Redo, true, [](CNamePane& pane) { pane.Redo(); }},
    };
    for (const Command& command : commands) {
        // In a read-only pane an editing command is passed over here and reaches the check below,
        // which swallows its key.
        if ((!command.edits || !readOnly) && event->matches(command.key)) {
            command.run(*this);
            return true;
        }
    }
    if (readOnly) {
        // Enter and the editing keys do nothing here, but they are the pane's: Enter never
        // reaches the window's default action from a pane.
        const int key = event->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || IsEditingKey(event);
    }
    const int from = std::min(caret, anchor);
    const int to = std::max(caret, anchor);
    if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (from != to)
            DeleteSelection();
        else
            UserReplace(PreviousPosition(caret, QTextLayout::SkipWords), caret, QString());
        return true;
    }
    if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (from != to)
            DeleteSelection();
        else
            UserReplace(caret, NextPosition(caret, QTextLayout::SkipWords), QString());
        return true;
    }
    // At the end of the text nothing is removed, but the key still counts as used.
    if (event->matches(QKeySequence::Delete)) {
        if (from != to)
            DeleteSelection();
        else if (caret < lines.Size())
            UserReplace(caret, NextPosition(caret, QTextLayout::SkipCharacters), QString(), Merge::Delete);
        return true;
    }
    // The keypad and group switch flags say where a character came from, not that a command is
    // meant, so they don't stand in the way of the tests below.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (event->key() == Qt::Key_Backspace && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        if (from != to) {
            DeleteSelection();
        } else if (caret > 0) {
            // One code point, as editors do: a combining mark goes on its own.
            int start = caret - 1;
            // A character above U+FFFF takes two units, as U+1F600 is D83D DE00. Both must go, or
            // half a pair would be left in the name.
            if (start > 0 && lines.At(start).isLowSurrogate() && lines.At(start - 1).isHighSurrogate())
                --start;
            UserReplace(start, caret, QString(), Merge::Backspace);
        }
        return true;
    }
    // Shift+Enter too makes an ordinary line break: a name never holds a line separator.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        UserReplace(from, to, QStringLiteral("\n"));
        return true;
    }
    const QString text = event->text();
    if (!text.isEmpty() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // A control character among the text leaves the whole key unused. Line breaks pass, as
        // UserReplace turns them into "\n".
        for (QChar c : text)
            if ((c.unicode() < 0x20 && !IsPaneLineBreak(c)) || c.unicode() == 0x7F)
                return false;
        UserReplace(from, to, text, Merge::Typing);
        return true;
    }
    return false;
}

// --- Events -----------------------------------------------------------------------------------

bool CNamePane::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The pane's own keys are not taken from it by shortcuts of the window.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // triggering a shortcut.
        if (IsEditingKey(key)) {
            key->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CNamePane::keyPressEvent(QKeyEvent* event) {
    // Tab and Shift+Tab move the focus on; a tab reaches a name only by pasting.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if (HandleStandardKey(event)) {
        event->accept();
        return;
    }
    event->ignore();
}

// Commits finished text as typing, then takes over the text still being composed, which stays out
// of the lines and the undo history until it is committed.
void CNamePane::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly) {
        event->ignore();
        return;
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        int from = std::min(caret, anchor);
        int to = std::max(caret, anchor);
        // The range to replace counts from the caret: at 10, a start of -3 and a length of 3 mean
        // 7 to 10. It is kept within the caret's line. A selection takes precedence and is
        // replaced instead.
        if (event->replacementLength() > 0 && from == to) {
            const int line = lines.LineOf(caret);
            from = std::clamp(caret + event->replacementStart(), lines.LineStart(line), lines.LineEnd(line));
            to = std::clamp(from + event->replacementLength(), from, lines.LineEnd(line));
        }
        // Cleared first, because UserReplace moves the caret and lays its line out; the old
        // composition would show up beside the committed text.
        preedit.clear();
        UserReplace(from, to, event->commitString(), Merge::Typing);
    }
    preedit = event->preeditString();
    // The caret stands at the end of the composed text unless an attribute below places it
    // elsewhere.
    preeditCursor = int(preedit.size());
    preeditFormats.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor = attribute.start;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                preeditFormats << QTextLayout::FormatRange{attribute.start, attribute.length, format};
        }
    }
    // The composition is part of the cached layout of the caret's line, so it must be laid out
    // again, also when the composition has just ended.
    ForgetLayouts();
    viewport()->update();
    event->accept();
}

// The input method is shown one line as its surroundings, so positions are given from the start of
// the caret's line.
QVariant CNamePane::inputMethodQuery(Qt::InputMethodQuery query) const {
    const int line = lines.LineOf(caret);
    const int start = lines.LineStart(line);
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly;
    case Qt::ImCursorRectangle:
        return CaretRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return caret - start;
    case Qt::ImAnchorPosition:
        // An anchor on another line is moved to the nearer end of this one: for a line from 10 to
        // 20, an anchor at 5 is reported as 0.
        return std::clamp(anchor, start, lines.LineEnd(line)) - start;
    case Qt::ImSurroundingText:
        return lines.Line(line);
    case Qt::ImCurrentSelection:
        return lines.LineOf(anchor) == line ? SelectedText() : QString();
    case Qt::ImHints:
        return int(Qt::ImhNoPredictiveText | Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void CNamePane::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int index = IndexAt(point);
        goalX = -1;
        // Shift keeps the anchor, so the click extends the selection to the pointer.
        MoveCaret(index, event->modifiers() & Qt::ShiftModifier);
        selecting = true;
        lastDragPoint = point;
        dragTimer.start(kDragScrollMs, this);
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        // The X11 primary selection: a middle click pastes what was last selected anywhere.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!readOnly && clipboard->supportsSelection()) {
            const int index = IndexAt(point);
            // Collapsing the selection first makes the paste an insertion at the pointer, and
            // makes undo put the caret back there.
            caret = anchor = index;
            UserReplace(index, index, clipboard->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CNamePane::mouseMoveEvent(QMouseEvent* event) {
    if (selecting && (event->buttons() & Qt::LeftButton)) {
        lastDragPoint = event->position().toPoint();
        MoveCaret(IndexAt(lastDragPoint), true);
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CNamePane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && selecting) {
        selecting = false;
        dragTimer.stop();
        // Offered once the drag is over, not at every move, so the clipboard isn't set again for
        // each pointer position.
        OfferPrimarySelection();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// The second press of a double click comes here and not to mousePressEvent, so selecting stays
// false and a small movement before the release doesn't disturb the selected word.
void CNamePane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    SelectWordAt(IndexAt(event->position().toPoint()));
    OfferPrimarySelection();
}

// The caller owns the menu. The first callback tells whether an entry applies, the second carries
// it out. Whether there is a selection is noted when the menu is made, while undo, redo and the
// clipboard are looked at when asked.
QMenu* CNamePane::CreateContextMenu() {
    const bool selection = caret != anchor;
    const bool editable = !readOnly;
    return CreateEditContextMenu(
        this,
        [this, selection, editable](EditMenuEntry entry) {
            switch (entry) {
            case EditMenuEntry::Undo:
                return editable && IsUndoAvailable();
            case EditMenuEntry::Redo:
                return editable && IsRedoAvailable();
            case EditMenuEntry::Cut:
            case EditMenuEntry::Delete:
                return editable && selection;
            case EditMenuEntry::Copy:
                return selection;
            case EditMenuEntry::Paste:
                return editable && !QGuiApplication::clipboard()->text().isEmpty();
            case EditMenuEntry::SelectAll:
                return lines.Size() > 0;
            }
            return false;
        },
        [this](EditMenuEntry entry) {
            switch (entry) {
            case EditMenuEntry::Undo:
                return Undo();
            case EditMenuEntry::Redo:
                return Redo();
            case EditMenuEntry::Cut:
                return Cut();
            case EditMenuEntry::Copy:
                return Copy();
            case EditMenuEntry::Paste:
                return Paste();
            case EditMenuEntry::Delete:
                return DeleteSelection();
            case EditMenuEntry::SelectAll:
                return SelectAll();
            }
        });
}

void CNamePane::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(CreateContextMenu());
    // exec returns when the menu has closed, so it is freed only after the chosen entry has run.
    menu->exec(event->globalPos());
}

void CNamePane::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    // The whole viewport is repainted, here and on losing the focus, because the selection changes
    // its colours as well as the caret appearing or going.
    viewport()->update();
}

void CNamePane::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blinkTimer.stop();
    viewport()->update();
}

void CNamePane::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer.timerId()) {
        caretShown = !caretShown;
        // Repaints the caret's place with a pixel to spare on either side, not the whole view.
        viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
        return;
    }
    if (event->timerId() == dragTimer.timerId()) {
        // Selecting past an edge keeps scrolling that way.
        if (selecting && !viewport()->rect().contains(lastDragPoint))
            MoveCaret(IndexAt(lastDragPoint), true);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

// Files go to the window; only text is for the pane.
bool CNamePane::AcceptsTextDrop(const QMimeData* data) const {
    return !readOnly && data && data->hasText() && !data->hasUrls();
}

void CNamePane::dragEnterEvent(QDragEnterEvent* event) {
    // Entering and moving follow the same rule, so the pointer shows the same answer throughout
    // the drag.
    dragMoveEvent(event);
}

void CNamePane::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsTextDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CNamePane::dropEvent(QDropEvent* event) {
    if (!AcceptsTextDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    const int index = IndexAt(event->position().toPoint());
    // Drops the current selection before inserting, so the text goes in at the pointer and doesn't
    // replace what was selected.
    caret = anchor = index;
    UserReplace(index, index, event->mimeData()->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

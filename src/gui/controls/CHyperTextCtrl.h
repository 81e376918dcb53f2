#pragma once

#include "core/controls/CLinkedText.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QRect>
#include <vector>

class CDesktop;

// A multi-line text in which some stretches are links: found in the text (web, file transfer,
// mail and ed2k addresses) or added with a label and a target. The control lays the text out
// itself, paints it in its own colours, shows the link under the pointer with a pointing hand,
// and opens a link through the desktop when it is clicked. It behaves like a growing log: only
// appended text is searched for links, the text is capped, and with a vertical scroll bar
// every layout shows the last line.
class CHyperTextCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Style flags, any combination.
    enum StyleFlag {
        // Lines wider than the control break, preferably at white space; without it a line ends
        // only at a line break and the view scrolls sideways.
        kWordWrap = 0x01,
        // Scroll bars appear when the lines do not fit.
        kAutoScrollBars = 0x02,
        kUnderlineLinks = 0x04,
        kUnderlineHover = 0x08,
    };

    // Characters of a line measured per layout step; a wrapped line holds at most this many.
    static constexpr qsizetype kMeasureLimit = 512;
    // Room left free at the left and the right of the text.
    static constexpr int kMargin = 2;
    // One notch of a mouse wheel.
    static constexpr int kWheelNotch = 120;

    // One stretch of a screen line that is all plain text or all one link.
    struct TextRun {
        qsizetype start = 0;
        qsizetype end = 0;
        // Index into the text's links, or -1 for plain text.
        qsizetype link = -1;
    };
    // One screen line: positions start to end of the text (end < start for an empty line).
    struct LayoutLine {
        qsizetype start = 0;
        qsizetype end = -1;
        std::vector<TextRun> runs;
    };
    // A run as it is on screen.
    struct VisibleRun {
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype link = -1;
        QRect rect;
        // Indexes into the flat list of visible runs of the neighbouring runs of the same link.
        qsizetype previous = -1;
        qsizetype next = -1;
    };
    // Scroll requests, as a scroll bar or the wheel makes them.
    enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbTrack, Top, Bottom };

    CHyperTextCtrl(int styleFlags, CDesktop& desktop, QWidget* parent = nullptr);

    void SetBackgroundColor(const QColor& colour);
    QColor BackgroundColor() const { return backgroundColour; }
    // Append without laying out; see CLinkedText.
    void AppendText(const QString& piece);
    void AppendLink(const QString& label, const QString& target, const QString& directory);
    // Replaces the text, finds its links and lays it out when shown.
    void SetText(const QString& text);
    const CLinkedText& Model() const { return model; }
    // Lays the text out for the current size and font; repaints the text area when asked.
    void Relayout(bool repaint);
    // The runs on screen, rebuilt from the lines for the current scroll positions.
    void BuildVisibleRuns();
    void Scroll(Qt::Orientation orientation, ScrollRequest request, int trackPosition = 0);

    const std::vector<LayoutLine>& Lines() const { return lines; }
    // Visible runs line by line, each line as the indexes of its runs in VisibleRuns().
    const std::vector<std::vector<qsizetype>>& VisibleLines() const { return visibleLines; }
    const std::vector<VisibleRun>& VisibleRuns() const { return visibleRuns; }
    // The link under the pointer, or -1.
    qsizetype HoveredLink() const;
    int WidestLine() const { return widestLine; }
    int WheelRemainder() const { return wheelRemainder; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void BuildFonts();
    void LayoutOnce();
    void SetScrollRanges(int lineCount, qsizetype longestLine, int workWidth, int workHeight);
    // The visible run at a point of the viewport, or -1.
    qsizetype HitTest(QPoint point) const;
    void Hover(qsizetype run);
    void Unhover();
    void UpdateChain(qsizetype run);
    // Forgets lines and runs whose link numbers no longer match the text.
    void ClearLayout();
    QRect WorkRect() const;

    int styleFlags;
    CDesktop& desktop;
    CLinkedText model;
    std::vector<LayoutLine> lines;
    std::vector<VisibleRun> visibleRuns;
    std::vector<std::vector<qsizetype>> visibleLines;
    QFont linkFont;
    QFont hoverFont;
    QColor backgroundColour;
    QColor textColour;
    QColor linkColour{0, 0, 255};
    QColor hoverColour{255, 0, 0};
    int lineHeight = 0;
    int totalHeight = 0;
    int widestLine = 0;
    // The horizontal scroll position in percent of its range, kept across layouts.
    int horizontalPercent = 0;
    // The horizontal range in characters the position is a percentage of.
    int horizontalRange = 0;
    bool relayoutRunning = false;
    bool relayoutAgain = false;
    bool settingRanges = false;
    // The first visible run of the hovered link, or -1.
    qsizetype hoveredRun = -1;
    int wheelRemainder = 0;
};

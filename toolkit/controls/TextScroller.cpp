/*
 * Draws a table of text lines strip by strip and scrolls it with as little drawing as it can.
 * Every size change ends in setLimits, which passes new limits to the bars; a change of a bar
 * comes back through scrollDraw. That either moves the text by a screen copy, draws the lines
 * again, or draws the whole view when the screen is out of date. drawLines, drawStrip and moveText
 * rely on the clip that beginDrawing sets, so they run between beginDrawing and endDrawing.
 */
#include "toolkit/controls/TextScroller.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/common/scrollMath.h"
#include "toolkit/common/textTable.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/drawing.h"

#include <algorithm>
#include <cstring>

TextScroller::TextScroller(Point origin, Point size, uint16_t color, const uint16_t* colors,
                           const char* const* lines, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
                           int16_t frameThickness, int16_t fontHeight)
    : Scroller(origin, size, hScrollBar, vScrollBar, color), colors{},
      frameThickness(frameThickness), lines(lines), fontHeight(fontHeight) {
    setName("TextScroller");
    copyColors(this->colors, colors);
    growX = 1;
    growY = 1;
    // Runs last because the limits depend on the lines, the frame and the font height set above.
    // During construction this call reaches this class's setLimits, not an override in a derived
    // class.
    setLimits();
}

TextScroller::~TextScroller() = default;

// --- sizes and limits --------------------------------------------------------------------------

int TextScroller::lineHeight() {
    return fontHeight != 0 ? fontHeight : charHeight();
}

int TextScroller::visibleColumns() {
    // Columns are 8 pixels wide: a view 300 wide with a frame of 2 shows 296 / 8 = 37. A view
    // smaller than its frame gives 0, not a negative count.
    return std::max(0, (size.x - 2 * frameThickness) / 8);
}

int TextScroller::visibleRows() {
    return std::max(0, (size.y - 2 * frameThickness) / lineHeight());
}

int TextScroller::textTop() {
    return screenPosition().y + frameThickness;
}

void TextScroller::growBy(int dx, int dy) {
    View::growBy(dx, dy);
    // The limits are worked out from size, so the base class has to change it first.
    setLimits();
}

void TextScroller::growBy(Point d) {
    View::growBy(d);
    setLimits();
}

void TextScroller::sizeTo(Point s) {
    View::sizeTo(s);
    setLimits();
}

void TextScroller::sizeTo(int w, int h) {
    View::sizeTo(w, h);
    setLimits();
}

void TextScroller::setLimits() {
    TextScrollLimits l = textScrollLimits(lines, size.x, size.y, frameThickness, lineHeight());
    limit = Point{l.limitX, l.limitY};
    setTextBarLimits(vScrollBar, hScrollBar, l);
}

void TextScroller::setLines(const char* const* newLines) {
    showTextFromStart(*this, newLines);
}

// --- drawing -----------------------------------------------------------------------------------

void TextScroller::beginDrawing() {
    // There is one savedColor, so these pairs must not be nested: an inner begin would overwrite
    // the colour the outer end restores.
    savedColor = beginViewDrawing(fontHeight);
    setClip();
}

void TextScroller::endDrawing() {
    endViewDrawing(savedColor, fontHeight);
}

void TextScroller::draw() {
    beginDrawing();
    Point p = screenPosition();
    drawBevel(colors[bevelLight], colors[bevelDark], bevelSunken, p.x, p.y, p.x + size.x,
              p.y + size.y, frameThickness);
    drawLines();
    endDrawing();
    drawPending = 0;
}

void TextScroller::drawLines() {
    int ch = lineHeight();
    int count = countTextLines(lines);
    // A negative delta.y would index before the table.
    int index = std::max<int>(delta.y, 0);
    int row = textTop() + ch;
    // row is a strip's bottom row, so this passes over strips wholly above the clip. With the
    // text's top at 100, lines of 16 and a clip from 150, rows 116, 132 and 148 are skipped and
    // drawing starts three lines on, at row 164.
    while (row < clip.top) {
        row += ch;
        ++index;
    }
    // A strip whose bottom row would pass this limit is left out entirely, so text never runs over
    // the lower bevel.
    int lastRow =
        std::min(screenPosition().y + size.y - frameThickness, clip.bottom - frameThickness);
    for (; row <= lastRow && index < count; row += ch, ++index)
        drawStrip(index, row);
}

// A strip is one row of text with the row above it: ch + 1 rows, composed from row 0 of page 1.
void TextScroller::drawStrip(int index, int row) {
    int ch = lineHeight();
    int x = screenPosition().x + frameThickness;
    int width = size.x - 2 * frameThickness;
    int columns = visibleColumns();
    const char* line = lines[index];
    gfxSetPage(1);
    // Rows are those of page 1, where the strip starts at 0; columns stay those of the screen, so
    // the clip's left and right still apply.
    gfxSetClip(clip.left, clip.right, 0, ch);
    gfxSetColor(color);
    gfxFillRectClipped(x, x + width, 0, ch);
    gfxSetColor(colors[text]);
    drawTextTableLine(line, x, x + width / 2, ch, delta.x, columns);
    // The screen's clip has to be back before the copy, which lands at the strip's real rows.
    gfxSetClip(clip.left, clip.right, clip.top, clip.bottom);
    copyToScreen(this, x, 0, x + width, ch, x, row - ch, 1, 0);
    gfxSetPage(0);
}

bool TextScroller::textAreaUnclipped() {
    Point p = screenPosition();
    int top = textTop();
    int bottom = top + visibleRows() * lineHeight();
    return clip.left <= p.x + frameThickness && clip.right >= p.x + size.x - frameThickness &&
           clip.top <= top && clip.bottom >= bottom;
}

// Moves the shown lines by one line height with copies of ch rows each (so that no copy
// overlaps its own source), in the order that never reads a row already overwritten, then draws
// the line that came into view.
void TextScroller::moveText(bool up) {
    int ch = lineHeight();
    int rows = visibleRows();
    int top = textTop();
    int x = screenPosition().x + frameThickness;
    int right = x + size.x - 2 * frameThickness;
    int newBand = moveBandsOneLine(rows, up, [&](int from, int to) {
        copyToScreen(this, x, top + from * ch, right, top + from * ch + ch - 1, x, top + to * ch, 0,
                     0);
    });
    // With 10 rows and delta.y going from 5 to 6, the new line is 15 in band 9. With the top at
    // 100 and lines of 16, its bottom row is 100 + 10 * 16 = 260.
    drawStrip(delta.y + newBand, top + (newBand + 1) * ch);
}

void TextScroller::scrollDraw() {
    Point next = barDelta();
    if (next == delta) return;
    // The old delta is kept to tell how far the text has to move.
    Point old = delta;
    delta = next;
    if (!onShow()) {
        drawPending = 1;
        return;
    }
    redrawBars();
    if (!(state & sfVisible)) {
        // Selected or active but hidden: nothing on the screen to move.
        drawPending = 1;
        return;
    }
    // A copy would only carry the outdated picture along, so the whole view is drawn, which also
    // clears drawPending.
    if (drawPending) {
        // What the screen shows is not the old delta's text.
        drawView();
        return;
    }
    ScrollMove move = scrollMoveBetween(old.x, old.y, next.x, next.y);
    beginDrawing();
    int rows = visibleRows();
    // A copy needs a full page of lines at the new delta. With 20 lines and 10 rows, delta.y 10
    // still qualifies; 11 would ask for entry 20, the null that ends the table. The text area must
    // also be unclipped, or the copy would pick up pixels that are not this view's text.
    bool byCopy = (move == ScrollMove::oneLineUp || move == ScrollMove::oneLineDown) && rows >= 1 &&
                  delta.y >= 0 && delta.y + rows <= countTextLines(lines) && textAreaUnclipped();
    if (byCopy)
        moveText(move == ScrollMove::oneLineUp);
    else
        drawLines();
    endDrawing();
}

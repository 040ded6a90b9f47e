#include "promptkit/TextPane.h"

#include "gfx/gfx.h"
#include "promptkit/PaneScrollBar.h"
#include "promptkit/screen.h"
#include "toolkit/common/scrollMath.h"
#include "toolkit/common/textTable.h"
#include "toolkit/common/vgaPlanes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int textInset = 4; // between the frame and the text, left and top
constexpr int restingFontHeight = 16;

} // namespace

TextPane::TextPane(int x1, int y1, int x2, int y2, const uint16_t* colors, const char* const* lines,
                   PaneScrollBar* hScrollBar, PaneScrollBar* vScrollBar, int border, int fontHeight)
    : ScrollPane(x1, y1, x2, y2, hScrollBar, vScrollBar), border(int16_t(border)), lines(lines),
      fontHeight(int16_t(fontHeight)) {
    for (int i = 0; i < 5; ++i)
        this->colors[i] = colors ? colors[i] : 0;
    setLimits();
}

int TextPane::charHeight() const {
    return fontHeight != 0 ? fontHeight : gfxGetFontHeight();
}

int TextPane::visibleColumns() const {
    return std::max(0, (x2 - x1 - 2 * border) / 8);
}

int TextPane::firstBaseline() const {
    return y1 + border + charHeight() + textInset;
}

// The rows drawLines fills: baselines from firstBaseline down to the bottom of the inside.
int TextPane::shownRows() const {
    int h = charHeight();
    int room = (y2 - border) - firstBaseline();
    return room < 0 ? 0 : room / h + 1;
}

void TextPane::setLimits() {
    int oldHeight = gfxGetFontHeight();
    if (fontHeight) gfxSetFontHeight(fontHeight);
    TextScrollLimits l = textScrollLimits(lines, x2 - x1, y2 - y1, border, charHeight());
    // The top inset can cost the last row: the limit follows the rows really shown, so that
    // the text's end can always be scrolled into view.
    int rows = std::min<int>(l.rows, shownRows());
    l.rows = int16_t(rows);
    l.limitY = int16_t(std::max(0, countTextLines(lines) - rows));
    limit = PanePoint{l.limitX, l.limitY};
    setTextBarLimits(vScrollBar, hScrollBar, l);
    if (fontHeight) gfxSetFontHeight(oldHeight);
}

void TextPane::setLines(const char* const* newLines) {
    showTextFromStart(*this, newLines);
}

void TextPane::draw() {
    int oldColour = gfxGetColor();
    if (fontHeight) gfxSetFontHeight(fontHeight);
    hidePointer();
    bevel(colors[1], colors[2], 1, x1, y1, x2, y2, border);
    gfxSetColor(colors[0]);
    gfxFillRect(x1 + border, x2 - border, y1 + border, y2 - border);
    drawLines();
    gfxSetColor(oldColour);
    if (fontHeight) gfxSetFontHeight(restingFontHeight);
    showPointer();
    ScrollPane::draw();
}

void TextPane::drawLines() {
    int h = charHeight();
    int count = countTextLines(lines);
    int index = std::max<int>(delta.y, 0);
    for (int row = firstBaseline(); row <= y2 - border && index < count; row += h, ++index)
        drawLineAt(index, row);
}

// One line composed on page 1: the screen strip from row - h to row, filled inside the frame,
// the text on its bottom row, copied back up to the inner edge of the right frame.
void TextPane::drawLineAt(int index, int baseline) {
    int h = charHeight();
    int oldColour = gfxGetColor();
    hidePointer();
    {
        PageStrip strip(x1, baseline - h, x2, baseline);
        int left = x1 + border + textInset;
        gfxSetColor(colors[0]);
        gfxFillRect(left, x2 - border, strip.row(baseline - h), strip.row(baseline));
        enableAllPlanes();
        gfxSetColor(colors[3]);
        drawTextTableLine(lines[index], left, left + (x2 - x1 - 2 * border + 1) / 2,
                          strip.row(baseline), delta.x, visibleColumns());
        strip.copyBack(x2 - border);
    }
    gfxSetColor(oldColour);
    showPointer();
}

void TextPane::scrollDraw() {
    PanePoint next = deltaOfBars();
    if (next.x == delta.x && next.y == delta.y) return;
    PanePoint old = delta;
    delta = next;
    drawBars();
    ScrollMove move = scrollMoveBetween(old.x, old.y, next.x, next.y);
    int oldColour = gfxGetColor();
    if (fontHeight) gfxSetFontHeight(fontHeight);
    hidePointer();
    if (move == ScrollMove::oneLineUp || move == ScrollMove::oneLineDown)
        scrollOneLine(move == ScrollMove::oneLineUp);
    else
        drawLines();
    gfxSetColor(oldColour);
    if (fontHeight) gfxSetFontHeight(restingFontHeight);
    showPointer();
}

// Moves the shown lines by one text row, one band of h rows at a time in the order that never
// reads a band already overwritten, then draws the line that came into view. The bands are
// copied exactly (not by whole 8-pixel columns), so nothing beside the pane moves.
void TextPane::scrollOneLine(bool up) {
    int h = charHeight();
    int rows = shownRows();
    int count = countTextLines(lines);
    int top = firstBaseline() - h; // the first strip's top row; its band starts below it
    int left = x1 + border;
    int width = x2 - border - left + 1;
    if (rows < 1 || width < 1) return;
    std::vector<uint8_t> band(size_t(gfxImageBytes(width, h)));
    auto copyBand = [&](int from, int to) {
        gfxMoveTo(left, from + h - 1);
        gfxGetImage(band.data(), width, h);
        gfxMoveTo(left, to + h - 1);
        gfxPutImage(band.data(), width, h);
    };
    int newBand = moveBandsOneLine(
        rows, up, [&](int from, int to) { copyBand(top + 1 + from * h, top + 1 + to * h); });
    int index = delta.y + newBand;
    if (index >= 0 && index < count) drawLineAt(index, top + (newBand + 1) * h);
}

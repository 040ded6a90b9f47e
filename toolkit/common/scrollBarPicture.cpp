/*
 * Draws a scroll bar in layers: the trough, the arrow boxes if wanted, the sunken frame and last
 * the thumb. All positions come from the bar's rectangle and the arrow size a, which is also the
 * side of the thumb. The smaller routines redraw a single box's bevel or the drag outline without
 * touching the rest.
 */
#include "toolkit/common/scrollBarPicture.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"

namespace {

constexpr uint16_t outlinePattern = 0xCCCC;
constexpr int outlineColor = 15;
constexpr int writeReplace = 0;
constexpr int writeXor = 3;

// The up arrow with its tip at (m, o): a triangle of four rows over a stem three pixels wide,
// shadowed on the right.
void upArrow(const uint16_t* colors, int m, int o) {
    gfxSetColor(colors[sbArrow]);
    // The rows are 1, 3, 5 and 7 pixels wide from the tip down.
    for (int i = 0; i <= 3; ++i) {
        gfxMoveTo(m - i, o + i);
        gfxLineTo(m + i, o + i);
    }
    gfxFillRectClipped(m - 1, m + 1, o + 4, o + 7);
    // The shadow is a line along the right of the stem and a slanted one along the right side of
    // the triangle.
    gfxSetColor(colors[sbArrowShadow]);
    gfxMoveTo(m + 2, o + 4);
    gfxLineRel(0, 3);
    gfxMoveTo(m + 4, o + 3);
    gfxLineRel(-3, -3);
}

// The down arrow with its tip at (m, u).
void downArrow(const uint16_t* colors, int m, int u) {
    gfxSetColor(colors[sbArrow]);
    for (int i = 0; i <= 3; ++i) {
        gfxMoveTo(m - i, u - i);
        gfxLineTo(m + i, u - i);
    }
    gfxFillRectClipped(m - 1, m + 1, u - 7, u - 4);
    gfxSetColor(colors[sbArrowShadow]);
    gfxMoveTo(m + 2, u - 4);
    gfxLineRel(0, -3);
    gfxMoveTo(m + 4, u - 3);
    gfxLineRel(-3, 3);
}

// Each box is filled first, then gets its arrow, then its bevel, because the fill would wipe out
// the other two.
void arrowBoxes(const ScrollBarShape& bar, int fillColor, const uint16_t* colors) {
    int a = scrollArrowSize(bar);
    int x = bar.x;
    int y = bar.y;
    int sx = bar.extentX;
    int sy = bar.extentY;
    int m = x + a / 2;
    gfxSetColor(fillColor);
    gfxFillRectClipped(x + 1, x + sx - 1, y + 1, y + a + 1);
    // The arrow is eight rows high, so its tip goes three rows above the middle of the box: with a
    // = 16 it covers rows 5 to 12 below y. The lower arrow mirrors this from the bottom edge.
    upArrow(colors, m, y + a / 2 - 3);
    drawBevel(colors[sbBoxLight], colors[sbBoxDark], bevelRaised, x + 1, y + 1, x + a, y + a, 1);
    int r = y + sy - 2;
    gfxSetColor(fillColor);
    gfxFillRectClipped(x + 1, x + sx - 1, r - a, r);
    downArrow(colors, m, y + sy - a / 2 + 3);
    drawBevel(colors[sbBoxLight], colors[sbBoxDark], bevelRaised, x + sx - a, y + sy - a,
              x + sx - 1, y + sy - 1, 1);
}

} // namespace

void drawScrollBarPicture(const ScrollBarShape& bar, int fillColor, const uint16_t* colors,
                          int16_t value, int16_t maxValue, bool withArrows) {
    if (scrollBarTooShort(bar)) return;
    int a = scrollArrowSize(bar);
    int x = bar.x;
    int y = bar.y;
    gfxSetColor(fillColor);
    // Covers the space between the two arrow boxes, which also wipes out a thumb drawn there
    // earlier.
    gfxFillRectClipped(x + 1, x + bar.extentX - 1, y + a + 1, y + bar.extentY - a - 1);
    if (withArrows) arrowBoxes(bar, fillColor, colors);
    drawBevel(colors[sbFrameLight], colors[sbFrameDark], bevelSunken, x, y, x + bar.extentX,
              y + bar.extentY, 1);
    if (!scrollThumbShown(bar, maxValue)) return;
    int top = scrollThumbTop(bar, value, maxValue);
    // Only the edges are drawn, so the inside of the thumb keeps the trough's colour. It has to
    // come after the trough fill.
    drawBevel(colors[sbBoxLight], colors[sbBoxDark], bevelRaised, x + 1, top, x + a, top + a - 1,
              1);
}

// Changes the edges alone; the arrow inside stays as it was drawn.
void drawScrollArrowBevel(const ScrollRect& box, const uint16_t* colors, bool pressed) {
    drawBevel(colors[sbBoxLight], colors[sbBoxDark], pressed ? bevelSunken : bevelRaised, box.x1,
              box.y1, box.x2, box.y2, 1);
}

void drawThumbOutline(int x, int top, int side) {
    gfxSetWriteMode(writeXor);
    gfxSetColor(outlineColor);
    gfxMoveTo(x, top);
    // The four sides run right, down, left and up, ending at the starting corner. A second call
    // has to get the same x, top and side, or the exclusive-or leaves traces.
    gfxDashRel(side, 0, outlinePattern);
    gfxDashRel(0, side, outlinePattern);
    gfxDashRel(-side, 0, outlinePattern);
    gfxDashRel(0, -side, outlinePattern);
    gfxSetWriteMode(writeReplace);
}

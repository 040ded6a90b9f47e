#include "toolkit/core/drawing.h"

#include "gfx/gfx.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"

#include <algorithm>
#include <cstdint>

void selectFontHeight(int height) {
    gfxSetFontHeight(height);
    mousePointer.reapplyShape();
}

int beginViewDrawing(int fontHeight) {
    const int savedColor = gfxGetColor();
    if (fontHeight != 0) selectFontHeight(fontHeight);
    mouseHide();
    enableAllPlanes();
    return savedColor;
}

void endViewDrawing(int savedColor, int fontHeight) {
    gfxSetColor(savedColor);
    if (fontHeight != 0) selectFontHeight(screen.charHeight);
    mouseShow();
}

namespace {

constexpr int groupWidth = 8;

// The scratch image that carries the partial 8-pixel columns: at most one group wide, as tall as
// the screen.
uint8_t scratch[groupWidth * (screenBottom + 1)];

struct CopyArea {
    int x1, y1, x2, y2; // source, inclusive
    int dx, dy;         // destination top-left
};

// Cuts the source to the screen, then the destination to the clip and the screen, moving the
// other side by the same amounts. False when nothing is left.
bool cutArea(CopyArea& c, const View* view) {
    if (c.x1 < 0) c.dx -= c.x1, c.x1 = 0;
    if (c.y1 < 0) c.dy -= c.y1, c.y1 = 0;
    c.x2 = std::min(c.x2, int(screenRight));
    c.y2 = std::min(c.y2, int(screenBottom));
    int left = 0, top = 0, right = screenRight, bottom = screenBottom;
    if (view) {
        left = std::max(left, int(view->clip.left));
        top = std::max(top, int(view->clip.top));
        right = std::min(right, int(view->clip.right));
        bottom = std::min(bottom, int(view->clip.bottom));
    }
    if (c.dx < left) c.x1 += left - c.dx, c.dx = left;
    if (c.dy < top) c.y1 += top - c.dy, c.dy = top;
    c.x2 = std::min(c.x2, c.x1 + (right - c.dx));
    c.y2 = std::min(c.y2, c.y1 + (bottom - c.dy));
    return c.x1 <= c.x2 && c.y1 <= c.y2;
}

// Columns from..to (at most one group wide) through the scratch image, pixel-exact.
void copyColumns(const CopyArea& c, int from, int to, int srcPage, int dstPage) {
    int width = to - from + 1;
    int rows = c.y2 - c.y1 + 1;
    int bytesPerRow = int(gfxImageBytes(width, 1));
    gfxSetPage(srcPage);
    gfxMoveTo(from, c.y2);
    gfxGetImage(scratch, bytesPerRow, rows);
    gfxSetPage(dstPage);
    gfxMoveTo(c.dx + (from - c.x1), c.dy + rows - 1);
    gfxPutImage(scratch, bytesPerRow, rows);
}

// Any run of columns through the scratch image, one group's width at a time, in the order that
// keeps an overlapping copy on one page intact.
void copyNarrow(const CopyArea& c, int from, int to, int srcPage, int dstPage) {
    if (c.dx <= c.x1) {
        for (int x = from; x <= to; x += groupWidth)
            copyColumns(c, x, std::min(x + groupWidth - 1, to), srcPage, dstPage);
    } else {
        for (int x = to; x >= from; x -= groupWidth)
            copyColumns(c, std::max(x - groupWidth + 1, from), x, srcPage, dstPage);
    }
}

} // namespace

void copyToScreen(const View* view, int x1, int y1, int x2, int y2, int dx, int dy, int srcPage,
                  int dstPage) {
    CopyArea c{x1, y1, x2, y2, dx, dy};
    if (!cutArea(c, view)) return;
    int oldPage = gfxGetPage();
    // A destination out of step with the source by other than whole groups cannot use page
    // copies at all.
    if ((c.dx - c.x1) % groupWidth != 0) {
        copyNarrow(c, c.x1, c.x2, srcPage, dstPage);
        gfxSetPage(oldPage);
        return;
    }
    int wholeFrom = (c.x1 + groupWidth - 1) & ~(groupWidth - 1);
    int wholeTo = ((c.x2 + 1) & ~(groupWidth - 1)) - 1;
    if (wholeFrom > wholeTo) {
        copyNarrow(c, c.x1, c.x2, srcPage, dstPage);
        gfxSetPage(oldPage);
        return;
    }
    // Moving right, the right end goes first so that no part overwrites a source still to come.
    bool rightFirst = c.dx > c.x1;
    if (c.x1 < wholeFrom && !rightFirst) copyColumns(c, c.x1, wholeFrom - 1, srcPage, dstPage);
    if (wholeTo < c.x2 && rightFirst) copyColumns(c, wholeTo + 1, c.x2, srcPage, dstPage);
    gfxCopyRect(wholeFrom, wholeTo, c.y1, c.y2, c.dx + (wholeFrom - c.x1), c.dy + (c.y2 - c.y1),
                srcPage, dstPage);
    if (c.x1 < wholeFrom && rightFirst) copyColumns(c, c.x1, wholeFrom - 1, srcPage, dstPage);
    if (wholeTo < c.x2 && !rightFirst) copyColumns(c, wholeTo + 1, c.x2, srcPage, dstPage);
    gfxSetPage(oldPage);
}

/*
 * Draws nested frames as two halves of two lines each, with frame i lying i pixels inside the
 * given rectangle. A thickness of 0 or less draws nothing.
 */
#include "toolkit/common/bevel.h"

#include "gfx/gfx.h"

namespace {

void topLeftEdges(int x1, int y1, int x2, int y2, int i) {
    // Starts one pixel above the bottom left corner, which is left to bottomRightEdges; in return
    // this half takes the top right corner.
    gfxMoveTo(x1 + i, y2 - i - 1);
    gfxLineTo(x1 + i, y1 + i);
    gfxLineTo(x2 - i, y1 + i);
}

void bottomRightEdges(int x1, int y1, int x2, int y2, int i) {
    gfxMoveTo(x2 - i, y1 + i + 1);
    gfxLineTo(x2 - i, y2 - i);
    gfxLineTo(x1 + i, y2 - i);
}

} // namespace

void drawBevel(uint32_t colors, int style, int x1, int y1, int x2, int y2, int thickness) {
    // A colors value of 0x0008000F gives 15 for colour A and 8 for colour B.
    int colorA = int(colors & 0xFFFF);
    int colorB = int(colors >> 16);
    int topLeft = style == bevelRaised ? colorA : colorB;
    int bottomRight = style == bevelRaised ? colorB : colorA;
    for (int i = 0; i < thickness; ++i) {
        gfxSetColor(topLeft);
        topLeftEdges(x1, y1, x2, y2, i);
        gfxSetColor(bottomRight);
        bottomRightEdges(x1, y1, x2, y2, i);
    }
}

void drawBevelEdges(bool topLeft, int x1, int y1, int x2, int y2, int thickness) {
    for (int i = 0; i < thickness; ++i) {
        if (topLeft)
            topLeftEdges(x1, y1, x2, y2, i);
        else
            bottomRightEdges(x1, y1, x2, y2, i);
    }
}

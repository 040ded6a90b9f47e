// The current position, points, lines, dashed lines and hollow boxes. All of them are cut to the
// clip rectangle.

#include "gfx/gfx.h"
#include "gfx/kitState.h"

#include <cstdlib>

// Integer error stepping: error starts at dx + dy, with dy held negative, and each pass moves x, y
// or both towards the end point. Each pixel is clipped on its own, so a line that leaves the clip
// and returns keeps its slope and its dash phase.
void drawLine(int x0, int y0, int x1, int y1, uint16_t pattern) {
    x0 = clampCoord(x0);
    y0 = clampCoord(y0);
    x1 = clampCoord(x1);
    y1 = clampCoord(y1);
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int bit = 15;
    for (;;) {
        if ((pattern >> bit) & 1) plotClipped(x0, y0);
        // Adding 15 modulo 16 steps one bit down and wraps from 0 to 15.
        bit = (bit + 15) & 15;
        if (x0 == x1 && y0 == y1) break;
        // Both tests use this one value, so a single pass can step diagonally. From (0, 0) to (4,
        // 2), error starts at 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void gfxMoveTo(int x, int y) {
    kit().x = clampCoord(x);
    kit().y = clampCoord(y);
}

void gfxMoveRel(int dx, int dy) {
    gfxMoveTo(clampCoord(static_cast<long>(kit().x) + dx),
              clampCoord(static_cast<long>(kit().y) + dy));
}

int gfxGetX() {
    return kit().x;
}
int gfxGetY() {
    return kit().y;
}

void gfxLineTo(int x, int y) {
    KitState& k = kit();
    x = clampCoord(x);
    y = clampCoord(y);
    drawLine(k.x, k.y, x, y);
    k.x = x;
    k.y = y;
}

void gfxLineRel(int dx, int dy) {
    gfxLineTo(clampCoord(static_cast<long>(kit().x) + dx),
              clampCoord(static_cast<long>(kit().y) + dy));
}

void gfxPoint(int x, int y) {
    plotClipped(x, y);
}

// The pattern starts again at bit 15 on each call, so dashes do not carry over from one segment to
// the next.
void gfxDashRel(int dx, int dy, uint16_t pattern) {
    KitState& k = kit();
    const int x = clampCoord(static_cast<long>(k.x) + dx);
    const int y = clampCoord(static_cast<long>(k.y) + dy);
    drawLine(k.x, k.y, x, y, pattern);
    k.x = x;
    k.y = y;
}

void gfxSetBoxWidth(int rows, int cols) {
    kit().boxRows = std::max(rows, 0);
    kit().boxCols = std::max(cols, 0);
}

void gfxBox(int minX, int maxX, int minY, int maxY) {
    if (minX > maxX || minY > maxY) return;
    const KitState& k = kit();
    // The edges never overlap, so every pixel of the frame is written once (an exclusive-or box
    // drawn twice vanishes). Edges thicker than half the box fill it.
    const int topEnd = k.boxRows > 0 ? std::min(minY + k.boxRows - 1, maxY) : minY - 1;
    // Starting below topEnd keeps the edges apart: rows 10 to 12 with boxRows 2 give 10-11 and 12.
    // With boxRows 0 both ranges are empty and the sides run the full height.
    const int bottomStart = k.boxRows > 0 ? std::max(maxY - k.boxRows + 1, topEnd + 1) : maxY + 1;
    fillClipped(minX, maxX, minY, topEnd);
    fillClipped(minX, maxX, bottomStart, maxY);
    const int leftEnd = k.boxCols > 0 ? std::min(minX + k.boxCols - 1, maxX) : minX - 1;
    const int rightStart = k.boxCols > 0 ? std::max(maxX - k.boxCols + 1, leftEnd + 1) : maxX + 1;
    fillClipped(minX, leftEnd, topEnd + 1, bottomStart - 1);
    fillClipped(rightStart, maxX, topEnd + 1, bottomStart - 1);
}

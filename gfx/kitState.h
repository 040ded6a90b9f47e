#pragma once
// The graphics kit's own state and the pixel primitives its operations share. Internal to gfx/:
// every operation in gfx.h goes through these, so the bounds checks and the write mode live in
// one place and nothing is ever written outside the two video pages.

#include "host/Host.h"

#include <algorithm>
#include <cstdint>

struct KitState {
    int color = 15;
    int clipMinX = 0, clipMaxX = VideoMemory::width - 1;
    int clipMinY = 0, clipMaxY = VideoMemory::height - 1;
    int x = 0, y = 0;
    int writeMode = 0; // 0 replace, 3 exclusive-or
    int justifyH = -1, justifyV = -1;
    int fontHeight = 16;
    int activePage = 0, hiddenPage = 1;
    int boxRows = 1, boxCols = 1;
};

// The one state; reset by gfxSetMode.
KitState& kit();
void resetKit();

constexpr int pageWidth = VideoMemory::width;
constexpr int pageHeight = VideoMemory::height;

// Coordinates are 16-bit quantities; anything wider is cut to that range first, which keeps
// every loop over a line or a shape bounded.
inline int clampCoord(long v) {
    return static_cast<int>(std::clamp(v, -32768L, 32767L));
}

inline uint8_t* pageRow(int page, int y) {
    return Host::get().video.row(page & 1, y);
}
inline uint8_t* activeRow(int y) {
    return pageRow(kit().activePage, y);
}

inline bool insideClip(int x, int y) {
    const KitState& k = kit();
    return x >= k.clipMinX && x <= k.clipMaxX && y >= k.clipMinY && y <= k.clipMaxY;
}

// Writes the current colour over columns x0..x1 of a row in the write mode. The caller has
// already cut the span to the page.
inline void writeSpan(uint8_t* row, int x0, int x1) {
    if (x0 > x1) return;
    const KitState& k = kit();
    const uint8_t c = static_cast<uint8_t>(k.color);
    if (k.writeMode == 3) {
        for (int x = x0; x <= x1; ++x)
            row[x] ^= c;
    } else {
        std::fill(row + x0, row + x1 + 1, c);
    }
}

inline void writePixel(uint8_t* row, int x) {
    const KitState& k = kit();
    const uint8_t c = static_cast<uint8_t>(k.color);
    row[x] = k.writeMode == 3 ? static_cast<uint8_t>(row[x] ^ c) : c;
}

// One pixel in the current colour, dropped outside the clip.
inline void plotClipped(int x, int y) {
    if (insideClip(x, y)) writePixel(activeRow(y), x);
}

// A filled rectangle cut to the given bounds (already within the page).
void fillBounded(int minX, int maxX, int minY, int maxY, int boundMinX, int boundMaxX,
                 int boundMinY, int boundMaxY);
void fillClipped(int minX, int maxX, int minY, int maxY);

// A straight line of pixels from (x0, y0) to (x1, y1), both ends included, clipped. With a
// pattern, only pixels whose bit is set are drawn, bit 15 first and repeating.
void drawLine(int x0, int y0, int x1, int y1, uint16_t pattern = 0xFFFF);

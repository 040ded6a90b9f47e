#pragma once
// Bevelled frames: nested one-pixel rectangles whose left and top edges are drawn in one colour
// and right and bottom edges in another, so that a control looks raised or sunken. Drawn with
// the graphics kit's current clip and write mode; the drawing colour is left at the last one
// used.

#include <cstdint>

constexpr int bevelRaised = 1; // left and top in colour A, right and bottom in colour B
constexpr int bevelSunken = 2; // any style other than 1 swaps the colours

// Colour A in the low word, colour B in the high word.
constexpr uint32_t bevelColors(uint16_t colorA, uint16_t colorB) {
    return uint32_t(colorA) | uint32_t(colorB) << 16;
}

// thickness frames inward from (x1, y1)-(x2, y2), inclusive; for each frame the left and top
// edges, then the right and bottom ones.
void drawBevel(uint32_t colors, int style, int x1, int y1, int x2, int y2, int thickness);
inline void drawBevel(uint16_t colorA, uint16_t colorB, int style, int x1, int y1, int x2, int y2,
                      int thickness) {
    drawBevel(bevelColors(colorA, colorB), style, x1, y1, x2, y2, thickness);
}

// One colour's half of every frame: the left and top edges (topLeft) or the right and bottom
// ones, in the current colour. For callers that draw all edges of one colour before the other.
void drawBevelEdges(bool topLeft, int x1, int y1, int x2, int y2, int thickness);

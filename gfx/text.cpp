// Text in the ROM font, its justification and the character-cell arithmetic.

#include "gfx/gfx.h"
#include "gfx/kitState.h"
#include "gfx/romFont.h"

namespace {

constexpr int glyphWidth = 8;

const uint8_t* fontTable(int height) {
    switch (height) {
    case 8:
        return romFont8;
    case 14:
        return romFont14;
    default:
        return romFont16;
    }
}

// One glyph with its top-left corner at (left, top): only its set bits are written.
void drawGlyph(const uint8_t* glyph, int height, int left, int top) {
    const KitState& k = kit();
    // Cutting the glyph to the clip here lets the loops write without a test per pixel. With top
    // -3 and clipMinY 0, drawing starts at glyph row 3.
    const int firstRow = std::max(0, k.clipMinY - top);
    const int lastRow = std::min(height - 1, k.clipMaxY - top);
    const int firstCol = std::max(0, k.clipMinX - left);
    const int lastCol = std::min(glyphWidth - 1, k.clipMaxX - left);
    for (int r = firstRow; r <= lastRow; ++r) {
        const uint8_t bits = glyph[r];
        if (bits == 0) continue;
        uint8_t* row = activeRow(top + r);
        for (int c = firstCol; c <= lastCol; ++c) {
            if ((bits >> (7 - c)) & 1) writePixel(row, left + c);
        }
    }
}

} // namespace

void gfxSetTextJustify(int h, int v) {
    kit().justifyH = std::clamp(h, -1, 1);
    kit().justifyV = std::clamp(v, -1, 1);
}

// Reads exactly count bytes and looks for no terminator.
void gfxText(const char* text, int count) {
    if (text == nullptr || count < 1) return;
    KitState& k = kit();
    const int height = k.fontHeight;
    const long width = long(count) * glyphWidth;
    long left = k.x;
    // Three characters are 24 pixels wide: at x = 100 they start at 100, 88 or 76 for justifyH -1,
    // 0 or 1.
    if (k.justifyH == 0) left -= width / 2;
    if (k.justifyH == 1) left -= width;
    int top = k.y;
    // With height 16 and y = 100, top is 85, 92 or 100 for justifyV -1, 0 or 1; at -1 the glyph's
    // last row lies on y.
    if (k.justifyV == -1) top -= height - 1;
    if (k.justifyV == 0) top -= height / 2;
    const uint8_t* table = fontTable(height);
    for (int i = 0; i < count; ++i) {
        const long x = left + long(i) * glyphWidth;
        if (x > k.clipMaxX) break;
        if (x + glyphWidth <= k.clipMinX) continue;
        // Unsigned, so that codes from 128 up index the table's upper half and not memory before
        // it.
        const uint8_t code = static_cast<uint8_t>(text[i]);
        drawGlyph(table + code * height, height, int(x), top);
    }
    // The position ends at the text's right edge, clipped or not; right-justified text therefore
    // leaves x where it was.
    k.x = clampCoord(left + width);
}

void gfxSetFontHeight(int height) {
    if (height == 8 || height == 14 || height == 16) kit().fontHeight = height;
}

int gfxGetFontHeight() {
    return kit().fontHeight;
}

int gfxRowsToPixels(int rows) {
    return rows * kit().fontHeight;
}
int gfxColsToPixels(int cols) {
    return cols * glyphWidth;
}
// Division drops a partial row: 20 pixels at height 16 give 1.
int gfxPixelsToRows(int pixels) {
    return pixels / kit().fontHeight;
}
int gfxPixelsToCols(int pixels) {
    return pixels / glyphWidth;
}

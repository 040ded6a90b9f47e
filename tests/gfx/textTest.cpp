/*
 * Draws text with known settings and measures the ink it leaves, checking justification, glyph
 * cells, font heights and colour. Solid blocks give exact cell edges, while ordinary characters
 * are only checked for staying within bounds and differing between heights. Font height,
 * justification, colour and position are state that gfxText picks up, so each test sets what it
 * depends on before drawing.
 */
#include "GfxFixture.h"

#include <tuple>

namespace {

const int heights[] = {8, 14, 16};

// (font height, horizontal justification, vertical justification)
class JustifyTest : public GfxFixture,
                    public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

// Three full blocks (0xDB fills its whole cell) show where the text's cells lie.
TEST_P(JustifyTest, TextCellsSitWhereTheJustificationSaysAndThePositionAdvances) {
    const auto [height, h, v] = GetParam();
    gfxSetFontHeight(height);
    EXPECT_EQ(gfxRowsToPixels(2), 2 * height);
    // One pixel short of three rows still counts as two, so the conversion rounds down: at height
    // 8, 23 pixels give 2.
    EXPECT_EQ(gfxPixelsToRows(2 * height + height - 1), 2);
    gfxSetTextJustify(h, v);
    gfxMoveTo(300, 200);
    gfxText("\xDB\xDB\xDB", 3);
    // Three cells are 24 pixels wide, so centring moves the start back by 12 and right
    // justification by 24, ending the ink at 299.
    const int left = h == -1 ? 300 : h == 0 ? 300 - 12 : 300 - 24;
    // With -1 the position is the text's bottom row, with 1 its top row. At height 14 the three
    // tops are 187, 193 and 200.
    const int top = v == -1 ? 200 - height + 1 : v == 0 ? 200 - height / 2 : 200;
    const Rect ink = inkBounds();
    EXPECT_EQ(ink.minX, left);
    EXPECT_EQ(ink.maxX, left + 23);
    EXPECT_EQ(ink.minY, top);
    EXPECT_EQ(ink.maxY, top + height - 1);
    EXPECT_EQ(inkCount(), 24 * height);
    // The position moves to the end of the drawn text, not 24 on from where it was:
    // right-justified text leaves x at 300.
    EXPECT_EQ(gfxGetX(), left + 24);
    EXPECT_EQ(gfxGetY(), 200);
}

INSTANTIATE_TEST_SUITE_P(All, JustifyTest,
                         ::testing::Combine(::testing::ValuesIn(heights),
                                            ::testing::Values(-1, 0, 1),
                                            ::testing::Values(-1, 0, 1)));

class GlyphTest : public GfxFixture, public ::testing::WithParamInterface<int> {};

// Every character with a shape shows it within its own 8-pixel cell at every height; the null
// byte, the space and the no-break space show nothing.
TEST_P(GlyphTest, EveryVisibleCharacterDrawsInsideItsCell) {
    const int height = GetParam();
    gfxSetFontHeight(height);
    gfxSetTextJustify(-1, 1);
    for (int code = 0; code < 256; ++code) {
        // Each byte gets its own 16 by 20 box, 32 to a row. The glyph starts 4 across and 2 down,
        // leaving a margin on every side even at height 16.
        const int x = (code % 32) * 16, y = (code / 32) * 20;
        gfxSetClip(x, x + 15, y, y + 19);
        gfxSetColor(0);
        // The clip cuts this page-wide fill down to the current box, so ink from earlier
        // neighbours is not counted.
        gfxFillRectClipped(0, 639, 0, 479);
        gfxSetColor(14);
        gfxMoveTo(x + 4, y + 2);
        const char c = static_cast<char>(code);
        gfxText(&c, 1);
        int inside = 0, total = 0;
        for (int py = y; py < y + 20; ++py)
            for (int px = x; px < x + 16; ++px) {
                const bool on = pixel(px, py) != 0;
                total += on;
                inside += on && px >= x + 4 && px < x + 12 && py >= y + 2 && py < y + 2 + height;
            }
        const bool blank = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(total > 0, !blank) << "height " << height << " byte " << code;
        EXPECT_EQ(inside, total) << "height " << height << " byte " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, GlyphTest, ::testing::ValuesIn(heights));

using Text = GfxFixture;

TEST_F(Text, HeightsHaveTheirOwnGlyphsAndOthersAreRefused) {
    std::vector<uint8_t> shapes[3];
    for (int i = 0; i < 3; ++i) {
        // Setting the mode again gives each height a fresh page, so the copies compared below
        // differ only by the glyphs.
        gfxSetMode(18);
        gfxSetFontHeight(heights[i]);
        gfxSetTextJustify(-1, 1);
        gfxMoveTo(0, 0);
        gfxText("Ag", 2);
        EXPECT_LT(inkBounds().maxY, heights[i]);
        EXPECT_GT(inkBounds().maxY, heights[i] / 2);
        shapes[i] = pageCopy(0);
    }
    EXPECT_NE(shapes[0], shapes[1]);
    EXPECT_NE(shapes[1], shapes[2]);
    const int refused[] = {0, 9, 12, 15, 17, -8};
    for (int h : refused) {
        gfxSetFontHeight(14);
        // Goes back to 14 before each refused height, so a height that slipped through cannot
        // affect the next check.
        gfxSetFontHeight(h);
        EXPECT_EQ(gfxGetFontHeight(), 14) << h;
    }
    EXPECT_EQ(gfxColsToPixels(3), 24);
    EXPECT_EQ(gfxPixelsToCols(23), 2);
}

TEST_F(Text, CharactersAreDrawnInTheCurrentColourOverWhatIsThere) {
    gfxSetColor(3);
    gfxFillRect(0, 100, 0, 100);
    gfxSetColor(9);
    gfxSetTextJustify(-1, 1);
    gfxMoveTo(10, 10);
    gfxText("O", 1);
    int nine = 0, three = 0, other = 0;
    for (int y = 0; y <= 100; ++y)
        for (int x = 0; x <= 100; ++x) {
            // Were the cell's background painted too, its pixels would be counted under other.
            const uint8_t p = pixel(x, y);
            (p == 9 ? nine : p == 3 ? three : other)++;
        }
    EXPECT_GT(nine, 10);
    EXPECT_EQ(nine + three, 101 * 101);
    EXPECT_EQ(other, 0);
}

} // namespace

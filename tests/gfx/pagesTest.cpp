/*
 * Draws a known pattern on one of two 640 by 480 pages, runs a copy, save, image or run operation,
 * and compares the pages pixel by pixel with what plain arithmetic predicts. Rectangles are
 * inclusive at both ends, and destinations and images are placed by their bottom row, so most
 * expected values come from shifting coordinates back to the source. Later steps in a test rely on
 * what earlier ones left on the pages and on the active page, so their order matters.
 */
#include "GfxFixture.h"

#include "host/video/frame.h"

namespace {

using Pages = GfxFixture;

// The bottom row of source lands on destBottomY and the rest lies above it: rows 10 to 19 sent to
// 100 fill rows 91 to 100.
struct CopyCase {
    Rect source;
    int destX, destBottomY;
};

class CopyRectTest : public GfxFixture, public ::testing::WithParamInterface<CopyCase> {};

// Page 1 holds a pattern; the copy to blank page 0 must show exactly the widened columns.
TEST_P(CopyRectTest, CopiesWholeEightPixelColumnsToTheBottomRow) {
    const CopyCase& c = GetParam();
    paintPattern(1);
    const std::vector<uint8_t> source = pageCopy(1);
    gfxSetClip(0, 0, 0, 0); // copies are not cut to the clip
    gfxCopyRect(c.source.minX, c.source.maxX, c.source.minY, c.source.maxY, c.destX, c.destBottomY,
                1, 0);
    // Clearing the low three bits rounds down to a column start and setting them rounds up to a
    // column end, so 13..18 becomes 8..23. This also works below zero: -5 becomes -8.
    const int left = c.source.minX & ~7, right = c.source.maxX | 7;
    // The destination is rounded down as well. For destX 45 that is 40 - 8 = 32, so source pixel
    // 13 appears at 45.
    const int dx = (c.destX & ~7) - left;
    const int dy = c.destBottomY - c.source.maxY;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Works backwards from each destination pixel to its source. Pixels that would land
            // off the page are never visited, so only the source side needs limits here.
            const int sx = x - dx, sy = y - dy;
            const bool copied = sx >= std::max(left, 0) && sx <= std::min(right, 639) &&
                                sy >= std::max(c.source.minY, 0) && sy <= c.source.maxY;
            const uint8_t expected = copied ? source[size_t(sy * 640 + sx)] : 0;
            ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(pageCopy(1), source);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyRectTest,
    ::testing::Values(CopyCase{{16, 31, 10, 19}, 48, 100},     // aligned
                      CopyCase{{13, 18, 10, 19}, 45, 100},     // widened to 8..23
                      CopyCase{{8, 15, 0, 9}, 21, 9},          // destination column rounded down
                      CopyCase{{-5, 20, 470, 479}, 600, 479},  // cut at both pages' edges
                      CopyCase{{0, 639, 0, 479}, 0, 479},      // the whole page
                      CopyCase{{100, 200, 200, 300}, 4, 20})); // rising above the top

// The two copies overlap in opposite directions, so a fixed row order would overwrite rows in one
// of them before they were read.
TEST_F(Pages, OverlappingCopyOnOnePageKeepsTheSource) {
    paintPattern(0);
    const std::vector<uint8_t> before = pageCopy(0);
    gfxCopyRect(0, 639, 0, 99, 0, 109, 0, 0); // ten rows down
    // A step of 37 samples every position within an 8-pixel column while checking far fewer
    // pixels.
    for (int y = 10; y < 110; ++y)
        for (int x = 0; x < 640; x += 37)
            ASSERT_EQ(pixel(x, y), before[size_t((y - 10) * 640 + x)]) << x << "," << y;
    gfxCopyRect(0, 639, 10, 109, 0, 99, 0, 0); // and back up
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 640; x += 37)
            ASSERT_EQ(pixel(x, y), before[size_t(y * 640 + x)]) << x << "," << y;
}

TEST_F(Pages, SaveAndRestoreAreExactAndUseTheHiddenPage) {
    paintPattern(0);
    const std::vector<uint8_t> shown = pageCopy(0);
    gfxSaveRect(13, 18, 20, 25);
    EXPECT_EQ(pixel(13, 20, 1), shown[20 * 640 + 13]);
    EXPECT_EQ(pixel(18, 25, 1), shown[25 * 640 + 18]);
    EXPECT_EQ(pixel(12, 20, 1), 0);
    EXPECT_EQ(pixel(19, 25, 1), 0);
    // Wiping the shown page first means the restored pixels can only have come from the hidden
    // page.
    gfxSetColor(0);
    gfxFillPage();
    gfxRestoreRect(13, 18, 20, 25);
    // The loop goes one pixel beyond the rectangle on each side, which would reveal widening to
    // whole columns.
    for (int y = 19; y <= 26; ++y)
        for (int x = 12; x <= 19; ++x) {
            const bool inside = x >= 13 && x <= 18 && y >= 20 && y <= 25;
            EXPECT_EQ(pixel(x, y), inside ? shown[size_t(y * 640 + x)] : 0) << x << "," << y;
        }
}

TEST_F(Pages, ImageRoundTripIsPixelExactFromTheLowerLeftCorner) {
    paintPattern(0);
    EXPECT_EQ(gfxImageBytes(21, 1), 21);
    std::vector<uint8_t> image(size_t(gfxImageBytes(21, 9)));
    ASSERT_EQ(image.size(), 189u);
    // The position is the image's lower-left corner, so 21 by 9 pixels cover columns 37..57 and
    // rows 52..60.
    gfxMoveTo(37, 60);
    gfxGetImage(image.data(), 21, 9);
    EXPECT_EQ(image.front(), pixel(37, 52)); // first byte: the top-left pixel
    EXPECT_EQ(image.back(), pixel(57, 60));  // last: the bottom-right

    gfxSetPage(1);
    gfxMoveTo(101, 200);
    gfxPutImage(image.data(), 21, 9);
    for (int y = 190; y <= 201; ++y)
        for (int x = 100; x <= 122; ++x) {
            const bool inside = x >= 101 && x <= 121 && y >= 192 && y <= 200;
            // The image moved from (37, 60) to (101, 200), hence 64 columns and 140 rows back to
            // the original on page 0.
            const uint8_t expected = inside ? pixel(x - 64, y - 140, 0) : 0;
            ASSERT_EQ(pixel(x, y, 1), expected) << x << "," << y;
        }

    // Hanging over the page's corner, only the part on the page is written.
    gfxMoveTo(630, 5);
    gfxPutImage(image.data(), 21, 9);
    // The image's top row would be at y -3, so row 3 shows at y 0, and column 9 is the last one
    // that fits, at x 639.
    EXPECT_EQ(pixel(630, 5, 1), image[8 * 21]);
    EXPECT_EQ(pixel(639, 0, 1), image[3 * 21 + 9]);
}

TEST_F(Pages, RunsFillRowsFromTheBottomUpAndWrap) {
    // Pairs of colour and length. The lengths add up to 15, which is three rows of four and three
    // pixels of a fourth.
    const uint8_t runs[] = {1, 3, 2, 5, 3, 4, 0, 1, 4, 2};
    gfxMoveTo(50, 60);
    gfxDisplayRuns(runs, 5, 4);
    const uint8_t expected[5][4] = {
        {0, 0, 0, 0}, // row 56: never reached
        {0, 4, 4, 0}, // row 57: a colour-0 run, then colour 4
        {3, 3, 3, 3}, // row 58
        {2, 2, 2, 2}, // row 59: the rest of the colour-2 run
        {1, 1, 1, 2}, // row 60, the bottom row: first run, then the colour-2 run starts
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(pixel(50 + c, 56 + r), expected[r][c]) << c << "," << 56 + r;
    EXPECT_EQ(pixel(49, 60), 0);
    EXPECT_EQ(pixel(54, 60), 0);
}

TEST_F(Pages, DrawingGoesToTheActivePageAndTheVisualPageIsShown) {
    gfxSetPage(1);
    EXPECT_EQ(gfxGetPage(), 1);
    gfxSetColor(12);
    gfxFillRect(0, 9, 0, 9);
    EXPECT_EQ(pixel(5, 5, 1), 12);
    EXPECT_EQ(pixel(5, 5, 0), 0);
    gfxSetVisualPage(1);
    EXPECT_EQ(video().visualPage, 1);
    // The expected colour is built from the palette as 0xRRGGBB, so the test holds whatever colour
    // 12 is set to.
    const PaletteEntry c = video().palette()[12];
    const uint32_t rgb = uint32_t(VideoMemory::expandLevel(c.red)) << 16 |
                         uint32_t(VideoMemory::expandLevel(c.green)) << 8 |
                         VideoMemory::expandLevel(c.blue);
    EXPECT_EQ(Host::get().shownFrame()[5 * 640 + 5], rgb);
    gfxSetVisualPage(0);
    EXPECT_EQ(Host::get().shownFrame()[5 * 640 + 5], 0u);
}

} // namespace

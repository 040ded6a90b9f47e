#include "GfxFixture.h"

#include "tests/support/testFiles.h"

#include "tests/support/readPng.h"

#include <cstring>
#include <string>

namespace {

uint32_t shownColour(int index) {
    const PaletteEntry c = Host::get().video.palette()[index];
    return uint32_t(VideoMemory::expandLevel(c.red)) << 16 |
           uint32_t(VideoMemory::expandLevel(c.green)) << 8 | VideoMemory::expandLevel(c.blue);
}

void drawTextRows() {
    const int fontHeights[] = {8, 14, 16};
    int y = 20;
    for (int h : fontHeights) {
        gfxSetFontHeight(h);
        gfxSetTextJustify(-1, -1);
        for (int row = 0; row < 4; ++row) {
            char line[64];
            for (int i = 0; i < 64; ++i)
                line[i] = static_cast<char>(row * 64 + i);
            gfxSetColor(row == 0 ? 14 : 15);
            gfxMoveTo(8, y + h);
            gfxText(line, 64);
            y += h + 2;
        }
        y += 4;
    }
    gfxSetFontHeight(16);
    gfxSetColor(10);
    gfxSetTextJustify(0, 0);
    gfxMoveTo(560, 40);
    gfxText("centred", 7);
    gfxSetTextJustify(1, 1);
    gfxMoveTo(630, 60);
    gfxText("right", 5);
}

void drawShapes() {
    gfxSetColor(1);
    gfxFillRect(0, 639, 300, 479);
    gfxSetColor(12);
    gfxSetBoxWidth(2, 4);
    gfxBox(10, 120, 310, 400);
    gfxSetBoxWidth(1, 1);
    gfxSetColor(13);
    gfxMoveTo(20, 320);
    gfxLineTo(110, 390);
    gfxLineRel(0, -70);
    gfxSetColor(15);
    gfxMoveTo(130, 310);
    gfxDashRel(100, 0, 0xF0F0);
    gfxDashRel(0, 90, 0xCCCC);
    for (int i = 0; i < 20; ++i)
        gfxPoint(140 + 4 * i, 330);
    const int16_t star[] = {300, 310, 320, 370, 380, 370, 330, 400, 350, 460,
                            300, 425, 250, 460, 270, 400, 220, 370, 280, 370};
    gfxSetColor(14);
    gfxFillPolygon(star, 10);
    gfxSetColor(11);
    gfxMoveTo(460, 380);
    for (int r = 10; r <= 60; r += 10)
        gfxCircle(r);
    gfxSetColor(6);
    gfxSetClip(540, 620, 320, 440);
    gfxFillRectClipped(500, 639, 300, 400);
    const uint8_t hatch[4] = {0x66, 0x99, 0x66, 0x99};
    gfxSetColor(0);
    gfxFillPattern(500, 639, 300, 479, hatch);
    gfxSetClip(0, 639, 0, 479);
    // Exclusive-or: a bar across the dashed line.
    gfxSetWriteMode(3);
    gfxSetColor(7);
    gfxFillRect(125, 240, 305, 315);
    gfxSetWriteMode(0);
}

void drawPagesAndImages() {
    // A picture in runs, composed on page 1 and copied to the screen in whole columns.
    uint8_t runs[2 * 16];
    for (int i = 0; i < 16; ++i)
        runs[2 * i] = uint8_t(i), runs[2 * i + 1] = 40;
    gfxSetPage(1);
    gfxMoveTo(0, 39);
    gfxDisplayRuns(runs, 16, 16);
    gfxCopyRect(0, 15, 0, 39, 16, 475, 1, 0);
    gfxSetPage(0);
    // The same picture read back and put beside it.
    std::vector<uint8_t> image(size_t(gfxImageBytes(16, 40)));
    gfxMoveTo(16, 475);
    gfxGetImage(image.data(), 16, 40);
    gfxMoveTo(40, 475);
    gfxPutImage(image.data(), 16, 40);
    gfxSetHiddenPage(1);
    gfxSaveRect(40, 55, 436, 475);
    gfxRestoreRect(40, 55, 436, 475);
}

TEST(TestScreen, EveryOperationOnOneScreen) {
    Host::start(HostSettings::headlessDefaults());
    ASSERT_NE(gfxTestMode(18, 2), 0);
    gfxSetMode(18);
    const uint8_t grey[3] = {50, 50, 50};
    gfxSetPalette(8, 1, grey);
    gfxSetColor(8);
    gfxFillPage();
    drawTextRows();
    drawShapes();
    drawPagesAndImages();
    gfxSetVisualPage(0);

    const std::string path = testOutputFile("gfx-test-screen.png");
    ASSERT_TRUE(Host::get().screenshot(path));
    std::vector<uint32_t> png;
    int width = 0, height = 0;
    ASSERT_TRUE(readPng(path, png, width, height));
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    const auto at = [&](int x, int y) { return png[size_t(y * 640 + x)]; };
    EXPECT_EQ(at(2, 2), shownColour(8)); // the page fill, through the changed palette
    // The full block (0xDB) of the fourth text row at each height.
    EXPECT_EQ(at(228, 51), shownColour(15));
    EXPECT_EQ(at(228, 58), shownColour(15));
    EXPECT_EQ(at(228, 59), shownColour(8));
    EXPECT_EQ(at(228, 113), shownColour(15));
    EXPECT_EQ(at(228, 126), shownColour(15));
    EXPECT_EQ(at(228, 187), shownColour(15));
    EXPECT_EQ(at(228, 202), shownColour(15));
    EXPECT_EQ(at(10, 310), shownColour(12));  // box corner
    EXPECT_EQ(at(14, 355), shownColour(1));   // just inside the 4-pixel side
    EXPECT_EQ(at(300, 380), shownColour(14)); // the star's middle
    EXPECT_EQ(at(520, 380), shownColour(11)); // the outer circle's right end
    EXPECT_EQ(at(530, 350), shownColour(1));  // the clipped fill stops at x 540
    EXPECT_EQ(at(540, 320), shownColour(6));  // hatch 0x66: x & 7 == 4 clear,
    EXPECT_EQ(at(541, 320), shownColour(0));  // x & 7 == 5 set
    // Run 5 (colour 5) holds picture pixel 203: row 27 from the top, column 11.
    EXPECT_EQ(at(16 + 11, 436 + 27), shownColour(5));
    EXPECT_EQ(at(16 + 11, 436), shownColour(15));     // the top row is the last run
    EXPECT_EQ(at(40 + 11, 436 + 27), shownColour(5)); // the image put beside it
    EXPECT_EQ(at(130, 310), shownColour(15 ^ 7));     // exclusive-or over a dash
    EXPECT_EQ(at(134, 310), shownColour(1 ^ 7));      // and over a gap in it
}

} // namespace

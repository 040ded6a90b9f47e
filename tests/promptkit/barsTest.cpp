/*
 * Draws a hint bar and a progress bar on the fixture's screen and reads pixels back to check where
 * the text and the bar begin and end.
 */
#include "promptkitFixture.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using BarsTest = PromptkitTest;

TEST_F(BarsTest, HintIsCutTo80CharactersAndCentredInTheSunkenStrip) {
    const uint16_t colours[5] = {11, 10, 15, 4, 1};
    HintBar bar(0, 455, 639, 479, colours);
    std::string longHint(100, 'h');
    bar.setText(longHint.c_str());
    EXPECT_EQ(std::strlen(bar.hintText), 80u);
    EXPECT_EQ(pixel(320, 455), 10) << "first edge colour on the top";
    EXPECT_EQ(pixel(320, 479), 15);
    // 80 characters centred on 319: 640 pixels wide, from x = 0 on.
    EXPECT_GT(countOf(4, 2, 457, 9, 477), 0);
    // Two characters take 16 pixels around the centre. The area further left must be empty again,
    // so setText has to erase the longer hint before it.
    bar.setText("Hi");
    EXPECT_EQ(countOf(4, 2, 457, 300, 477), 0);
    EXPECT_GT(countOf(4, 303, 457, 318, 477), 0);
    EXPECT_EQ(Host::get().lastPortWord(0x3CE), 0x0F01);
}

TEST_F(BarsTest, ProgressBarGrowsAndIsFullAfterTotalAdvances) {
    ProgressBar box(100, 100, 340, 180, 11, 15, 10, 1, "Printing", 4);
    box.draw();
    // The bar runs from x1 + 14 over (x2 - x1 - 28) = 212 pixels.
    EXPECT_EQ(countOf(1, 114, 150, 326, 166), 0);
    // Two of four steps fill 212 * 2 / 4 = 106 pixels past x 114, so 220 is filled and 221 is
    // still background.
    box.advance(2);
    EXPECT_EQ(pixel(114 + 106, 158), 1);
    EXPECT_EQ(pixel(114 + 107, 158), 11);
    box.advance(1);
    box.advance(1);
    EXPECT_EQ(box.current, 4);
    EXPECT_EQ(pixel(326, 158), 1) << "full after total advances";
    EXPECT_EQ(pixel(327, 158), 15) << "and meets the sunken frame";
    box.advance(5);
    EXPECT_EQ(box.current, 4) << "never above total";
    box.setPosition(1);
    EXPECT_EQ(pixel(326, 158), 1) << "the bar is only ever extended";
}

} // namespace

/*
 * Checks how push buttons and colour swatches draw their states and how a press is followed, by
 * reading pixels of page 0 and the result of press. The button tests share one button at (100,
 * 100) to (195, 125), and their pixel positions are worked out from those corners. press(0)
 * follows a button that is already down and waits inside the call, so the pointer's later moves
 * and its release are queued as script steps beforehand. press(1) plays the press by itself.
 */
#include "promptkitFixture.h"

#include <memory>

namespace {

using PushButtonTest = PromptkitTest;

// The program's button colours: face 11, light 15, dark 10, label 0, hot 1.
std::unique_ptr<PushButton> exitButton() {
    return std::make_unique<PushButton>(100, 100, 195, 125, "E~x~it", 11, 15, 10, 0, 1);
}

TEST_F(PushButtonTest, HotLetterComesFromTheTildeAndIsDrawnInTheHotColour) {
    auto button = exitButton();
    ASSERT_TRUE(button->isValid());
    // The hot letter is kept as a capital although the label has a small x; a label without tildes
    // gives 0, as the last check shows.
    EXPECT_EQ(button->hotLetter, 'X');
    button->draw(0);
    // "Exit" is four characters: 32 pixels centred on 100 ... 195 from x = 131.
    int x = (100 + 195 - 32) / 2;
    // x is 131, so the second character fills columns 139 to 146. Equal counts there and over the
    // whole button mean that no other pixel has colour 1.
    EXPECT_EQ(countOf(1, x + 8, 100, x + 15, 125), countOf(1, 100, 100, 195, 125))
        << "only the x is red";
    EXPECT_GT(countOf(1, x + 8, 100, x + 15, 125), 0);
    EXPECT_GT(countOf(0, x, 100, x + 7, 125), 0) << "E in the label colour";
    EXPECT_EQ(countOf(0, 100, 100, x - 1, 125), 0) << "nothing left of the label";
    EXPECT_EQ(countOf(0, x + 32, 100, 195, 125), 0) << "nothing right of it";
    EXPECT_EQ(PushButton(0, 0, 10, 10, "Plain", 11, 15, 10, 0, 1).hotLetter, 0);
}

TEST_F(PushButtonTest, PressedLabelMovesTwoRightAndOneDown) {
    auto button = exitButton();
    button->draw(0);
    std::vector<uint8_t> up(Host::get().video.page(0), Host::get().video.page(0) + 640 * 480);
    button->draw(1);
    EXPECT_EQ(pixel(100, 110), 10) << "sunken: dark on the left";
    int same = 0;
    int inside = 0;
    for (int y = 105; y <= 120; ++y)
        for (int x = 110; x <= 180; ++x) {
            uint8_t before = up[size_t(y) * 640 + size_t(x)];
            // Face pixels are skipped, so only the label is compared: what was at (x, y) must now
            // be at (x + 2, y + 1). The count of compared pixels is checked too, or a missing
            // label would pass.
            if (before == 11) continue;
            ++inside;
            same += pixel(x + 2, y + 1) == before;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(same, inside);
}

struct TrackCase {
    const char* name;
    std::vector<std::string> steps; // after a press inside
    bool result;
};

class TrackedPressTest : public PromptkitTest, public testing::WithParamInterface<TrackCase> {};

TEST_P(TrackedPressTest, TrueOnlyWhenReleasedInside) {
    // SetUp has already started a machine without steps; this replaces it with one that plays the
    // case's steps.
    start(GetParam().steps);
    auto button = exitButton();
    button->draw(0);
    pressAt(150, 110);
    EXPECT_EQ(button->press(0), GetParam().result);
    EXPECT_EQ(pixel(100, 110), 15) << "drawn up at the end";
    EXPECT_EQ(pixel(195, 110), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackedPressTest,
    testing::Values(
        TrackCase{"releasedInside", {"release 160 112"}, true},
        TrackCase{"leftAndCameBack", {"move 300 300", "move 120 105", "release 120 105"}, true},
        TrackCase{"releasedOutside", {"move 300 300", "release 300 300"}, false},
        TrackCase{"releasedOnTheEdge", {"release 195 125"}, true},
        TrackCase{"releasedJustOutside", {"release 196 110"}, false}),
    [](const testing::TestParamInfo<TrackCase>& info) { return info.param.name; });

TEST_F(PushButtonTest, AnimatedPressShowsPressedForThreeTicks) {
    auto button = exitButton();
    button->draw(0);
    uint32_t before = clockTicks();
    EXPECT_TRUE(button->press(1));
    EXPECT_GE(clockTicks() - before, 3u);
    EXPECT_EQ(pixel(100, 110), 15);
}

TEST_F(PushButtonTest, DisabledButtonIgnoresBothPressFormsAndDrawsNothing) {
    // The release is queued so that a press that was followed after all would still come to an
    // end. The pointer is inside the button, so the false result comes from its being disabled.
    start({"release 150 110"});
    auto button = exitButton();
    button->disable();
    button->draw(0);
    std::vector<uint8_t> drawn(Host::get().video.page(0), Host::get().video.page(0) + 640 * 480);
    pressAt(150, 110);
    EXPECT_FALSE(button->press(0));
    EXPECT_FALSE(button->press(1));
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), Host::get().video.page(0)));
    // The hatch: rows alternate 0x66 and 0x99 in the dark colour.
    EXPECT_EQ(pixel(105, 104), 10); // row 104 & 3 = 0: 0x66 has bit 6 (x & 7 = 1)
    EXPECT_EQ(pixel(104, 104), 11);
    EXPECT_EQ(pixel(104, 105), 10); // 0x99 has bit 7
}

TEST_F(PushButtonTest, LatchedButtonShowsTheInnerFrames) {
    auto button = exitButton();
    button->down = 1;
    button->draw(0);
    EXPECT_EQ(pixel(104, 112), 15) << "raised frame 4 in";
    EXPECT_EQ(pixel(191, 112), 10);
    EXPECT_EQ(pixel(106, 112), 10) << "sunken frame 6 in";
    EXPECT_EQ(pixel(189, 112), 15);
}

TEST_F(PushButtonTest, SwatchShowsItsSampleSunkenWhenDownAndUnderTheHatchWhenDisabled) {
    ColourSwatch swatch(300, 100, 330, 130, "", 11, 15, 10, 5, 0);
    swatch.draw(0);
    EXPECT_EQ(pixel(300, 115), 15);
    EXPECT_EQ(pixel(315, 115), 5);
    EXPECT_EQ(pixel(304, 115), 11) << "face between frame and sample";
    swatch.down = 1;
    swatch.draw(0);
    EXPECT_EQ(pixel(300, 115), 10) << "down draws sunken even when not pressed";
    swatch.disable();
    swatch.draw(0);
    // 112 & 3 = 0 selects row 0x66, which sets column 313 & 7 = 1 and leaves 312 & 7 = 0 clear.
    EXPECT_EQ(pixel(313, 112), 10) << "hatch over the sample";
    EXPECT_EQ(pixel(312, 112), 5) << "sample between the hatch lines";
}

} // namespace

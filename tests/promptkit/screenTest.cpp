/*
 * Checks the routines the controls share: turning a key code into a letter, nested pointer hiding,
 * bevels, the beep, dropping and polling input, and saving the screen under a box. The globals
 * they depend on, such as soundOn, noMouse, selectButton and pointerHideCount, are reset by the
 * fixture before each test, so a test may change them without putting them back.
 */
#include "host/keyboard/biosKeys.h"
#include "promptkitFixture.h"

namespace {

using ScreenTest = PromptkitTest;

struct LetterCase {
    uint16_t key;
    char letter;
};

TEST_F(ScreenTest, ScanLetterOfEachFormOfALetterKey) {
    // The high byte picks the letter, so all four codes from 0x1400 to 0x1474 give T. The range
    // check covers the whole code, 0x1000 to 0x3200: 0x326D is past the end although its high byte
    // is that of M.
    const LetterCase cases[] = {
        {0x1474, 'T'}, // t
        {0x1454, 'T'}, // T
        {0x1414, 'T'}, // Ctrl+T
        {0x1400, 'T'}, // Alt+T
        {0x326D, 0},   // m: the bound is on the whole code
        {0x3200, 'M'}, // Alt+M
        {kbF1, 0},     // F1
        {0x0FFF, 0},   // just below the table
        {0x3201, 0},   // just above it
        {0x1000, 'Q'}, // the first entry
    };
    for (const LetterCase& c : cases)
        EXPECT_EQ(scanLetter(c.key), c.letter) << std::hex << c.key;
}

TEST_F(ScreenTest, PointerHidingNests) {
    MouseDriver& mouse = Host::get().mouse;
    // The count starts at 0 and goes 1, 0, -1, 0, 1 through this test; the pointer shows only
    // while it is above 0.
    showPointer();
    ASSERT_TRUE(mouse.visible());
    hidePointer();
    hidePointer();
    EXPECT_FALSE(mouse.visible());
    showPointer();
    EXPECT_FALSE(mouse.visible()) << "one show after two hides";
    showPointer();
    EXPECT_TRUE(mouse.visible());
    EXPECT_EQ(pointerHideCount, 1);
}

TEST_F(ScreenTest, BevelPutsLightOnTopLeftWhenRaisedAndSwapsWhenSunken) {
    gfxSetColor(7);
    bevel(15, 10, 0, 100, 100, 140, 120, 2);
    EXPECT_EQ(pixel(100, 110), 15);
    EXPECT_EQ(pixel(101, 110), 15);
    EXPECT_EQ(pixel(120, 100), 15);
    EXPECT_EQ(pixel(140, 110), 10);
    EXPECT_EQ(pixel(120, 119), 10);
    EXPECT_EQ(pixel(102, 110), 0) << "only two frames";
    bevel(15, 10, 1, 200, 100, 240, 120, 1);
    EXPECT_EQ(pixel(200, 110), 10);
    EXPECT_EQ(pixel(240, 110), 15);
    EXPECT_EQ(gfxGetColor(), 10) << "the colour is left at the dark one";
}

TEST_F(ScreenTest, BeepIsOneToneAndSilentWithoutSound) {
    beep();
    std::vector<std::string> played = tones();
    ASSERT_EQ(played.size(), 1u);
    // The spaces on both sides make 660 match as a whole field of the line.
    EXPECT_NE(played[0].find(" 660 "), std::string::npos) << played[0];
    soundOn = 0;
    beep();
    EXPECT_EQ(tones().size(), 1u);
}

TEST_F(ScreenTest, FlushInputDropsKeysAndPresses) {
    typeKey(0x1E61);
    typeKey(0x3062);
    pressAt(10, 10);
    Host::get().buttonChanged(MouseDriver::left, false);
    flushInput();
    uint16_t key = 0;
    EXPECT_FALSE(pollKey(&key));
    EXPECT_EQ(pollPresses(selectButton, nullptr, nullptr), 0);
}

TEST_F(ScreenTest, PressesFollowTheSelectButtonAndNoMouse) {
    Host::get().pointerMoved(30, 40);
    Host::get().buttonChanged(MouseDriver::right, true);
    Host::get().buttonChanged(MouseDriver::right, false);
    Host::get().pump();
    EXPECT_EQ(pollPresses(selectButton, nullptr, nullptr), 0) << "left selects";
    // Polling uses the press up, so the next right press below counts as 1 and not 2.
    EXPECT_EQ(pollPresses(cancelButton, nullptr, nullptr), 1) << "right cancels";
    selectButton = 2; // a mirrored mouse
    cancelButton = 1;
    Host::get().buttonChanged(MouseDriver::right, true);
    Host::get().buttonChanged(MouseDriver::right, false);
    int x = 0;
    int y = 0;
    EXPECT_EQ(pollPresses(selectButton, &x, &y), 1);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    noMouse = 1;
    Host::get().buttonChanged(MouseDriver::right, true);
    EXPECT_EQ(pollPresses(selectButton, nullptr, nullptr), 0);
    EXPECT_EQ(pointerState(nullptr, nullptr), 0);
}

TEST_F(ScreenTest, SaveUnderEndsAtRow300OfPageOne) {
    gfxSetColor(4);
    // gfxFillRect takes both x values first and then both y values, unlike saveUnder, which takes
    // corner by corner.
    gfxFillRect(200, 263, 100, 139);
    saveUnder(200, 100, 263, 139);
    // The last row always lands on 300, so 40 rows fill 261 to 300 and row 260 stays untouched;
    // columns keep their place.
    EXPECT_EQ(pixel(200, 300, 1), 4);
    EXPECT_EQ(pixel(263, 261, 1), 4);
    EXPECT_EQ(pixel(230, 260, 1), 0);
    gfxSetColor(0);
    gfxFillRect(200, 263, 100, 139);
    restoreUnder(200, 100, 263, 139);
    EXPECT_EQ(countOf(4, 200, 100, 263, 139), 64 * 40);
}

} // namespace

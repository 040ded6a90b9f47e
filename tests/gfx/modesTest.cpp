/*
 * Exercises the state the kit keeps between calls: mode, palette, write mode, mouse and sound, all
 * against a simulated host. Tests that need text mode or special settings start the host
 * themselves, while those on the fixture begin in mode 18. Settings are read when the host starts,
 * so a test changes them first and then starts it; each start gives a fresh machine.
 */
#include "GfxFixture.h"

#include "tests/support/testFiles.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using Modes = GfxFixture;

TEST(ModeSwitch, StartsInTextModeAndFollowsSetMode) {
    Host::start(HostSettings::headlessDefaults());
    EXPECT_EQ(gfxGetMode(), 3);
    gfxSetMode(-1); // taking over text mode changes nothing
    EXPECT_EQ(gfxGetMode(), 3);
    EXPECT_FALSE(Host::get().graphicsMode());
    gfxSetMode(18);
    EXPECT_EQ(gfxGetMode(), 18);
    EXPECT_TRUE(Host::get().graphicsMode());
    // Here -1 keeps graphics mode, as it kept text mode above: it means the current mode,
    // whichever that is.
    gfxSetMode(-1);
    EXPECT_EQ(gfxGetMode(), 18);
    gfxSetMode(3);
    EXPECT_EQ(gfxGetMode(), 3);
    EXPECT_FALSE(Host::get().graphicsMode());
    // The limits stay those of the graphics page even after the return to text mode.
    EXPECT_EQ(gfxMaxX(), 639);
    EXPECT_EQ(gfxMaxY(), 479);
}

TEST(ModeSwitch, ModeTestAsksWhetherADisplayIsThere) {
    struct Case {
        HostSettings::Video video;
        int mode, pages;
        bool usable;
    };
    // With a display, mode 18 is usable with one or two pages; zero or three pages and mode 12 are
    // refused. Without one, even mode 18 is refused.
    const Case cases[] = {
        {HostSettings::Video::headless, 18, 1, true},
        {HostSettings::Video::headless, 18, 2, true},
        {HostSettings::Video::headless, 18, 3, false},
        {HostSettings::Video::headless, 18, 0, false},
        {HostSettings::Video::headless, 12, 1, false},
        {HostSettings::Video::none, 18, 1, false},
        {HostSettings::Video::none, 18, 2, false},
    };
    for (const Case& c : cases) {
        HostSettings s = HostSettings::headlessDefaults();
        s.video = c.video;
        Host::start(s);
        EXPECT_EQ(gfxTestMode(c.mode, c.pages) != 0, c.usable) << c.mode << "/" << c.pages;
    }
}

TEST_F(Modes, SettingTheModeResetsTheKitState) {
    // Every setting here differs from its default, so one that the mode switch failed to reset
    // would show below.
    gfxSetColor(4);
    gfxSetClip(10, 20, 10, 20);
    gfxSetWriteMode(3);
    gfxSetPage(1);
    gfxSetFontHeight(8);
    gfxSetTextJustify(0, 0);
    gfxSetBoxWidth(5, 5);
    gfxMoveTo(100, 100);
    gfxSetVisualPage(1);
    gfxSetMode(18);

    EXPECT_EQ(gfxGetColor(), 15);
    EXPECT_EQ(gfxGetPage(), 0);
    EXPECT_EQ(gfxGetFontHeight(), 16);
    EXPECT_EQ(gfxGetX(), 0);
    EXPECT_EQ(gfxGetY(), 0);
    EXPECT_EQ(video().visualPage, 0);
    // Clip back to the whole page, replace mode: a clipped fill covers everything, twice.
    gfxFillRectClipped(0, 639, 0, 479);
    // If exclusive-or were still on, this second fill would turn 15 ^ 15 back to 0 and empty the
    // page.
    gfxFillRectClipped(0, 639, 0, 479);
    EXPECT_EQ(inkCount(0), 640 * 480);
    EXPECT_EQ(inkCount(1), 0);
    // Text starts at the position with its bottom row on it; boxes have 1-pixel edges.
    gfxSetMode(18);
    gfxMoveTo(40, 40);
    gfxText("\xDB", 1);
    gfxBox(100, 110, 100, 110);
    EXPECT_EQ(pixel(40, 25), 15);
    EXPECT_EQ(pixel(47, 40), 15);
    EXPECT_EQ(pixel(101, 101), 0);
    // The block character fills 8 by 16 pixels, and an 11 by 11 box with 1-pixel edges has 121 -
    // 81 = 40.
    EXPECT_EQ(inkCount(), 8 * 16 + 40);
}

TEST_F(Modes, SetModeClearsTheScreen) {
    gfxFillPage();
    gfxSetMode(18);
    EXPECT_EQ(inkCount(0), 0);
}

TEST_F(Modes, PaletteTakesSixBitLevelsForRegistersInRange) {
    // Three bytes a register, red, green, blue. Only the low six bits count, so 64 + 5 is stored
    // as 5.
    const uint8_t table[] = {1, 2, 3, 63, 64 + 5, 40, 7, 8, 9};
    gfxSetPalette(2, 3, table);
    EXPECT_EQ(video().palette()[2].red, 1);
    EXPECT_EQ(video().palette()[3].red, 63);
    EXPECT_EQ(video().palette()[3].green, 5);
    EXPECT_EQ(video().palette()[4].blue, 9);
    const PaletteEntry first = video().palette()[0];
    // The triples meant for 16 and 17 must be dropped, not wrapped round to register 0.
    gfxSetPalette(15, 3, table); // only register 15 exists of these
    EXPECT_EQ(video().palette()[15].blue, 3);
    EXPECT_EQ(video().palette()[0].red, first.red);
}

TEST_F(Modes, WriteModeAcceptsOnlyReplaceAndExclusiveOr) {
    gfxSetColor(6);
    gfxSetWriteMode(3);
    gfxSetWriteMode(1); // not a mode of the kit: exclusive-or stays
    gfxPoint(5, 5);
    // The second point cancels the first, 6 ^ 6 = 0, which shows that exclusive-or is still on. In
    // replace mode the same pair leaves 6.
    gfxPoint(5, 5);
    EXPECT_EQ(pixel(5, 5), 0);
    gfxSetWriteMode(0);
    gfxPoint(5, 5);
    gfxPoint(5, 5);
    EXPECT_EQ(pixel(5, 5), 6);
}

TEST(Mouse, InitReportsButtonsOrNoDriver) {
    HostSettings s = HostSettings::headlessDefaults();
    s.mousePresent = false;
    Host::start(s);
    EXPECT_EQ(gfxMouseInit(), -1);
    s.mousePresent = true;
    Host::start(s);
    EXPECT_GE(gfxMouseInit(), 2);
}

TEST_F(Modes, MouseVisibilityPositionAndPresses) {
    MouseDriver& mouse = Host::get().mouse;
    ASSERT_GT(gfxMouseInit(), 0);
    EXPECT_FALSE(mouse.visible());
    gfxMouseVisible(1);
    EXPECT_TRUE(mouse.visible());
    gfxMouseVisible(1);
    gfxMouseVisible(0);
    EXPECT_FALSE(mouse.visible()) << "visibility is a state, not a count";
    // Two hides made directly on the driver must be undone by a single gfxMouseVisible(1).
    mouse.hide();
    mouse.hide();
    gfxMouseVisible(1);
    EXPECT_TRUE(mouse.visible());

    Host::get().pointerMoved(100, 50);
    int x = -1, y = -1;
    EXPECT_EQ(gfxMousePos(&x, &y), 0);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    Host::get().buttonChanged(0, true);
    EXPECT_EQ(gfxMousePos(&x, &y), 1);
    Host::get().buttonChanged(0, false);
    // Moving away before asking shows that gfxMouseButton reports where the press happened,
    // (100,50), and not where the pointer is now.
    Host::get().pointerMoved(200, 60);
    Host::get().buttonChanged(1, true);
    EXPECT_EQ(gfxMouseButton(0, &x, &y), 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(gfxMouseButton(0, &x, &y), 0) << "the count is cleared by asking";
    EXPECT_EQ(gfxMouseButton(1, &x, &y), 1);
    EXPECT_EQ(x, 200);
    // A button number that does not exist counts no presses.
    EXPECT_EQ(gfxMouseButton(7, &x, &y), 0);
}

TEST(Sound, ToneLastsTheTicksAndWaitsMoveTheClock) {
    const std::string log = testOutputFile("gfx-sound-log.txt");
    HostSettings s = HostSettings::headlessDefaults();
    s.soundLog = log;
    Host::start(s);
    const uint32_t start = Host::get().ticks();
    gfxSound(440, 3);
    gfxWaitTicks(5);
    // The sound call itself takes its 3 ticks and the wait adds 5; the speaker is silent again by
    // then.
    EXPECT_EQ(Host::get().ticks() - start, 8u);
    EXPECT_EQ(Host::get().speaker.frequency(), 0);
    std::ifstream in(log);
    long at = 0, ms = 0;
    int hz = 0;
    // The line holds start, frequency and length, and must be readable while the host is still
    // running.
    ASSERT_TRUE(in >> at >> hz >> ms);
    EXPECT_EQ(hz, 440);
    EXPECT_NEAR(ms, 165, 1); // 3 ticks of 1/18.2065 s
    std::remove(log.c_str());
}

} // namespace

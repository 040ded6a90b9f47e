/*
 * Checks the mouse driver's press counts, cursor counter, ranges and event handler. The first two
 * tests feed MouseDriver directly through hardwareMove and hardwareButton; the other two go
 * through Host, as real input would. Events for a handler are held back until pump runs. Each test
 * calls reset first, which reports whether a mouse is there and puts the settings back to their
 * defaults.
 */
#include "host/mouse/MouseDriver.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MouseDriver, CountsPressesAndReleasesWithTheirPositions) {
    MouseDriver mouse;
    ASSERT_EQ(mouse.reset(), 3);
    mouse.hardwareMove(10, 20);
    mouse.hardwareButton(MouseDriver::left, true);
    mouse.hardwareMove(30, 40);
    mouse.hardwareButton(MouseDriver::left, false);
    mouse.hardwareButton(MouseDriver::left, true);
    mouse.hardwareButton(MouseDriver::right, true);

    // The count covers both presses, at (10, 20) and (30, 40), but the position is that of the
    // last one.
    MouseDriver::ButtonCount left = mouse.pressInfo(MouseDriver::left);
    EXPECT_EQ(left.count, 2);
    EXPECT_EQ(left.x, 30);
    EXPECT_EQ(left.y, 40);
    EXPECT_EQ(left.buttons, 3); // left and right down now
    EXPECT_EQ(mouse.pressInfo(MouseDriver::left).count, 0) << "asking clears the count";
    MouseDriver::ButtonCount released = mouse.releaseInfo(MouseDriver::left);
    EXPECT_EQ(released.count, 1);
    EXPECT_EQ(released.x, 30);
    // Each button has its own count: asking about the left one has not cleared this.
    EXPECT_EQ(mouse.pressInfo(MouseDriver::right).count, 1);
    EXPECT_EQ(mouse.pressInfo(MouseDriver::middle).count, 0);
    // A second press of a button already down is not a press.
    mouse.hardwareButton(MouseDriver::right, true);
    EXPECT_EQ(mouse.pressInfo(MouseDriver::right).count, 0);
}

TEST(MouseDriver, ShowCounterRangeAndRatio) {
    MouseDriver mouse;
    mouse.reset();
    EXPECT_FALSE(mouse.visible());
    mouse.show();
    EXPECT_TRUE(mouse.visible());
    // Were the counter to rise to 1 here, the single hide below would bring it to 0 and leave the
    // cursor visible.
    mouse.show(); // never above 0
    mouse.hide();
    EXPECT_FALSE(mouse.visible());
    mouse.show();
    EXPECT_TRUE(mouse.visible());

    mouse.setHorizontalRange(100, 200);
    mouse.setVerticalRange(50, 60);
    // Both values lie outside the ranges and are pulled to the nearest edge: 0 up to 100, 479 down
    // to 60.
    mouse.hardwareMove(0, 479);
    EXPECT_EQ(mouse.state().x, 100);
    EXPECT_EQ(mouse.state().y, 60);
    mouse.setMickeyRatio(16, 32);
    EXPECT_EQ(mouse.mickeyX(), 16);
    EXPECT_EQ(mouse.mickeyY(), 32);
    // Brings back the full width and the default ratio, so settings made before a reset do not
    // last.
    mouse.reset();
    EXPECT_EQ(mouse.maxX(), 639);
    EXPECT_EQ(mouse.mickeyY(), 16);
}

TEST(MouseDriver, HandlerGetsTheEventsOfItsMaskFromThePump) {
    Host& h = Host::start(HostSettings::headlessDefaults());
    h.mouse.reset();
    struct Seen {
        uint16_t condition, buttons;
        int16_t x, y;
    };
    std::vector<Seen> seen;
    // 0x7E sets bits 1 to 6, the button events, and leaves out bit 0, movement.
    h.mouse.setEventHandler(0x7E, [&](uint16_t c, uint16_t b, int16_t x, int16_t y) {
        seen.push_back({c, b, x, y});
    });
    h.pointerMoved(5, 6); // movement is not in the mask
    h.buttonChanged(0, true);
    // Makes no event of its own, but the release that follows must carry the new position.
    h.pointerMoved(7, 8);
    h.buttonChanged(0, false);
    h.buttonChanged(2, true);
    EXPECT_TRUE(seen.empty()) << "the handler runs only from the pump";
    h.pump();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].condition, MouseDriver::leftPressed);
    EXPECT_EQ(seen[0].buttons, 1);
    // Each event keeps the position and buttons of its own moment: x is still 5, although the
    // pointer had reached 7 before the pump.
    EXPECT_EQ(seen[0].x, 5);
    EXPECT_EQ(seen[1].condition, MouseDriver::leftReleased);
    EXPECT_EQ(seen[1].buttons, 0);
    EXPECT_EQ(seen[1].y, 8);
    EXPECT_EQ(seen[2].condition, MouseDriver::middlePressed);
    // The middle button has index 2, so its bit in the button state is 4.
    EXPECT_EQ(seen[2].buttons, 4);
}

TEST(MouseDriver, AbsentMouseReportsNothing) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.mousePresent = false;
    Host& h = Host::start(settings);
    // 0 means no mouse, against 3 when one is present. Button input after this must leave both the
    // counts and the state untouched.
    EXPECT_EQ(h.mouse.reset(), 0);
    h.buttonChanged(0, true);
    EXPECT_EQ(h.mouse.pressInfo(MouseDriver::left).count, 0);
    EXPECT_EQ(h.mouse.state().buttons, 0);
}

} // namespace

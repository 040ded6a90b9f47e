/*
 * Follows keys and mouse buttons from the host through the installed hooks into the event queue. A
 * key waits in the machine's keyboard until a timer tick moves it, so the keyboard cases pass
 * ticks before they take it; a button change is queued once the host is pumped, which the button
 * helper does itself. The double-click cases read the mark a press gets when its buttons, place
 * and tick are compared with the remembered ones.
 */
#include "inputFixture.h"

#include "toolkit/core/MousePointer.h"

namespace {

using KeyboardHookTest = InputTest;

TEST_F(KeyboardHookTest, TickMovesTheWaitingKeyWithTheShiftFlags) {
    machine().modifiersChanged(modShift);
    key(HostKey::A, modShift);
    machine().pump();
    EXPECT_EQ(eventQueue.size(), 0); // keys move only on a tick
    passTicks(1);
    Event e = take();
    EXPECT_EQ(e.what, evKeyDown);
    // Scan code 0x1E in the high byte and the character 0x41, a capital A, in the low byte.
    EXPECT_EQ(e.keyCode, 0x1E41);
    EXPECT_NE(e.shiftState & (kbLeftShift | kbRightShift), 0);
    EXPECT_EQ(e.shiftState & 0xFF00, 0);
    EXPECT_EQ(e.time, 1u);
}

TEST_F(KeyboardHookTest, OneKeyMovesPerTick) {
    key(HostKey::X);
    key(HostKey::Y);
    key(HostKey::Z);
    passTicks(1);
    EXPECT_EQ(eventQueue.size(), 1);
    passTicks(2);
    EXPECT_EQ(eventQueue.size(), 3);
    EXPECT_EQ(take().keyCode, 0x2D78);
    EXPECT_EQ(take().keyCode, 0x1579);
    EXPECT_EQ(take().keyCode, 0x2C7A);
}

TEST_F(KeyboardHookTest, InstallingDiscardsWaitingKeysAndEmptiesTheQueue) {
    postEvent(commandEvent(1));
    removeInput();
    // With the hooks off, two ticks leave this key where it is, so installInput has something to
    // discard.
    key(HostKey::A);
    passTicks(2);
    EXPECT_FALSE(machine().keyboard.empty()); // unhooked: the key stays with the BIOS
    installInput();
    EXPECT_TRUE(machine().keyboard.empty());
    EXPECT_EQ(eventQueue.size(), 0);
    // Two more ticks would bring the key into the queue if installing had only held it back.
    passTicks(2);
    EXPECT_EQ(eventQueue.size(), 0);
}

// One second press and the mark expected on it; the first press and its release use the left
// button at (100, 100).
struct ClickCase {
    int dx, dy;     // second press relative to the first
    uint32_t ticks; // between the two presses
    int secondButton;
    uint16_t doubleClick;
};

class DoubleClickTest : public InputTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClickTest, SecondPressIsADoubleClickOnlyCloseSoonAndSame) {
    const ClickCase& c = GetParam();
    button(0, true, 100, 100);
    button(0, false, 100, 100);
    passTicks(c.ticks);
    button(c.secondButton, true, 100 + c.dx, 100 + c.dy);

    // Declarators are initialised from left to right, so the three names match the queue's order.
    Event first = take(), release = take(), second = take();
    EXPECT_EQ(first.doubleClick, 0);
    EXPECT_EQ(release.mouseEvents, meLeftReleased);
    EXPECT_EQ(release.buttons, 0);
    EXPECT_EQ(release.doubleClick, 0);
    EXPECT_EQ(second.what, evMouse);
    EXPECT_EQ(second.doubleClick, c.doubleClick);
}

// A double click allows at most 2 pixels either way on each axis and at most 5 ticks; 3 pixels and
// 6 ticks are the first values outside.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickTest,
                         testing::Values(ClickCase{0, 0, 0, 0, 1},   // same place at once
                                         ClickCase{2, 2, 5, 0, 1},   // at both limits
                                         ClickCase{-2, -2, 5, 0, 1}, // the other side
                                         ClickCase{3, 0, 0, 0, 0},   // exactly 3 across
                                         ClickCase{0, -3, 0, 0, 0},  // exactly 3 up
                                         ClickCase{0, 0, 6, 0, 0},   // one tick too late
                                         ClickCase{0, 0, 0, 1, 0})); // another button

TEST_F(InputTest, ReleaseElsewhereLeavesTheDoubleClickMemory) {
    button(0, true, 100, 100);
    movePointer(300, 300);
    button(0, false, 300, 300);
    // One pixel from the first press but 199 from the release on each axis, so a mark of 1 shows
    // that the release position was not remembered.
    button(0, true, 101, 101);
    take();
    take();
    EXPECT_EQ(take().doubleClick, 1);
}

TEST_F(InputTest, PressWhileAnotherButtonIsDownIsJudgedByAllButtonsDown) {
    button(0, true, 100, 100);
    button(1, true, 100, 100);  // buttons 3: differs from the remembered 1
    button(1, false, 100, 100); // leaves the left down: remembered, not a press
    button(1, true, 100, 100);  // buttons 3 again, but the memory holds the release's 1
    EXPECT_EQ(take().doubleClick, 0);
    EXPECT_EQ(take().doubleClick, 0);
    Event release = take();
    EXPECT_EQ(release.buttons, mbLeftButton);
    EXPECT_EQ(release.doubleClick, 0);
    EXPECT_EQ(take().doubleClick, 0);
}

TEST_F(InputTest, NoMouseMeansNoHandlerAndNoMouseEvents) {
    EXPECT_EQ(mousePointer.buttonCount(), 3);
    HostSettings settings = HostSettings::headlessDefaults();
    settings.mousePresent = false;
    startMachine(settings);
    EXPECT_EQ(mousePointer.buttonCount(), 0);
    // The button helper pumps the host, so an event would be queued by now if a handler were in
    // place.
    button(0, true, 50, 50);
    EXPECT_EQ(eventQueue.size(), 0);
}

TEST_F(InputTest, MouseResetStopsMouseEvents) {
    mouseReset();
    EXPECT_EQ(mousePointer.buttonCount(), 0);
    button(0, true, 50, 50);
    EXPECT_EQ(eventQueue.size(), 0);
}

} // namespace

/*
 * Exercises the queue of 32 events through postEvent, takeEvent and takeEventOfKind, using
 * numbered commands so that wrong order or loss shows at once. The first group fills it, wraps it
 * and picks from it by kind on a machine without a script. The WaitingTest group restarts the
 * machine with a script, because there a request answered with evNothing has to be repeated before
 * the host delivers input.
 */
#include "inputFixture.h"

#include "toolkit/core/MousePointer.h"

namespace {

using EventQueueTest = InputTest;

TEST_F(EventQueueTest, ThirtyThirdEventIsLost) {
    for (uint16_t i = 1; i <= 33; ++i)
        postEvent(commandEvent(i));
    EXPECT_EQ(eventQueue.size(), EventQueue::capacity);
    for (uint16_t i = 1; i <= 32; ++i) {
        Event e = take();
        ASSERT_EQ(e.what, evCommand);
        EXPECT_EQ(e.command, i);
    }
    // One empty answer is all this may ask for: a second in a row would tell a host without a
    // script that the program waits, which ends the process.
    EXPECT_EQ(take().what, evNothing);
}

TEST_F(EventQueueTest, SlotFreedAtTheFrontTakesTheNextPostInOrder) {
    for (uint16_t i = 1; i <= 32; ++i)
        postEvent(commandEvent(i));
    EXPECT_EQ(take().command, 1);
    postEvent(commandEvent(33)); // the write position walks round to the freed first slot
    postEvent(commandEvent(34)); // full again: lost
    for (uint16_t i = 2; i <= 33; ++i)
        EXPECT_EQ(take().command, i);
    EXPECT_EQ(eventQueue.size(), 0);
}

TEST_F(EventQueueTest, PostsThatWrapRoundStayBehindOlderEvents) {
    postEvent(commandEvent(1));
    Event pressed;
    pressed.what = evMouse;
    pressed.mouseEvents = meLeftPressed;
    postEvent(pressed);
    postEvent(commandEvent(2));
    EXPECT_EQ(takeOfKind(evMouse).what, evMouse); // leaves a gap between 1 and 2
    // Thirty posts join commands 1 and 2, so the count reaches 32 only if the gap is used again;
    // command 32 must still come out last although its slot lies before that of command 2.
    for (uint16_t i = 3; i <= 32; ++i)
        postEvent(commandEvent(i)); // the last of these wraps round to the first slots
    EXPECT_EQ(eventQueue.size(), EventQueue::capacity);
    for (uint16_t i = 1; i <= 32; ++i)
        EXPECT_EQ(take().command, i);
}

TEST_F(EventQueueTest, TakingOfAKindLeavesEarlierEventsFirstInLine) {
    Event keyEvent;
    keyEvent.what = evKeyDown;
    keyEvent.keyCode = 0x1E61;
    Event released;
    released.what = evMouse;
    released.mouseEvents = meLeftReleased;
    postEvent(keyEvent);
    postEvent(released);

    Event e = takeOfKind(evMouse);
    EXPECT_EQ(e.what, evMouse);
    EXPECT_EQ(e.mouseEvents, meLeftReleased);
    e = take();
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyCode, 0x1E61);
    EXPECT_EQ(eventQueue.size(), 0);
}

TEST_F(EventQueueTest, TakingAnAbsentKindLeavesTheQueueAlone) {
    postEvent(commandEvent(7));
    EXPECT_EQ(takeOfKind(evMouse).what, evNothing);
    postEvent(commandEvent(8));
    // Asking for the kind of free slots must not take them.
    EXPECT_EQ(takeOfKind(evNothing).what, evNothing);
    EXPECT_EQ(eventQueue.size(), 2);
    EXPECT_EQ(take().command, 7);
}

TEST_F(EventQueueTest, NothingRecordIsNeverQueued) {
    postEvent(Event{});
    EXPECT_EQ(eventQueue.size(), 0);
    postEvent(commandEvent(5));
    EXPECT_EQ(take().command, 5);
}

TEST_F(EventQueueTest, EventsCarryTheTickTheyWereQueuedAt) {
    passTicks(7);
    postEvent(commandEvent(1));
    passTicks(3);
    Event e = take();
    // The record keeps tick 7 from its posting, while the empty answer below carries the tick of
    // asking, 7 + 3 = 10.
    EXPECT_EQ(e.time, 7u);
    e = take();
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(e.time, 10u);
}

TEST_F(EventQueueTest, EmptyQueueAnswersWithThePointersPositionAndButtons) {
    button(0, true, 33, 44);
    button(1, true, 35, 46);
    EXPECT_EQ(take().mouseEvents, meLeftPressed);
    EXPECT_EQ(take().mouseEvents, meRightPressed);
    // With both presses taken, the empty answer reports the present state: both buttons and the
    // last position (35, 46), not the (33, 44) of the first press.
    Event e = take();
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(e.buttons, mbLeftButton | mbRightButton);
    EXPECT_EQ(e.where, (Point{35, 46}));
    EXPECT_EQ(mouseButtons(), mbLeftButton | mbRightButton);
    EXPECT_EQ(mousePosition(), (Point{35, 46}));
}

// A scripted machine: the script's steps arrive only while the program waits.
class WaitingTest : public InputTest {
protected:
    void runScript(const std::string& text) {
        HostSettings settings = HostSettings::headlessDefaults();
        settings.scriptText = text;
        startMachine(settings);
    }
};

TEST_F(WaitingTest, AskingAgainAfterNothingLetsTheNextInputArrive) {
    runScript("key a\n");
    Event e = take();
    EXPECT_EQ(e.what, evNothing);
    // The first answer leaves the caller its idle work: the host has not been told to wait.
    EXPECT_EQ(machine().timer.ticks(), 0u);
    EXPECT_TRUE(machine().keyboard.empty());
    // The take above was the first ask. The limit of 10 makes a lost key fail the checks below
    // instead of looping for ever.
    int asks = 1;
    do {
        takeEvent(e);
        ++asks;
    } while (e.what == evNothing && asks < 10);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyCode, 0x1E61);
}

TEST_F(WaitingTest, WaitingForOneKindLetsInputArriveBehindOtherEvents) {
    runScript("press left 10 20\n");
    // Command 9 keeps the queue from being empty, so waiting has to depend on whether the wanted
    // kind was found, not on whether the queue holds anything.
    postEvent(commandEvent(9));
    Event e;
    int asks = 0;
    do {
        takeEventOfKind(e, evMouse);
        ++asks;
    } while (e.what == evNothing && asks < 10);
    EXPECT_EQ(e.what, evMouse);
    EXPECT_EQ(e.mouseEvents, meLeftPressed);
    EXPECT_EQ(e.where, (Point{10, 20}));
    EXPECT_EQ(take().command, 9);
}

} // namespace

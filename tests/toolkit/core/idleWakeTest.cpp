// The survey's event queue telling the host when it must wake while the program waits.

#include "inputFixture.h"

#include "tests/support/headlessHost.h"

namespace {

class QueueIdleTest : public InputTest {
protected:
    void SetUp() override { startMachine(scriptedHostSettings()); }

    // Takes until the queue answers nothing twice, so the second answer waited in the host;
    // returns the tick the wait began at.
    static uint32_t waitOnce() {
        while (take().what != evNothing) {
        }
        uint32_t now = machine().timer.ticks();
        take();
        return now;
    }
};

TEST_F(QueueIdleTest, NothingDueAsksForNoWakeUp) {
    passTicks(5);
    waitOnce();
    EXPECT_EQ(machine().lastWakeTick(), noWake);
}

TEST_F(QueueIdleTest, AHeldButtonAsksForTheNextTickUntilReleased) {
    button(0, true, 100, 100);
    uint32_t began = waitOnce();
    EXPECT_EQ(machine().lastWakeTick(), began + 1);
    began = waitOnce();
    EXPECT_EQ(machine().lastWakeTick(), began + 1) << "still held";
    button(0, false, 100, 100);
    waitOnce();
    EXPECT_EQ(machine().lastWakeTick(), noWake);
}

} // namespace

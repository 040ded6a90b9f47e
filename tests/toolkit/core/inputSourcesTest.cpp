// The event queue works off the sources it was installed on, and only those: a small machine
// made of the host's own parts stands beside the headless host, whose clock, pointer, keys and
// waits differ from its own.

#include "inputFixture.h"

#include "host/keyboard/BiosKeyboard.h"

#include <algorithm>
#include <vector>

namespace {

// The BIOS keyboard and the waits over a timer tick, a mouse driver and a key buffer, as the
// host gives them on its virtual clock: a wait runs the clock to the tick it ends at (the next
// one when only input could end it) and records the tick it was asked for.
class PartsMachine : public BiosKeyboardService, public WaitService {
public:
    BiosKeyboard buffer;
    TimerTick timer{TimerTick::Clock::virtualClock};
    MouseDriver mouse;
    std::vector<uint32_t> waits; // the wake tick of each wait, wakeBy requests counted in

    InputSources sources() { return InputSources{*this, timer, mouse, *this}; }
    void passTicks(uint32_t n) {
        timer.advanceToTick(timer.ticks() + n);
        pump();
    }

    uint16_t biosReadKey() override { return buffer.pop(); }
    bool biosKeyWaiting(uint16_t* code = nullptr) override {
        if (code) *code = buffer.peek();
        return !buffer.empty();
    }
    uint8_t biosShiftFlags() override { return buffer.shiftFlags(); }
    uint32_t ticks() override {
        pump();
        return timer.ticks();
    }
    void pump() override {
        timer.dispatch();
        mouse.dispatch();
    }
    void idleUntil(uint32_t wakeTick) override {
        uint32_t wake = std::min(wakeTick, requested);
        requested = noWake;
        waits.push_back(wake);
        timer.advanceToTick(wake == noWake ? timer.ticks() + 1 : wake);
        pump();
    }
    void wakeBy(uint32_t tick) override { requested = std::min(requested, tick); }

private:
    uint32_t requested = noWake;
};

using QueueSourcesTest = InputTest;

TEST_F(QueueSourcesTest, FillsFromAndWaitsOnTheMachineItWasInstalledOn) {
    PartsMachine parts;
    parts.passTicks(40);
    parts.buffer.push(0x2C7A); // typed before the queue was there: dropped at install
    EventQueue queue;
    queue.install(parts.sources());
    EXPECT_TRUE(parts.buffer.empty());

    parts.mouse.hardwareMove(30, 40);
    parts.mouse.hardwareButton(MouseDriver::left, true);
    parts.pump();
    parts.buffer.setShiftFlags(kbLeftShift);
    parts.buffer.push(0x1E41);
    parts.passTicks(1);
    EXPECT_EQ(queue.size(), 2);
    EXPECT_EQ(eventQueue.size(), 0) << "the standing host's queue got the other machine's input";

    Event e;
    queue.take(e);
    EXPECT_EQ(e.what, evMouse);
    EXPECT_EQ(e.where, (Point{30, 40}));
    EXPECT_EQ(e.time, 40u) << "stamped by the other machine's clock";
    queue.take(e);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyCode, 0x1E41);
    EXPECT_EQ(e.shiftState, kbLeftShift);
    EXPECT_EQ(e.time, 41u);

    queue.take(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(e.buttons, mbLeftButton);
    EXPECT_EQ(e.where, (Point{30, 40}));
    EXPECT_TRUE(parts.waits.empty()) << "the first empty answer leaves the caller its idle work";
    queue.take(e);
    EXPECT_EQ(parts.waits, (std::vector<uint32_t>{42})) << "a held button wakes at the next tick";
    EXPECT_EQ(machine().lastWakeTick(), noWake) << "the standing host was told to wait";
    EXPECT_EQ(machine().timer.ticks(), 0u);
}

TEST_F(QueueSourcesTest, RemovingUnhooksTheMachineItWasInstalledOn) {
    PartsMachine parts;
    EventQueue queue;
    queue.install(parts.sources());
    queue.remove();
    EXPECT_FALSE(queue.installed());

    parts.buffer.push(0x1E61);
    parts.mouse.hardwareButton(MouseDriver::left, true);
    parts.passTicks(2);
    EXPECT_EQ(queue.size(), 0);
    EXPECT_EQ(parts.buffer.size(), 1) << "the key stays with the machine's BIOS";

    // The standing host's hooks are the program queue's, untouched by the other queue.
    key(HostKey::B);
    passTicks(1);
    ASSERT_EQ(eventQueue.size(), 1);
    EXPECT_EQ(take().keyCode, 0x3062);
}

TEST_F(QueueSourcesTest, TheProgramsQueueComesOffAHostBeforeItGoes) {
    ASSERT_TRUE(eventQueue.installed());
    Host::start(HostSettings::headlessDefaults()); // no removeInput first
    EXPECT_FALSE(eventQueue.installed());
    installInput();
    key(HostKey::A);
    passTicks(1);
    EXPECT_EQ(take().keyCode, 0x1E61) << "the fresh host is hooked";
}

} // namespace

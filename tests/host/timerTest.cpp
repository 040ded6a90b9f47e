#include "host/Host.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>

namespace {

// The start of each tick and the tick under way at a time must agree exactly, or a wait for the
// next tick would end a microsecond short of it and the virtual clock would never get there.
TEST(TickBoundaries, EveryTickStartsWhereTheTickCountSaysItBegins) {
    int64_t previous = -1;
    for (uint32_t tick = 0; tick <= 2000000; ++tick) {
        const int64_t start = TimerTick::tickStartMicros(tick);
        ASSERT_GT(start, previous) << tick;
        ASSERT_EQ(TimerTick::tickAtMicros(start), int64_t(tick)) << tick;
        if (tick > 0) {
            ASSERT_EQ(TimerTick::tickAtMicros(start - 1), int64_t(tick) - 1) << tick;
        }
        previous = start;
    }
}

TEST(TickBoundaries, FarTicksStayExact) {
    struct Case {
        uint32_t tick;
        int64_t start; // microseconds
    };
    // 1193182 ticks are exactly 65536 seconds; the others are rounded up by hand.
    const Case cases[] = {
        {0, 0},
        {1, 54926},
        {2599, 142751118},
        {1193182, 65536000000},
        {1193182u * 3000u, 65536000000LL * 3000},
        {0x80000000u, 117951400838538},
        {0xFFFFFFFFu, 235902801622150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerTick::tickStartMicros(c.tick), c.start) << c.tick;
        EXPECT_EQ(TimerTick::tickAtMicros(c.start), int64_t(c.tick)) << c.tick;
        if (c.tick > 0) {
            EXPECT_EQ(TimerTick::tickAtMicros(c.start - 1), int64_t(c.tick) - 1) << c.tick;
        }
    }
}

TEST(VirtualClock, EachWaitForOneTickReachesTheNextTick) {
    Host& h = Host::start(HostSettings::headlessDefaults());
    for (uint32_t tick = 0; tick < 20000; ++tick) {
        ASSERT_EQ(h.ticks(), tick);
        h.waitTicks(1);
    }
}

TEST(VirtualClock, WaitsMoveTheClockAtOnceAndRunTheHandlerEachTick) {
    Host& h = Host::start(HostSettings::headlessDefaults());
    int calls = 0;
    int id = h.timer.addHandler([&] { ++calls; });
    EXPECT_EQ(h.ticks(), 0u);
    h.waitTicks(10);
    EXPECT_EQ(h.ticks(), 10u);
    EXPECT_EQ(calls, 10);
    h.delayMilliseconds(1000); // 18.2 ticks
    EXPECT_EQ(h.ticks(), 28u);
    EXPECT_EQ(calls, 28);
    h.timer.removeHandler(id);
    h.waitTicks(5);
    EXPECT_EQ(calls, 28);
}

TEST(VirtualClock, HandlersNeverRunInsideTheKeyboardService) {
    Host& h = Host::start(HostSettings::headlessDefaults());
    int calls = 0, depth = 0, deepest = 0;
    h.timer.addHandler([&] {
        ++calls;
        deepest = std::max(deepest, ++depth);
        // Ticks fall due while the handler runs and it calls the keyboard service, which runs
        // the pump: a pump nested in the handler would run the handler again inside itself.
        if (depth == 1) {
            if (calls == 1) h.timer.advanceToTick(h.timer.ticks() + 2);
            uint16_t code;
            h.biosKeyWaiting(&code);
        }
        --depth;
    });
    h.keyPressed(HostKey::A, 0);
    h.timer.advanceToTick(3);
    uint16_t code = h.biosReadKey(); // a key is waiting: the ticks pass unhandled
    EXPECT_EQ(code, 0x1E61);
    EXPECT_EQ(calls, 0);
    h.waitTicks(1);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(deepest, 1);
}

TEST(Speaker, LogsEachToneWithStartFrequencyAndLength) {
    std::string log = testOutputFile("tones-test.log");
    HostSettings settings = HostSettings::headlessDefaults();
    settings.soundLog = log;
    {
        Host& h = Host::start(settings);
        h.waitTicks(2); // 109 ms
        h.playTone(60, 60);
        h.toneOn(440);
        h.delayMilliseconds(20);
        h.toneOn(880); // a new frequency ends the old tone
        h.delayMilliseconds(10);
        h.toneOff();
        Host::start(HostSettings::headlessDefaults()); // closes the log
    }
    std::FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_TRUE(f);
    char text[256] = {};
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(text, n), "109 60 60\n169 440 20\n189 880 10\n");
}

} // namespace

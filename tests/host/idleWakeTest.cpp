// What a waiting program asks the host for: the tick it wants to be woken at. Headless the
// virtual clock still moves one tick at every idle call, whatever was asked.

#include "host/Host.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The script is one long wait, so no scripted key disturbs the wake tick. The tests count on a
// clock that starts at 0: waitTicks(7) and then idle() must give 8.
Host& scriptedHost() {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.scriptText = "wait 100000\n";
    return Host::start(settings);
}

TEST(IdleWake, TheEarliestOfTheCallersTickAndTheRequestsSinceTheLastIdle) {
    Host& h = scriptedHost();
    h.waitTicks(10);
    struct Case {
        const char* what;
        uint32_t asked;
        std::vector<uint32_t> requests;
        uint32_t expected;
    };
    const Case cases[] = {
        {"nothing due", noWake, {}, noWake},
        {"the caller's tick", 25, {}, 25},
        {"a request alone", noWake, {30}, 30},
        {"the earliest request", noWake, {40, 35, 50}, 35},
        {"the caller's tick before the requests", 20, {40}, 20},
        {"a request before the caller's tick", 60, {45}, 45},
    };
    for (const Case& c : cases) {
        for (uint32_t r : c.requests)
            h.wakeBy(r);
        uint32_t before = h.ticks();
        h.idleUntil(c.asked);
        EXPECT_EQ(h.lastWakeTick(), c.expected) << c.what;
        EXPECT_EQ(h.ticks(), before + 1) << c.what << ": the virtual clock moves one tick";
    }
    h.idleUntil(noWake);
    EXPECT_EQ(h.lastWakeTick(), noWake) << "requests are used up by the idle call";
    for (uint32_t back : {0u, 1u, 5u}) {
        uint32_t now = h.ticks();
        h.idleUntil(now - back);
        EXPECT_EQ(h.lastWakeTick(), now + 1) << back << " ticks back: the next tick, not a spin";
    }
}

TEST(IdleWake, AKeyLeftForTheTickHandlersWakesAtTheNextTick) {
    Host& h = scriptedHost();
    h.waitTicks(3);
    h.keyPressed(HostKey::A, 0);
    h.idleUntil(noWake);
    EXPECT_EQ(h.lastWakeTick(), 4u);
    h.biosReadKey();
    h.idleUntil(noWake);
    EXPECT_EQ(h.lastWakeTick(), noWake);
}

TEST(IdleWake, PlainIdleStillWakesAtTheNextTick) {
    Host& h = scriptedHost();
    h.waitTicks(7);
    h.idle();
    EXPECT_EQ(h.lastWakeTick(), 8u);
}

// A printout that ended with a form feed is a job once the printer's time-out has passed with
// no more bytes: the waiting program is woken then, and its printer command (a spooler that
// hands the job over at the end of its input) has it before the wait returns.
TEST(IdleWake, APrintoutEndsAtTheTickItsTimeOutEndsWhileTheProgramWaits) {
    const std::filesystem::path folder = makeTempFolder("idle-printer");
    ASSERT_FALSE(folder.empty());
    const std::string spooled = (folder / "spooled").string();
    HostSettings settings = HostSettings::headlessDefaults();
    settings.scriptText = "wait 100000\n";
    settings.printer =
        "pipe:cat > '" + spooled + ".part'; mv '" + spooled + ".part' '" + spooled + "'";
    Host& h = Host::start(settings);
    for (char c : std::string("Page\f"))
        ASSERT_TRUE(h.printer.putByte(uint8_t(c)));
    ASSERT_TRUE(h.printer.jobEndTick().has_value());
    const uint32_t due = *h.printer.jobEndTick();
    h.idleUntil(noWake);
    EXPECT_EQ(h.lastWakeTick(), due) << "the job's end wakes the program";
    h.idleUntil(due + 50);
    EXPECT_EQ(h.lastWakeTick(), due);
    while (h.ticks() < due) {
        EXPECT_FALSE(std::filesystem::exists(spooled)) << "at tick " << h.ticks();
        h.idleUntil(noWake);
    }
    h.idleUntil(noWake);
    EXPECT_EQ(readWholeFile(spooled), "Page\f");
    EXPECT_EQ(h.lastWakeTick(), noWake) << "nothing is left to wake for";
    std::filesystem::remove_all(folder);
}

} // namespace

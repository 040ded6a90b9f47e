/*
 * Checks the calendar and the environment that DosServices gives to programs. The timer runs on
 * its virtual clock in the time tests, so time moves only through advanceMicros, after which
 * calendarSeconds and now are read. Given a start, the calendar runs on from it with the timer;
 * given std::nullopt, it follows the system clock instead.
 */
#include "host/dos/DosServices.h"
#include "host/timer/TimerTick.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>

namespace {

// Takes the year and month as written and shifts them to the tm fields: 2024 becomes 124, February
// becomes 1. With tm_isdst at -1 mktime settles daylight saving itself, so the expected local
// times hold in whatever zone the test runs.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

TEST(DosServicesTest, FixedStartRunsOnWithTheTimer) {
    TimerTick timer(TimerTick::Clock::virtualClock);
    std::time_t start = localTime(2024, 2, 29, 23, 59, 58);
    DosServices dos(6, 20, start, timer);

    // The advances add up: 58 s plus 1.25 s is 59 s and 25 hundredths, and one second more crosses
    // midnight from the leap day into 1 March. The hundredths stay 25 after that because whole
    // seconds are added.
    struct Step {
        int64_t advanceMicros;
        std::time_t seconds;
        DosDateTime expected;
    } steps[] = {
        {0, start, {2024, 2, 29, 4, 23, 59, 58, 0}},
        {1'250'000, start + 1, {2024, 2, 29, 4, 23, 59, 59, 25}},
        {1'000'000, start + 2, {2024, 3, 1, 5, 0, 0, 0, 25}},
        {3'600'000'000, start + 3602, {2024, 3, 1, 5, 1, 0, 0, 25}},
    };
    for (const Step& step : steps) {
        timer.advanceMicros(step.advanceMicros);
        SCOPED_TRACE(timer.milliseconds());
        EXPECT_EQ(dos.calendarSeconds(), step.seconds);
        DosDateTime now = dos.now();
        const DosDateTime& e = step.expected;
        EXPECT_EQ((std::array{now.year, now.month, now.day, now.dayOfWeek, now.hour, now.minute,
                              now.second, now.hundredths}),
                  (std::array{e.year, e.month, e.day, e.dayOfWeek, e.hour, e.minute, e.second,
                              e.hundredths}));
    }
}

TEST(DosServicesTest, RealClockFollowsTheSystemTime) {
    TimerTick timer(TimerTick::Clock::virtualClock);
    DosServices dos(5, 0, std::nullopt, timer);
    // These 10,000 seconds must not show in the calendar, which has no fixed start here.
    timer.advanceMicros(10'000'000'000);
    // The clock may turn to the next second during the call, so the result is held between two
    // readings.
    std::time_t before = std::time(nullptr);
    std::time_t seen = dos.calendarSeconds();
    EXPECT_GE(seen, before);
    EXPECT_LE(seen, std::time(nullptr));
    std::tm local{};
    ::localtime_r(&seen, &local);
    EXPECT_EQ(dos.now().year, local.tm_year + 1900);
}

TEST(DosServicesTest, EnvironmentComesFromTheProcess) {
    TimerTick timer;
    DosServices dos(6, 20, std::nullopt, timer);
    ::setenv("DOSSERVICES_TEST_VAR", "C:\\DOS\\COMMAND.COM", 1);
    ::unsetenv("DOSSERVICES_TEST_UNSET");
    // The variables change after dos is built, so a copy taken in the constructor would fail here.
    // An unset name gives std::nullopt, not an empty string.
    EXPECT_EQ(dos.getEnv("DOSSERVICES_TEST_VAR"), "C:\\DOS\\COMMAND.COM");
    EXPECT_EQ(dos.getEnv("DOSSERVICES_TEST_UNSET"), std::nullopt);
}

} // namespace

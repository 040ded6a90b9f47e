/*
 * Environment lookups and clock readings come from the host process, except that a set fixedStart
 * makes both time functions add the timer's elapsed milliseconds to it instead of reading the
 * system clock.
 */
#include "host/dos/DosServices.h"

#include "host/timer/TimerTick.h"

#include <cstdlib>
#include <ctime>

// The timer is kept by reference, so it must outlive this object.
DosServices::DosServices(int major, int minor, std::optional<std::time_t> fixedStart,
                         const TimerTick& timer)
    : major(major), minor(minor), fixedStart(fixedStart), timer(timer) {}

std::optional<std::string> DosServices::getEnv(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    // DOS always sets COMSPEC to where the command interpreter was loaded from.
    if (!value && name == "COMSPEC") return std::string("C:\\COMMAND.COM");
    // A variable set to nothing still comes back, as an empty string.
    if (!value) return std::nullopt;
    return std::string(value);
}

std::time_t DosServices::calendarSeconds() const {
    if (fixedStart) return *fixedStart + std::time_t(timer.milliseconds() / 1000);
    return std::time(nullptr);
}

DosDateTime DosServices::now() const {
    std::time_t seconds;
    int hundredths;
    if (fixedStart) {
        int64_t ms = timer.milliseconds();
        seconds = *fixedStart + std::time_t(ms / 1000);
        // With 12345 ms elapsed, 12 go to the seconds and the remaining 345 give 34 hundredths,
        // cut, not rounded.
        hundredths = int(ms % 1000 / 10);
    } else {
        timespec real{};
        ::clock_gettime(CLOCK_REALTIME, &real);
        seconds = real.tv_sec;
        hundredths = int(real.tv_nsec / 10000000);
    }
    std::tm local{};
    ::localtime_r(&seconds, &local);
    DosDateTime out;
    // tm counts years from 1900 and months from 0.
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.dayOfWeek = local.tm_wday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    out.hundredths = hundredths;
    return out;
}

#pragma once
// The DOS version, the environment and the local date and time. A fixed time from the settings
// is the time at start; the clock then runs on from it with the host's timer, so scripted runs
// see the same times on every run.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

class TimerTick;

struct DosDateTime {
    int year, month, day; // 1980-2099, 1-12, 1-31
    int dayOfWeek;        // 0 = Sunday
    int hour, minute, second, hundredths;
};

class DosServices {
public:
    // version "M.mm" as 6.20 gives major 6, minor 20. fixedStart: seconds since 1970 in local
    // time terms (as mktime gives) or nullopt for the real time.
    DosServices(int major, int minor, std::optional<std::time_t> fixedStart,
                const TimerTick& timer);

    int versionMajor() const { return major; }
    int versionMinor() const { return minor; }

    // An environment variable of the process, nullopt when not set; COMSPEC is always set, as
    // DOS sets it (C:\COMMAND.COM when the process has none).
    std::optional<std::string> getEnv(const std::string& name) const;

    DosDateTime now() const;
    // The calendar time in seconds (what time() gives), on the same clock as now().
    std::time_t calendarSeconds() const;

private:
    int major, minor;
    std::optional<std::time_t> fixedStart;
    const TimerTick& timer;
};

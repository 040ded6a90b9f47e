#pragma once
// The host settings: environment variables named DOSHOST_*, all optional.

#include <ctime>
#include <map>
#include <optional>
#include <string>

struct HostSettings {
    enum class Video { window, headless, none };

    Video video = Video::window;
    std::string script;                 // DOSHOST_SCRIPT, empty for none
    std::string shots = ".";            // DOSHOST_SHOTS
    std::map<char, std::string> drives; // DOSHOST_DRIVE_<L>; a "ro:" prefix maps read-only
    std::string printer = "file:PRN.TXT";
    int dosMajor = 6, dosMinor = 20;
    std::optional<std::time_t> fixedTime; // DOSHOST_TIME, local time
    bool virtualClock = false;
    bool mousePresent = true;
    bool sound = true;
    std::string soundLog;
    int scale = 0; // 0: the largest that fits

    // Reads the settings from the environment; problems are described in errors (one line each)
    // and the defaults kept for those settings.
    static HostSettings fromEnvironment(std::string* errors = nullptr);
    // Settings for a headless run with the virtual clock, silent, nothing read from outside.
    static HostSettings headlessDefaults();
};

// "YYYY-MM-DD HH:MM:SS" as local time; nullopt when malformed.
std::optional<std::time_t> parseLocalTime(const std::string& text);

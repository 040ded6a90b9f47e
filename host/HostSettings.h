#pragma once
// The host settings: environment variables named DOSHOST_*, all optional.

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>

class SettingsFile;

struct HostSettings {
    enum class Video { window, headless, none };

    Video video = Video::window;
    std::string script;                 // DOSHOST_SCRIPT, empty for none
    std::string scriptText;             // the script's text, run instead of reading the file
    std::string shots = ".";            // DOSHOST_SHOTS
    std::map<char, std::string> drives; // DOSHOST_DRIVE_<L>; prefixes "ro:" (read-only)
                                        // and "full:N:" (full after N more bytes),
                                        // then "image:PATH[:N]" for a disk image
    std::string printer = "file:PRN.TXT";
    int dosMajor = 6, dosMinor = 20;
    std::optional<std::time_t> fixedTime; // DOSHOST_TIME, local time
    bool virtualClock = false;
    bool mousePresent = true;
    bool sound = true;
    std::string soundLog;
    int scale = 0; // 0: the largest that fits
    // DOSHOST_RENDER: the window presents through the GPU renderer (gpu) instead of its own
    // surface (software, the default: no OpenGL stack loaded).
    bool acceleratedRender = false;
    // The file in which the program records the names of the temporary files it makes on the
    // drives (see DosFiles::recordTemporaryNamesIn); empty: none are recorded.
    std::string temporaryNames;
    // DOSHOST_ANNOUNCE=file:PATH: what a screen reader would say, written as text lines to the
    // file (empty: nowhere). DOSHOST_SPEECH (on, off; also the --speech switch): the same
    // spoken through the desktop's speech server.
    std::string announceLog;
    bool speech = false;

    // Reads the settings from the environment (a variable set empty counts as unset); each value
    // that cannot be used is described in errors, one line each as "DOSHOST_NAME: what is
    // wrong", as is a DOSHOST_ variable that names no setting. A setting the environment leaves
    // unset is taken from file when one is given, by the same rules; a wrong value there is
    // described in fileErrors, as "PATH:LINE: name: what is wrong". Nothing is created or
    // written: a script is read (and kept in scriptText) and a disk image opened to check it,
    // and the places a file will be written are only looked at. The program does not start
    // with any of these problems (Host::startProgram stops it).
    static HostSettings fromEnvironment(std::string* errors = nullptr,
                                        const SettingsFile* file = nullptr,
                                        std::string* fileErrors = nullptr);
    // Settings for a headless run with the virtual clock, silent, nothing read from outside.
    static HostSettings headlessDefaults();
};

// "M.mm" (or "M.m", the minor number in tenths) as DOS's major and minor numbers, so that "3.3"
// and "3.30" are both 3 and 30; nullopt when malformed.
std::optional<std::pair<int, int>> parseDosVersion(const std::string& text);

// A DOSHOST_DRIVE_<L> value taken apart: its prefixes in any order, "ro:" write-protected and
// "full:N:" a disk that is full after N more bytes, then "image:PATH[:N]" for a disk image
// (partition N, 1 to 4; "~/" at the start of PATH is the home folder) or the folder. A word and
// a colon that is none of these prefixes is refused rather than taken as part of a folder's
// name (a folder named so is written ./word:...), as is full:N: on a disk image, whose free
// space is the image's own. Nullopt with *why set when the value is malformed; the folder or
// the image is not looked at.
struct DriveSetting {
    std::string folder; // or the disk image's path
    bool readOnly = false;
    std::optional<uint64_t> space;
    bool image = false;
    int partition = 0; // 0: the whole file when it is a bare volume, else its first FAT partition
};
std::optional<DriveSetting> parseDriveSetting(const std::string& setting,
                                              std::string* why = nullptr);

// "YYYY-MM-DD HH:MM:SS" as local time; nullopt when malformed.
std::optional<std::time_t> parseLocalTime(const std::string& text);

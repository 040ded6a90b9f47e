#include "host/HostSettings.h"

#include "host/SettingsFile.h"
#include "host/dos/ImageDrive.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Where the settings are read from: the environment, then the settings file (when there is one)
// for each variable the environment leaves unset. A complaint names where the value came from.
class SettingSource {
public:
    SettingSource(std::string* errors, const SettingsFile* file, std::string* fileErrors)
        : errors(errors), file(file), fileErrors(fileErrors) {}

    // The value of the variable, or null when neither the environment nor the file sets it.
    const char* get(const char* name) {
        const char* value = std::getenv(name);
        if (value && *value) {
            fromFile = nullptr;
            return value;
        }
        fromFile = file ? file->find(name) : nullptr;
        return fromFile ? fromFile->value.c_str() : nullptr;
    }

    // Tells what is wrong with the value get() returned last, for variable name.
    void complain(const char* name, const std::string& what) {
        if (fromFile) {
            if (fileErrors) *fileErrors += file->where(name, *fromFile) + ": " + what + "\n";
        } else if (errors) {
            *errors += std::string(name) + ": " + what + "\n";
        }
    }

    // The index of the variable's value among words; -1 when it is unset, or when its value is
    // none of them, which is complained about.
    int chosenWord(const char* name, std::initializer_list<const char*> words) {
        const char* v = get(name);
        if (!v) return -1;
        int i = 0;
        for (const char* w : words) {
            if (std::strcmp(v, w) == 0) return i;
            ++i;
        }
        complain(name, std::string("unknown value ") + v);
        return -1;
    }

private:
    std::string* errors;
    const SettingsFile* file;
    std::string* fileErrors;
    const SettingsFile::Entry* fromFile = nullptr;
};

// A drive setting as given; one that names a disk image is checked now, so that a file that is
// no FAT image is told about at start, naming the setting, and leaves the drive unmapped.
void readDriveSetting(HostSettings& s, char letter, const char* value, SettingSource& source) {
    const std::string name = std::string("DOSHOST_DRIVE_") + letter;
    const DriveSetting drive = parseDriveSetting(value);
    std::string why;
    if (drive.image && !ImageDrive::open(drive.folder, drive.partition, &why)) {
        source.complain(name.c_str(), "the disk image " + drive.folder + " " + why);
        return;
    }
    s.drives[letter] = value;
}

} // namespace

DriveSetting parseDriveSetting(std::string setting) {
    DriveSetting out;
    for (;;) {
        if (setting.rfind("ro:", 0) == 0) {
            out.readOnly = true;
            setting.erase(0, 3);
            continue;
        }
        size_t end = setting.find(':', 5);
        if (setting.rfind("full:", 0) == 0 && end != std::string::npos && end > 5 &&
            setting.find_first_not_of("0123456789", 5) == end) {
            out.space = std::strtoull(setting.substr(5, end - 5).c_str(), nullptr, 10);
            setting.erase(0, end + 1);
            continue;
        }
        if (setting.rfind("image:", 0) == 0) {
            ImageSetting image = parseImageSetting(setting.substr(6));
            out.image = true;
            out.partition = image.partition;
            setting = image.path;
        }
        out.folder = setting;
        return out;
    }
}

std::optional<std::time_t> parseLocalTime(const std::string& text) {
    std::tm t{};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec, &consumed) != 6 ||
        size_t(consumed) != text.size())
        return std::nullopt;
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 ||
        t.tm_min > 59 || t.tm_sec > 59 || t.tm_year < 1980 || t.tm_year > 2099)
        return std::nullopt;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    std::time_t result = std::mktime(&t);
    if (result == std::time_t(-1)) return std::nullopt;
    return result;
}

std::optional<std::pair<int, int>> parseDosVersion(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot < 1 || dot > 2) return std::nullopt;
    const std::string major = text.substr(0, dot), minor = text.substr(dot + 1);
    const auto digits = [](const std::string& part) {
        return part.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(major) || !digits(minor) || minor.empty() || minor.size() > 2) return std::nullopt;
    const int m = std::atoi(major.c_str());
    if (m < 1) return std::nullopt;
    // DOS writes its versions with the minor number in hundredths (3.30): a single digit is
    // tenths, as in "3.3".
    const int mm = std::atoi(minor.c_str()) * (minor.size() == 1 ? 10 : 1);
    return std::pair{m, mm};
}

HostSettings HostSettings::headlessDefaults() {
    HostSettings s;
    s.video = Video::headless;
    s.virtualClock = true;
    s.sound = false;
    s.printer = "none";
    return s;
}

HostSettings HostSettings::fromEnvironment(std::string* errors, const SettingsFile* file,
                                           std::string* fileErrors) {
    SettingSource source(errors, file, fileErrors);
    HostSettings s;
    if (const char* v = source.get("DOSHOST_SCRIPT")) s.script = v;
    s.video = s.script.empty() ? Video::window : Video::headless;
    if (int i = source.chosenWord("DOSHOST_VIDEO", {"window", "headless", "none"}); i >= 0)
        s.video = Video(i);
    bool windowed = s.video == Video::window;
    s.virtualClock = !windowed;
    s.sound = windowed;
    if (const char* v = source.get("DOSHOST_SHOTS")) s.shots = v;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string name = std::string("DOSHOST_DRIVE_") + letter;
        if (const char* v = source.get(name.c_str())) readDriveSetting(s, letter, v, source);
    }
    if (const char* v = source.get("DOSHOST_PRINTER")) {
        std::string p = v;
        if (p == "none" || p.rfind("file:", 0) == 0 || p.rfind("pipe:", 0) == 0)
            s.printer = p;
        else
            source.complain("DOSHOST_PRINTER", "expected file:PATH, pipe:COMMAND or none");
    }
    if (const char* v = source.get("DOSHOST_DOSVER")) {
        if (auto version = parseDosVersion(v)) {
            s.dosMajor = version->first;
            s.dosMinor = version->second;
        } else {
            source.complain("DOSHOST_DOSVER", std::string("expected M.mm, got ") + v);
        }
    }
    if (const char* v = source.get("DOSHOST_TIME")) {
        s.fixedTime = parseLocalTime(v);
        if (!s.fixedTime) source.complain("DOSHOST_TIME", "expected YYYY-MM-DD HH:MM:SS");
    }
    if (int i = source.chosenWord("DOSHOST_CLOCK", {"real", "virtual"}); i >= 0)
        s.virtualClock = i == 1;
    if (int i = source.chosenWord("DOSHOST_MOUSE", {"present", "absent"}); i >= 0)
        s.mousePresent = i == 0;
    if (int i = source.chosenWord("DOSHOST_SOUND", {"audio", "silent"}); i >= 0) s.sound = i == 0;
    if (const char* v = source.get("DOSHOST_SOUNDLOG")) s.soundLog = v;
    if (const char* v = source.get("DOSHOST_SCALE")) {
        int scale = std::atoi(v);
        if (scale >= 1 && scale <= 16)
            s.scale = scale;
        else
            source.complain("DOSHOST_SCALE", "expected a whole factor from 1 to 16");
    }
    if (int i = source.chosenWord("DOSHOST_RENDER", {"software", "gpu"}); i >= 0)
        s.acceleratedRender = i == 1;
    return s;
}

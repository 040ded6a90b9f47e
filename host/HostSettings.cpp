#include "host/HostSettings.h"

#include "host/SettingsFile.h"
#include "host/dos/ImageDrive.h"
#include "host/script/Script.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* drivePrefix = "DOSHOST_DRIVE_";

// Where the settings are read from: the environment, then the settings file (when there is one)
// for each variable the environment leaves unset. A complaint names where the value came from.
class SettingSource {
public:
    SettingSource(std::string* errors, const SettingsFile* file, std::string* fileErrors)
        : errors(errors), file(file), fileErrors(fileErrors) {}

    // The value of the variable, or null when neither the environment nor the file sets it.
    const char* get(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        if (value && *value) {
            fromFile = nullptr;
            return value;
        }
        fromFile = file ? file->find(name) : nullptr;
        return fromFile ? fromFile->value.c_str() : nullptr;
    }

    // Tells what is wrong with the value get() returned last, for variable name.
    void complain(const std::string& name, const std::string& what) {
        if (fromFile) {
            if (fileErrors) *fileErrors += file->where(name, *fromFile) + ": " + what + "\n";
        } else if (errors) {
            *errors += name + ": " + what + "\n";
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

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool allLetters(const std::string& text) {
    for (char c : text)
        if (!std::isalpha((unsigned char)c)) return false;
    return !text.empty();
}

// A count of bytes written in decimal digits; nullopt when it is not, or is too large.
std::optional<uint64_t> byteCount(const std::string& text) {
    if (!allDigits(text)) return std::nullopt;
    errno = 0;
    const unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return uint64_t(n);
}

std::string systemError(int code) {
    return std::strerror(code);
}

// What keeps the file at path from being written (it is made when missing), without making or
// changing it; empty when nothing does.
std::string unwritableFile(const std::string& path) {
    std::error_code failed;
    if (fs::is_directory(path, failed)) return path + " is a folder";
    if (fs::exists(path, failed))
        return ::access(path.c_str(), W_OK) == 0
                   ? ""
                   : "cannot write " + path + ": " + systemError(errno);
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, failed))
        return "cannot write " + path + ": no folder " + folder.string();
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot write " + path + ": " + systemError(errno);
    return "";
}

// A folder setting that names a file which is not a folder; empty when it names a folder or
// nothing yet.
std::string fileNotFolder(const std::string& path) {
    std::error_code failed;
    if (!fs::exists(path, failed) || fs::is_directory(path, failed)) return "";
    return path + " is a file, not a folder";
}

// A drive setting as given, checked now so that the drive never goes elsewhere than the value
// says: a malformed value, a disk image that is no FAT image and a folder that is a file are
// told at start, naming the setting. A folder that does not exist is a drive that is not ready.
void readDriveSetting(HostSettings& s, char letter, const char* value, SettingSource& source) {
    const std::string name = drivePrefix + std::string(1, letter);
    std::string why;
    const std::optional<DriveSetting> drive = parseDriveSetting(value, &why);
    if (!drive) return source.complain(name, why);
    if (!drive->image) {
        if (std::string file = fileNotFolder(drive->folder); !file.empty())
            return source.complain(name, file + " (a disk image is given as image:PATH)");
        s.drives[letter] = value;
        return;
    }
    if (!ImageDrive::open(drive->folder, drive->partition, &why)) {
        // "disk.img:abc" that is no file, beside a disk.img that is, was meant as a partition.
        const size_t colon = drive->folder.rfind(':');
        std::error_code failed;
        if (colon != std::string::npos && !fs::exists(drive->folder, failed) &&
            fs::exists(drive->folder.substr(0, colon), failed))
            return source.complain(name, "partition " + drive->folder.substr(colon + 1) +
                                             ": expected a number from 1 to 4");
        return source.complain(name, "the disk image " + drive->folder + " " + why);
    }
    s.drives[letter] = value;
}

void readPrinter(HostSettings& s, SettingSource& source) {
    const char* v = source.get("DOSHOST_PRINTER");
    if (!v) return;
    const std::string p = v;
    std::string problem;
    if (p.rfind("file:", 0) == 0) {
        const std::string path = p.substr(5);
        problem =
            path.empty() ? "file: needs the path of the file to print to" : unwritableFile(path);
    } else if (p.rfind("pipe:", 0) == 0) {
        if (p.find_first_not_of(" \t", 5) == std::string::npos) problem = "pipe: needs a command";
    } else if (p != "none") {
        problem = "expected file:PATH, pipe:COMMAND or none";
    }
    if (problem.empty())
        s.printer = p;
    else
        source.complain("DOSHOST_PRINTER", problem);
}

// The script is read and parsed with the settings: one that cannot be run stops the program
// before it starts, named where it was set.
void readScript(HostSettings& s, SettingSource& source) {
    const char* v = source.get("DOSHOST_SCRIPT");
    if (!v) return;
    s.script = v;
    std::ifstream in(s.script, std::ios::binary);
    std::error_code failed;
    if (!in || fs::is_directory(s.script, failed)) {
        const int code = in ? EISDIR : errno;
        return source.complain("DOSHOST_SCRIPT",
                               "cannot read " + s.script + ": " + systemError(code));
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parseScript(text.str(), &error))
        return source.complain("DOSHOST_SCRIPT", s.script + ": " + error);
    s.scriptText = text.str();
}

void readAnnounce(HostSettings& s, SettingSource& source) {
    const char* v = source.get("DOSHOST_ANNOUNCE");
    if (!v) return;
    const std::string value = v;
    if (value.rfind("file:", 0) != 0)
        return source.complain("DOSHOST_ANNOUNCE", "expected file:PATH");
    const std::string path = value.substr(5);
    std::string problem =
        path.empty() ? "file: needs the path of the file to write to" : unwritableFile(path);
    if (problem.empty())
        s.announceLog = path;
    else
        source.complain("DOSHOST_ANNOUNCE", problem);
}

void readScale(HostSettings& s, SettingSource& source) {
    const char* v = source.get("DOSHOST_SCALE");
    if (!v) return;
    const std::string text = v;
    const int scale = allDigits(text) && text.size() <= 2 ? std::atoi(v) : 0;
    if (scale >= 1 && scale <= 16)
        s.scale = scale;
    else
        source.complain("DOSHOST_SCALE", "expected a whole factor from 1 to 16");
}

// A DOSHOST_ variable that names no setting would be passed over without a word (a drive letter
// in lower case, a misspelt name): it is told like a wrong value.
void findUnknownVariables(std::string* errors) {
    if (!errors) return;
    const std::string prefix = "DOSHOST_";
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t equals = entry.find('=');
        if (entry.rfind(prefix, 0) != 0 || equals == std::string::npos ||
            equals + 1 == entry.size())
            continue;
        const std::string name = entry.substr(0, equals);
        std::string setting = name.substr(prefix.size());
        bool upper = true;
        for (char& c : setting) {
            upper = upper && !std::islower((unsigned char)c);
            c = char(std::tolower((unsigned char)c));
        }
        if (!upper || !isSettingName(setting)) *errors += name + ": unknown setting\n";
    }
}

} // namespace

std::optional<DriveSetting> parseDriveSetting(const std::string& setting, std::string* why) {
    const auto fail = [&](const std::string& what) -> std::optional<DriveSetting> {
        if (why) *why = what;
        return std::nullopt;
    };
    DriveSetting out;
    std::string rest = setting;
    for (;;) {
        if (rest.rfind("ro:", 0) == 0) {
            out.readOnly = true;
            rest.erase(0, 3);
        } else if (rest.rfind("full:", 0) == 0) {
            const size_t end = rest.find(':', 5);
            out.space =
                end == std::string::npos ? std::nullopt : byteCount(rest.substr(5, end - 5));
            if (!out.space) return fail("full: takes a number of bytes and a colon, as full:1000:");
            rest.erase(0, end + 1);
        } else {
            break;
        }
    }
    if (rest.rfind("image:", 0) == 0) {
        if (out.space)
            return fail("full:N: cannot be given for a disk image, whose free space is its own");
        rest.erase(0, 6);
        const size_t colon = rest.rfind(':');
        if (colon != std::string::npos && allDigits(rest.substr(colon + 1))) {
            const std::string number = rest.substr(colon + 1);
            if (number.size() != 1 || number[0] < '1' || number[0] > '4')
                return fail("partition " + number + ": expected a number from 1 to 4");
            out.partition = number[0] - '0';
            rest.erase(colon);
        }
        if (rest.empty()) return fail("image: needs the path of a disk image");
        if (rest.rfind("~/", 0) == 0) rest = homeFolder() + rest.substr(1);
        out.image = true;
        out.folder = rest;
        return out;
    }
    const size_t colon = rest.find(':');
    if (colon != std::string::npos && allLetters(rest.substr(0, colon)))
        return fail("unknown prefix " + rest.substr(0, colon + 1) +
                    " (expected ro:, full:N: or image:)");
    if (rest.empty()) return fail("no folder after " + setting);
    out.folder = rest;
    return out;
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
    readScript(s, source);
    s.video = s.script.empty() ? Video::window : Video::headless;
    if (int i = source.chosenWord("DOSHOST_VIDEO", {"window", "headless", "none"}); i >= 0)
        s.video = Video(i);
    bool windowed = s.video == Video::window;
    s.virtualClock = !windowed;
    s.sound = windowed;
    if (const char* v = source.get("DOSHOST_SHOTS")) {
        s.shots = v;
        if (std::string file = fileNotFolder(s.shots); !file.empty())
            source.complain("DOSHOST_SHOTS", file);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = drivePrefix + std::string(1, letter);
        if (const char* v = source.get(name)) readDriveSetting(s, letter, v, source);
    }
    readPrinter(s, source);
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
    if (const char* v = source.get("DOSHOST_SOUNDLOG")) {
        s.soundLog = v;
        if (std::string problem = unwritableFile(s.soundLog); !problem.empty())
            source.complain("DOSHOST_SOUNDLOG", problem);
    }
    readScale(s, source);
    if (int i = source.chosenWord("DOSHOST_RENDER", {"software", "gpu"}); i >= 0)
        s.acceleratedRender = i == 1;
    readAnnounce(s, source);
    if (int i = source.chosenWord("DOSHOST_SPEECH", {"off", "on"}); i >= 0) s.speech = i == 1;
    findUnknownVariables(errors);
    return s;
}

/*
 * Reads name = value lines into entries keyed by lower-case setting name, and works out the
 * folders under the home folder where settings and state are kept. A line is checked for its name,
 * a missing value and repetition, and a leading ~ is expanded before the value is stored. Whether
 * a value makes sense is left to HostSettings::fromEnvironment, which looks entries up through
 * find and words its complaints through where. settingsOfProgram ties these together: read must
 * come first, since it fills the entries and the path that the other two use.
 */
#include "host/SettingsFile.h"

#include "host/DesktopStart.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char* variablePrefix = "DOSHOST_";

// The settings that hold a path, as named in the file; every drive letter's too.
constexpr const char* pathSettings[] = {"script", "shots", "soundlog"};
// A name in neither table is refused by parseLine and reported by findUnknownVariables when set in
// the environment, so a new setting must be added to one of them. The printer and announce
// settings stay here because their path follows a file: prefix, which withPathsExpanded handles
// apart.
constexpr const char* otherSettings[] = {"video", "printer", "dosver", "time",     "clock", "mouse",
                                         "sound", "scale",   "render", "announce", "speech"};

bool isDriveName(const std::string& name) {
    // The length test comes first, so name[6] exists when it is read.
    return name.size() == 7 && name.rfind("drive_", 0) == 0 && name[6] >= 'a' && name[6] <= 'z';
}

bool listed(const std::string& name, const auto& names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// The carriage return is stripped too, because the file is read in binary and lines may end in CR
// LF.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// ~ or ~/... at position at of value becomes the home folder; ~user is left as it is.
std::string expandTilde(const std::string& value, size_t at) {
    if (value.compare(at, 1, "~") != 0 || (value.size() > at + 1 && value[at + 1] != '/'))
        return value;
    return value.substr(0, at) + homeFolder() + value.substr(at + 1);
}

// Where a drive setting's folder begins, after its "ro:" and "full:N:" prefixes.
size_t driveFolderStart(const std::string& value) {
    // For ro:full:1000:~/dos, at goes from 0 to 3, then to 13, where the ~ stands. It moves only
    // past text that matched, so it never exceeds the value's length, which compare would answer
    // with an exception.
    size_t at = 0;
    for (;;) {
        if (value.compare(at, 3, "ro:") == 0) {
            at += 3;
            continue;
        }
        const size_t end = value.find(':', at + 5);
        // A full: without digits or without its closing colon ends the scan here;
        // parseDriveSetting refuses it later.
        if (value.compare(at, 5, "full:") == 0 && end != std::string::npos && end > at + 5 &&
            value.find_first_not_of("0123456789", at + 5) == end) {
            at = end + 1;
            continue;
        }
        return at;
    }
}

std::string withPathsExpanded(const std::string& name, const std::string& value) {
    if (listed(name, pathSettings)) return expandTilde(value, 0);
    // In image:~/disk.img the scan stops at image:, so the ~ is left for parseDriveSetting to
    // expand.
    if (isDriveName(name)) return expandTilde(value, driveFolderStart(value));
    // A pipe: command is left alone: popen hands it to the shell, which expands ~ itself.
    if ((name == "printer" || name == "announce") && value.rfind("file:", 0) == 0)
        return expandTilde(value, 5);
    return value;
}

// The folder named by an XDG variable, or fallback under the home folder: the variable counts
// only when it holds an absolute path.
std::string baseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    return homeFolder() + "/" + fallback;
}

} // namespace

bool SettingsFile::read(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A missing file counts as an empty one: parsing empty text still records the path and
        // drops old entries, and it succeeds.
        if (errno == ENOENT || errno == ENOTDIR) return parse("", path, error);
        if (error) *error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

bool SettingsFile::parse(const std::string& text, const std::string& path, std::string* error) {
    file = path;
    entries.clear();
    // Some editors begin a UTF-8 file with a byte-order mark; it is not part of the first name.
    constexpr const char* byteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.rfind(byteOrderMark, 0) == 0 ? text.substr(3) : text);
    std::string line;
    // Reading stops at the first bad line, and the entries of the lines before it remain.
    for (int number = 1; std::getline(lines, line); ++number)
        if (!parseLine(line, number, error)) return false;
    return true;
}

bool SettingsFile::parseLine(const std::string& line, int number, std::string* error) {
    const auto fail = [&](const std::string& what) {
        if (error) *error = file + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') return true;
    // The first equals sign divides the line, so a value may contain more of them, as in printer =
    // pipe:lpr -o a=b.
    const size_t equals = content.find('=');
    if (equals == std::string::npos) return fail("expected name = value");
    const std::string name = trimmed(content.substr(0, equals));
    const std::string value = trimmed(content.substr(equals + 1));
    if (name.empty()) return fail("expected name = value");
    if (!isSettingName(name)) return fail("unknown setting " + name);
    if (value.empty()) return fail(name + ": no value");
    if (auto known = entries.find(name); known != entries.end())
        return fail(name + ": already set on line " + std::to_string(known->second.line));
    entries[name] = Entry{withPathsExpanded(name, value), number};
    return true;
}

// DOSHOST_DRIVE_C is looked up as drive_c. The result points into entries, so it must not be used
// after another parse.
const SettingsFile::Entry* SettingsFile::find(const std::string& variable) const {
    if (variable.rfind(variablePrefix, 0) != 0) return nullptr;
    std::string name = variable.substr(std::strlen(variablePrefix));
    for (char& c : name)
        c = char(std::tolower((unsigned char)c));
    auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
}

// The prefix is cut off unchecked: variable must be a name that find accepted.
std::string SettingsFile::where(const std::string& variable, const Entry& entry) const {
    std::string name = variable.substr(std::strlen(variablePrefix));
    for (char& c : name)
        c = char(std::tolower((unsigned char)c));
    return file + ":" + std::to_string(entry.line) + ": " + name;
}

bool isSettingName(const std::string& name) {
    return listed(name, pathSettings) || listed(name, otherSettings) || isDriveName(name);
}

std::string homeFolder() {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (home.empty()) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : "/";
    }
    // Trailing slashes go, so that callers can append "/" and withHomeAsTilde can compare; a lone
    // "/" stays.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

std::string configHome() {
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

std::string dataHome() {
    return baseFolder("XDG_DATA_HOME", ".local/share");
}

std::string stateHome() {
    return baseFolder("XDG_STATE_HOME", ".local/state");
}

std::string temporaryNamesPath(const std::string& program) {
    return stateHome() + "/" + program + "/temporary-names";
}

std::string settingsFilePath(const std::string& program) {
    return configHome() + "/" + program + "/" + program + ".conf";
}

std::string withHomeAsTilde(const std::string& path) {
    const std::string home = homeFolder();
    if (home == "/" || path.compare(0, home.size(), home) != 0) return path;
    if (path.size() == home.size()) return "~";
    // With /home/al as home, /home/alice also begins with it but lies elsewhere, so a slash must
    // follow.
    if (path[home.size()] != '/') return path;
    return "~" + path.substr(home.size());
}

HostSettings settingsOfProgram(const std::string& program, std::string* errors,
                               std::string* fileErrors) {
    SettingsFile file;
    std::string error;
    HostSettings settings;
    if (!file.read(settingsFilePath(program), &error)) {
        if (fileErrors) *fileErrors += error + "\n";
        // The environment is still read without the file, so its own errors are reported in the
        // same run.
        settings = HostSettings::fromEnvironment(errors);
    } else {
        settings = HostSettings::fromEnvironment(errors, &file, fileErrors);
    }
    settings.temporaryNames = temporaryNamesPath(program);
    if (isDesktopStart()) useDesktopPlaces(settings, program, file);
    return settings;
}

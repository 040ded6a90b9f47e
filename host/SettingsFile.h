#pragma once
// The settings file: the host settings a user keeps, in $XDG_CONFIG_HOME/<program>/<program>.conf
// (~/.config/... when that is unset). One "name = value" a line, the name being the environment
// variable's without DOSHOST_, in lower case (video, drive_c, soundlog); blank lines and lines
// whose first character after blanks is # are ignored; a value runs to the end of its line, so
// it may hold a #; a UTF-8 byte-order mark at the start of the file is skipped. A ~ at the start
// of a path (or of a drive's folder after its prefixes, or of a file: printer's path) is the
// home folder. The environment wins over the file; each value is checked by the same rules
// wherever it comes from (HostSettings::fromEnvironment).

#include "host/HostSettings.h"

#include <map>
#include <string>

class SettingsFile {
public:
    struct Entry {
        std::string value; // with ~ expanded
        int line = 0;
    };

    // Reads the file at path; a file that does not exist is an empty one. False on the first
    // line that cannot be read, described in error as "PATH:LINE: what is wrong".
    bool read(const std::string& path, std::string* error);
    // The same with the file's text given; path only names it in messages.
    bool parse(const std::string& text, const std::string& path, std::string* error);

    // The entry of the setting whose environment variable is named (DOSHOST_VIDEO finds the
    // line "video = ..."), or null.
    const Entry* find(const std::string& variable) const;
    // "PATH:LINE: name" of an entry, to begin a message about its value.
    std::string where(const std::string& variable, const Entry& entry) const;

private:
    bool parseLine(const std::string& line, int number, std::string* error);

    std::string file;
    std::map<std::string, Entry> entries; // by name as written in the file
};

// Whether name is a setting's name as the file writes it (video, drive_c).
bool isSettingName(const std::string& name);

// The host folders of the user: $HOME (the password database's when unset), and the XDG base
// folders, each variable's value when it is an absolute path, otherwise the home folder's
// default (.config, .local/share, .local/state).
std::string homeFolder();
std::string configHome();
std::string dataHome();
std::string stateHome();

// The program's settings file: configHome()/<program>/<program>.conf.
std::string settingsFilePath(const std::string& program);
// Where the program records the names of the temporary files it makes on the drives:
// stateHome()/<program>/temporary-names.
std::string temporaryNamesPath(const std::string& program);

// path with the home folder at its start shown as ~, as a person reads it in a window's title.
std::string withHomeAsTilde(const std::string& path);

// The host settings of a program: the environment's, each setting it leaves unset taken from the
// program's settings file, and at a desktop start the desktop's places for the printer and the
// screenshots that neither sets (host/DesktopStart.h). Problems with the environment go to errors,
// a line of the file that cannot be read or whose value is wrong to fileErrors; with either, the
// caller ends the program. Its temporary names are recorded at temporaryNamesPath(program).
HostSettings settingsOfProgram(const std::string& program, std::string* errors,
                               std::string* fileErrors);

#pragma once
// A start from the desktop's menu, which the menu entries ask for with --desktop. There the
// program starts in whatever folder the desktop chooses (often the home folder, sometimes /),
// which is nobody's choice for drive C, the printer's file or the screenshots, and its standard
// output and error are read by nobody. A desktop start therefore puts what the settings leave
// unset where a desktop user looks for it, and shows the words the program stops with in a
// message box too (host/stopMessage.h). The switch is the host's own, beside the programs' DOS
// switches, which never see it.

#include <string>

class Host;
class SettingsFile;
struct HostSettings;

// Whether the command line holds --desktop.
bool desktopStartAsked(int argc, const char* const* argv);
// Marks this run as a desktop start: called by main before the host is made.
void beginDesktopStart();
bool isDesktopStart();

// The program's own folder under the user's data folder: dataHome()/<program>
// (~/.local/share/kivoran when XDG_DATA_HOME is unset).
std::string desktopDataFolder(const std::string& program);
// The folder of drive C on a desktop start: desktopDataFolder(program)/drive_c.
std::string desktopDriveFolder(const std::string& program);
// The folder for screenshots on a desktop start: the user's pictures folder as xdg-user-dir
// names it (when that command is there and names a folder that exists other than the home
// folder, its answer when none is set), else ~/Pictures when it exists, else the program's data
// folder.
std::string desktopPicturesFolder(const std::string& program);

// Makes folder and the folders above it that are missing, each readable by the user alone
// (0700, as the XDG base folders ask); folders that exist are left as they are. False, with the
// cause in why, when one cannot be made.
bool makePrivateFolders(const std::string& folder, std::string* why);

// On a desktop start, the printer and the screenshot folder that neither the environment nor
// the settings file sets become the desktop's: the file desktopDataFolder(program)/PRN.TXT
// (its folder made when needed) and desktopPicturesFolder(program).
void useDesktopPlaces(HostSettings& settings, const std::string& program, const SettingsFile& file);

// Maps drive C of host to desktopDriveFolder(program), created when needed, unless the
// settings (environment or settings file) map C. A folder that cannot be created is said on
// standard error and stays drive C, a drive that is not ready: the program's own box tells the
// user when it is used, and nothing goes to another folder instead.
void useDesktopDriveC(Host& host, const std::string& program);

/*
 * Works out where a program started from the desktop keeps its files, and makes those folders. The
 * places functions build on each other: the drive C folder and the last choice for pictures both
 * lie under the program's data folder, and makePrivateFolders creates what is missing.
 * useDesktopPlaces edits the settings, so it has to run before a Host is built from them, while
 * useDesktopDriveC needs the finished Host. Neither looks at the desktop start flag, so the caller
 * decides whether they apply.
 */
#include "host/DesktopStart.h"

#include "host/Host.h"
#include "host/SettingsFile.h"
#include "host/stopMessage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool desktopStart = false;

bool isFolder(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The environment sets the variable, or the settings file does.
bool settingGiven(const char* variable, const SettingsFile& file) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset, and the file is then asked.
    return (value && *value) || file.find(variable) != nullptr;
}

// The first line xdg-user-dir prints for the folder name (PICTURES); empty when the command is
// not there or fails.
std::string xdgUserDir(const char* name) {
#ifdef __EMSCRIPTEN__
    (void)name;
    return "";
#else
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the command; it gets only the copy that adddup2
    // puts on its standard output.
    if (::pipe2(fds, O_CLOEXEC) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char command[] = "xdg-user-dir";
    std::string argument = name;
    char* argv[] = {command, argument.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, command, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string output;
    char buffer[512];
    // The read returns 0 only when no writer is left, which is why our own write end is closed
    // before this loop.
    for (ssize_t got; spawned == 0 && (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        output.append(buffer, size_t(got));
    }
    ::close(fds[0]);
    if (spawned != 0) return "";
    int status = 0;
    // Waiting also reaps the child, so no zombie stays behind; a signal only restarts the wait.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return "";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    return output.substr(0, output.find('\n'));
#endif
}

} // namespace

bool desktopStartAsked(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--desktop") == 0) return true;
    return false;
}

void beginDesktopStart() {
    desktopStart = true;
    showStopMessagesInBox(true);
}

bool isDesktopStart() {
    return desktopStart;
}

std::string desktopDataFolder(const std::string& program) {
    return dataHome() + "/" + program;
}

std::string desktopDriveFolder(const std::string& program) {
    return desktopDataFolder(program) + "/drive_c";
}

std::string desktopPicturesFolder(const std::string& program) {
    // xdg-user-dir answers with the home folder when no pictures folder is set.
    std::string named = xdgUserDir("PICTURES");
    // Trailing slashes would make the home folder look like another one in the comparison below; a
    // lone "/" is kept here and refused there by its length.
    while (named.size() > 1 && named.back() == '/')
        named.pop_back();
    if (named.size() > 1 && named[0] == '/' && named != homeFolder() && isFolder(named))
        return named;
    const std::string pictures = homeFolder() + "/Pictures";
    if (isFolder(pictures)) return pictures;
    return desktopDataFolder(program);
}

bool makePrivateFolders(const std::string& folder, std::string* why) {
    if (folder.empty() || isFolder(folder)) return true;
    const std::filesystem::path path(folder);
    // Parents come first: for /a/b/c with only /a there, the calls go up to /a, then make /a/b and
    // last /a/b/c.
    if (path.has_parent_path() && path.parent_path() != path &&
        !makePrivateFolders(path.parent_path().string(), why))
        return false;
    // EEXIST with a folder in place is success: another process may have made it since the check,
    // or the path ended in a slash and the parent call made it.
    if (::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && isFolder(folder))) return true;
    if (why) *why = std::strerror(errno);
    return false;
}

void useDesktopPlaces(HostSettings& settings, const std::string& program,
                      const SettingsFile& file) {
    const bool printerGiven = settingGiven("DOSHOST_PRINTER", file);
    const bool shotsGiven = settingGiven("DOSHOST_SHOTS", file);
    if (printerGiven && shotsGiven) return;
    const std::string data = desktopDataFolder(program);
    if (!printerGiven) settings.printer = "file:" + data + "/PRN.TXT";
    if (!shotsGiven) settings.shots = desktopPicturesFolder(program);
    // A folder that cannot be made is said now; the printer then answers "not ready" and a
    // screenshot says that it could not be written.
    std::string why;
    // With the printer given, the data folder is needed only if the screenshots fell back to it.
    if ((!printerGiven || settings.shots == data) && !makePrivateFolders(data, &why))
        std::fprintf(stderr, "%s: cannot create %s: %s\n", program.c_str(), data.c_str(),
                     why.c_str());
}

void useDesktopDriveC(Host& host, const std::string& program) {
    if (host.settings().drives.count('C')) return;
    const std::string folder = desktopDriveFolder(program);
    std::string why;
    if (!makePrivateFolders(folder, &why))
        std::fprintf(stderr, "%s: cannot create %s for drive C: %s\n", program.c_str(),
                     folder.c_str(), why.c_str());
    host.files.mapDrive('C', folder);
}

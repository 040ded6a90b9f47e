/*
 * Points drive C at a per-program folder in place of the working folder that the Host constructor
 * maps, unless the settings already map C.
 */
#include "host/DesktopStart.h"

#include "host/Host.h"
#include "host/SettingsFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string desktopDriveFolder(const std::string& program) {
    return dataHome() + "/" + program + "/drive_c";
}

void useDesktopDriveC(Host& host, const std::string& program) {
    if (host.settings().drives.count('C')) return;
    const std::string folder = desktopDriveFolder(program);
    std::error_code failed;
    // With an error_code, failure does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(folder, failed);
    if (failed)
        std::fprintf(stderr, "%s: cannot create %s for drive C: %s\n", program.c_str(),
                     folder.c_str(), failed.message().c_str());
    host.files.mapDrive('C', folder);
}

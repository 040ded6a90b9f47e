#pragma once
// A start from the desktop's menu. There the program starts in whatever folder the desktop
// chooses (often the home folder), which is nobody's choice for drive C: unless the settings map
// C, a desktop start puts it in a folder of the program's own.

#include <string>

class Host;

// The folder of drive C on a desktop start: dataHome()/<program>/drive_c
// (~/.local/share/kivoran/drive_c when XDG_DATA_HOME is unset).
std::string desktopDriveFolder(const std::string& program);

// Maps drive C of host to desktopDriveFolder(program), created when needed, unless the
// settings (environment or settings file) map C. A folder that cannot be created is said on
// standard error and stays drive C, a drive that is not ready: the program's own box tells the
// user when it is used, and nothing goes to another folder instead.
void useDesktopDriveC(Host& host, const std::string& program);

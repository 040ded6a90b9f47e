#pragma once
// The switches a program takes as a Linux command does, beside its own DOS switches, which never
// see them (a DOS switch starts with a slash, and an argument that is none is ignored): --help
// or -h, --version and --desktop (host/DesktopStart.h). --help and --version are answered before
// any check, so they work in any terminal.

#include <string>

enum class HostRequest { run, help, version };

// The first of --help, -h and --version on the command line, compared exactly (in small
// letters); run when there is none.
HostRequest hostRequest(int argc, const char* const* argv);

// What --help adds after the program's usage text: the host's switches, in the usage text's
// columns.
std::string hostSwitchesHelp();
// Where the manual page is: the last line of --help.
std::string manualPageLine(const std::string& program);
// What --version prints: the installed program's name and the version of its package, as in
// "quorvane 1.0.0".
std::string hostVersionText(const std::string& program);

/*
 * Scans a command line for the help and version switches and builds the texts that answer them.
 */
#include "host/hostSwitches.h"

#include <cstring>

HostRequest hostRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return HostRequest::help;
        // The first match wins: "--version --help" gives version, and an argument that matches
        // nothing, "--desktop" included, is passed over.
        if (std::strcmp(argv[i], "--version") == 0) return HostRequest::version;
    }
    return HostRequest::run;
}

std::string hostSwitchesHelp() {
    return "Linux switches:\n"
           "--help, -h  This Information\n"
           "--version   Print the version of the installed program\n"
           "--desktop   A start from the desktop's menu: messages are shown\n"
           "            in a box too; printouts and screenshots go to your\n"
           "            data and pictures folders unless settings name others\n"
           "--speech    Speak what the screen shows and what changes on it,\n"
           "            through the speech server screen readers use\n"
           "\n";
}

std::string manualPageLine(const std::string& program) {
    return "More in the manual page: man " + program + "\n";
}

std::string hostVersionText(const std::string& program) {
    // RELEASE_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    return program + " " RELEASE_VERSION "\n";
}

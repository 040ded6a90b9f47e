/*
 * Decides whether the program runs at all, and with which settings. startUp checks DOS and VGA,
 * settles the question folder and then applies the switches, returning as soon as one of these
 * steps yields an exit code. Nothing is printed on the way: the reason is left in exitMessageKind,
 * which printExitMessage turns into text at the end.
 */
#include "survey/startup.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "host/hostSwitches.h"
#include "host/stopMessage.h"
#include "survey/exitMessages.h"
#include "survey/programState.h"
#include "survey/questionFolder.h"
#include "toolkit/common/startupChecks.h"

#include <cstdio>
#include <cstring>

namespace {

bool anyArgumentIs(int argc, const char* const* argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (switchMatches(argv[i], name)) return true;
    return false;
}

// Returns the exit code when the argument ends the program.
std::optional<int> applySwitch(const char* argument) {
    if (switchMatches(argument, "/NOMOUSE")) {
        noMouse = 1;
    } else if (switchMatches(argument, "/NOSOUND")) {
        soundOn = 0;
    } else if (switchMatches(argument, "/V")) {
        forceVga = 1;
    } else if (switchMatches(argument, "/VER")) {
        exitMessageKind = exitVersion;
        return 0;
    } else if (switchMatches(argument, "/ZELVER")) {
        exitMessageKind = exitToolkitVersion;
        return 0;
    } else if (switchMatches(argument, "/?") || switchMatches(argument, "/H")) {
        exitMessageKind = exitUsage;
        return 0;
    }
    return std::nullopt;
}

} // namespace

std::string directoryOf(const std::string& path) {
    // The index runs from the last character down to 1, so a slash at index 0 is not seen: "/a/b"
    // gives "/a/", while "/quiz" comes back whole.
    for (size_t i = path.size(); i-- > 1;)
        if (path[i] == '/') return path.substr(0, i + 1);
    return path;
}

bool hostRequestAnswered(int argc, const char* const* argv) {
    switch (hostRequest(argc, argv)) {
    case HostRequest::help:
        exitMessageKind = exitHelp;
        return true;
    case HostRequest::version:
        exitMessageKind = exitHostVersion;
        return true;
    case HostRequest::run:
        break;
    }
    return false;
}

std::optional<int> startUp(int argc, const char* const* argv) {
    if (!dosVersionSufficient()) {
        exitMessageKind = exitOldDos;
        return 1;
    }
    // /V has to be looked up here because the switch pass that sets forceVga only runs further
    // down.
    if (!anyArgumentIs(argc, argv, "/V") && !vgaAvailable()) {
        exitMessageKind = exitNoVga;
        return 1;
    }
    programDirectory = questionFolder(directoryOf(Host::programDirectory()));
    // Switches act in the order given, up to the first that yields a code: "/NOSOUND /VER" still
    // clears soundOn, "/VER /NOSOUND" does not.
    for (int i = 1; i < argc; ++i)
        if (std::optional<int> code = applySwitch(argv[i])) return code;
    return std::nullopt;
}

void printExitMessage() {
    std::string text = exitMessageText(exitMessageKind);
    exitMessageKind = exitNoMessage;
    printExitText(text);
}

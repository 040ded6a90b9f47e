// The command line of the real program: the version and usage texts, switches after them never
// looked at, unknown switches ignored, and the DOS version and VGA checks with their exit codes.

#include "kivoranRun.h"

#include "tests/support/hostSwitchLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string versionOutput = "Kivoran\n"
                                  "Version 1.00     (Rev 7)\n"
                                  "Written by Halvard Quennet\n"
                                  "Copyright (C) 1993 Tarnwell Software. All rights reserved.\n"
                                  "\n";

const std::string usageOutput = "Kivoran v1.00\n"
                                "Written by Halvard Quennet\n"
                                "Copyright (C) 1993 Tarnwell Software. All rights reserved.\n"
                                "Syntax:\n"
                                "KIVORAN [/<switch>]\n"
                                "\n"
                                "Switch      What it does\n"
                                "/?,H        This Information\n"
                                "/NOMOUSE    Don't use the Mouse\n"
                                "/MOUSEFLIP  Reverse left & right mouse button\n"
                                "/V          Force VGA graphics\n"
                                "/VER        Print Program Version Information\n"
                                "\n"
                                "Each switch must include a '/' and multiple switches\n"
                                "must be separated by at least one space.\n"
                                "\n";

// --help, the Linux way of asking, adds the switches a Linux command takes and where the manual
// page is.
const std::string helpOutput =
    usageOutput + hostSwitchLines + "More in the manual page: man kivoran\n";
// --version names the installed program and the version of its package.
const std::string hostVersionOutput = "kivoran " RELEASE_VERSION "\n";

const std::string oldDosOutput = "This program requires DOS 3.3 or higher\n";
// The program's own text has no final line end; the host ends the line, as DOS did before its
// prompt.
const std::string noVgaOutput = "This program requires VGA graphics.  If you have VGA and\n"
                                "you get this message, use the /V command line switch.\n";

// Closes the about box, asks to exit and says yes: a run that starts normally ends with 0.
const std::vector<std::string> startAndExit = {"key Esc", "key Esc", "key y"};

struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> settings;
    std::string output;
    int exitCode;
};

const CommandLineCase cases[] = {
    {"Version", {"/VER"}, {}, versionOutput, 0},
    {"VersionLowerCase", {"/ver"}, {}, versionOutput, 0},
    {"Usage", {"/?"}, {}, usageOutput, 0},
    {"UsageByH", {"/h"}, {}, usageOutput, 0},
    {"VersionThenUsage", {"/ver", "/?"}, {}, versionOutput, 0},
    {"NoMouseThenUsage", {"/NOMOUSE", "/?"}, {}, usageOutput, 0},
    {"UsageThenBadSwitch", {"/?", "/VERX"}, {}, usageOutput, 0},
    {"Help", {"--help"}, {}, helpOutput, 0},
    {"HelpAfterTheVersionSwitch", {"/VER", "--help"}, {}, helpOutput, 0},
    {"HelpIsLowerCaseOnly", {"--HELP", "/VER"}, {}, versionOutput, 0},
    {"HelpShort", {"-h"}, {}, helpOutput, 0},
    {"HelpBeforeTheChecks", {"-h"}, {"DOSHOST_DOSVER=2.11", "DOSHOST_VIDEO=none"}, helpOutput, 0},
    {"HostVersion", {"/NOMOUSE", "--version", "/?"}, {}, hostVersionOutput, 0},
    {"HostVersionBeforeTheChecks", {"--version"}, {"DOSHOST_VIDEO=none"}, hostVersionOutput, 0},
    {"FirstHostRequestWins", {"--version", "--help"}, {}, hostVersionOutput, 0},
    // No display: a desktop start would show the text in a box too, and wait for it to close.
    {"DesktopSwitchLeavesTheDosSwitchesAlone",
     {"--desktop", "/VER"},
     {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="},
     versionOutput,
     0},
    {"UnknownSwitchIgnored", {"/X", "NOMOUSE"}, {}, "", 0},
    {"VersionBeforeTheChecks",
     {"/VER"},
     {"DOSHOST_DOSVER=2.11", "DOSHOST_VIDEO=none"},
     versionOutput,
     0},
    {"OldDos", {}, {"DOSHOST_DOSVER=3.20"}, oldDosOutput, 10},
    {"OldDosMinor", {}, {"DOSHOST_DOSVER=3.29"}, oldDosOutput, 10},
    {"DosThreeThirty", {}, {"DOSHOST_DOSVER=3.30"}, "", 0},
    {"DosThreeThirtyInTenths", {}, {"DOSHOST_DOSVER=3.3"}, "", 0},
    {"DosThreeTwoInTenths", {}, {"DOSHOST_DOSVER=3.2"}, oldDosOutput, 10},
    {"OldDosBeforeVga", {"/V"}, {"DOSHOST_DOSVER=2.10", "DOSHOST_VIDEO=none"}, oldDosOutput, 10},
    {"NoVga", {}, {"DOSHOST_VIDEO=none"}, noVgaOutput, 9},
    {"ForcedVgaSkipsTheTest", {"/v"}, {"DOSHOST_VIDEO=none"}, "", 0},
    // Forced past the test where no window can open: the host says why on standard error and
    // the program ends with its own code for missing graphics.
    {"ForcedVgaWithoutADisplay",
     {"/V"},
     {"DOSHOST_VIDEO=window",
      "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="},
     "",
     9},
    {"NoVgaMouseSwitches", {"/NOMOUSE", "/MOUSEFLIP"}, {"DOSHOST_VIDEO=none"}, noVgaOutput, 9},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, PrintsExactlyAndEndsWithItsCode) {
    const CommandLineCase& c = GetParam();
    KivoranRun run(std::string("CommandLine-") + c.name);
    RunResult result = run.run(startAndExit, c.args, "", c.settings);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(Switches, CommandLineTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

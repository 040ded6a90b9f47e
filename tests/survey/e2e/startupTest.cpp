// The survey program's start-up as the user meets it: switches, checks, exit codes and the
// exit-time text, byte for byte.

#include "tests/support/hostSwitchLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// exitCode stays -1 when no process could be started or the program did not exit normally, a value
// no case expects, so such a run can't pass for an exit with 0 or 1.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Single quotes keep the shell from reading the words: an unquoted /? is a file pattern, and
// spaces in a path would split it. The text must hold no single quote itself, since that would end
// the quoting.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// Runs the program with the given host settings (NAME=value) and arguments; standard error is
// left alone. Neither the host settings this process was started with nor the developer's
// settings file reach it: it has the case's settings alone.
ProgramRun runProgram(const std::vector<std::string>& settings,
                      const std::vector<std::string>& args) {
    std::string command = "env";
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DOSHOST_", 8) == 0)
            command += " -u " + quoted(std::string(*e, std::strchr(*e, '=')));
    command += " " + quoted("XDG_CONFIG_HOME=" TEST_OUTPUT_DIR "/no-settings");
    for (const std::string& setting : settings)
        command += " " + quoted(setting);
    command += " " + quoted(QUORVANE_PATH);
    for (const std::string& arg : args)
        command += " " + quoted(arg);
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string versionText = "Quorvane\n"
                                "Version 3.00 (Rev 4)\n"
                                "Written by Idris Vanterpool\n"
                                "Copyright (C) 1993 Idris Vanterpool. All rights reserved.\n"
                                "\n";

// Must stay defined above helpText, which is built from it: objects at namespace scope in one file
// are initialised in the order of their definitions.
const std::string usageText = "Quorvane v3.00\n"
                              "Written by Idris Vanterpool\n"
                              "Copyright (C) 1993 Idris Vanterpool. All rights reserved.\n"
                              "Syntax:\n"
                              "QUORVANE [/<switch>]\n"
                              "\n"
                              "Switch      What it does\n"
                              "/?,H        This Information\n"
                              "/V          Force VGA graphics\n"
                              "/NOMOUSE    Don't use the Mouse\n"
                              "/NOSOUND    Suppress program sounds\n"
                              "/VER        Show Program Version Information\n"
                              "\n"
                              "Each switch must include a '/' and multiple switches\n"
                              "must be separated by at least one space.\n"
                              "\n";

// --help, the Linux way of asking, adds the switches a Linux command takes, the places the
// question file is looked for (the test's program lies in build/, beside it, so the data folder
// is build/../share/quorvane/) and where the manual page is; it is answered before any check,
// so it works where no window can open.
const std::string programFolder = std::filesystem::path(QUORVANE_PATH).parent_path().string();
const std::string helpText =
    usageText + hostSwitchLines +
    "The statements are read from the first of these files that exists:\n" + "  " + programFolder +
    "/QUORVANE.DAT\n" + "  " + std::filesystem::path(programFolder).parent_path().string() +
    "/share/quorvane/QUORVANE.DAT\n" + "\n" + "More in the manual page: man quorvane\n";
const std::string hostVersionText = "quorvane " RELEASE_VERSION "\n";

const std::string toolkitVersionText =
    "ZEL VGA Library Version 1.45 (Rev 2)\n"
    "Written by Oskar Zelphane\n"
    "Copyright (C) 1991-1993 Oskar Zelphane. All rights reserved.\n"
    "\n";

const std::string oldDosText = "This program requires DOS 3.3 or higher\n";

// The program's own text has no final line end; the host ends the line, as DOS did before its
// prompt.
const std::string noVgaText = "This program requires VGA graphics.  If you have VGA and\n"
                              "you get this message, use the /V command line switch.\n";

// name becomes part of the test's name, so it must be unique and free of spaces and punctuation.
// output points at one of the texts above, which last as long as the process, so many cases can
// share one string.
struct StartupCase {
    const char* name;
    std::vector<std::string> settings;
    std::vector<std::string> args;
    int exitCode;
    const std::string* output;
};

class StartupTest : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupTest, ExitsWithTheCodeAndTextAskedFor) {
    const StartupCase& c = GetParam();
    ProgramRun run = runProgram(c.settings, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.output, *c.output);
}

const std::string headless = "DOSHOST_VIDEO=headless";
const std::string noDisplay = "DOSHOST_VIDEO=none";

INSTANTIATE_TEST_SUITE_P(
    Switches, StartupTest,
    testing::Values(
        StartupCase{"Version", {headless}, {"/VER"}, 0, &versionText},
        StartupCase{"VersionLowerCase", {headless}, {"/ver"}, 0, &versionText},
        StartupCase{"VersionMixedCase", {headless}, {"/vEr"}, 0, &versionText},
        StartupCase{"LongerWordIsIgnored", {headless}, {"/VERSION", "/?"}, 0, &usageText},
        StartupCase{"LongerWordDoesNotForceVga", {noDisplay}, {"/VERSION", "/?"}, 1, &noVgaText},
        StartupCase{"UsageQuestionMark", {headless}, {"/?"}, 0, &usageText},
        StartupCase{"UsageH", {headless}, {"/h"}, 0, &usageText},
        StartupCase{"Help", {headless}, {"--help"}, 0, &helpText},
        StartupCase{"HelpWithoutDisplay", {noDisplay}, {"/VER", "--help"}, 0, &helpText},
        StartupCase{"HelpOnOldDos", {headless, "DOSHOST_DOSVER=2.11"}, {"--help"}, 0, &helpText},
        StartupCase{"HelpIsLowerCaseOnly", {headless}, {"--HELP", "/VER"}, 0, &versionText},
        StartupCase{"HelpShort", {noDisplay}, {"-h"}, 0, &helpText},
        StartupCase{"HostVersion", {noDisplay}, {"/NOSOUND", "--version"}, 0, &hostVersionText},
        StartupCase{"HostVersionOnOldDos",
                    {headless, "DOSHOST_DOSVER=2.11"},
                    {"--version", "/?"},
                    0,
                    &hostVersionText},
        // No display: a desktop start would show the text in a box too, and wait for it to close.
        StartupCase{"DesktopSwitchLeavesTheDosSwitchesAlone",
                    {headless, "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="},
                    {"--desktop", "/VER"},
                    0,
                    &versionText},
        StartupCase{"ToolkitVersion", {headless}, {"/ZELVER"}, 0, &toolkitVersionText},
        StartupCase{"SoundSwitchThenUsage", {headless}, {"/NOSOUND", "/?"}, 0, &usageText},
        StartupCase{"UsageThenSoundSwitch", {headless}, {"/?", "/NOSOUND"}, 0, &usageText},
        StartupCase{"FirstEndingSwitchWins", {headless}, {"/VER", "/?"}, 0, &versionText},
        StartupCase{"SwitchesRunTogetherAreIgnored",
                    {headless},
                    {"/NOMOUSE/NOSOUND", "/VER"},
                    0,
                    &versionText},
        StartupCase{"OldDos", {headless, "DOSHOST_DOSVER=3.20"}, {"/VER"}, 1, &oldDosText},
        StartupCase{
            "OldestDosThatRuns", {headless, "DOSHOST_DOSVER=3.30"}, {"/VER"}, 0, &versionText},
        StartupCase{
            "OldestDosInTenths", {headless, "DOSHOST_DOSVER=3.3"}, {"/VER"}, 0, &versionText},
        StartupCase{
            "OldDosBeforeVga", {noDisplay, "DOSHOST_DOSVER=2.11"}, {"/VER"}, 1, &oldDosText},
        StartupCase{"NoVgaBeforeSwitches", {noDisplay}, {"/VER"}, 1, &noVgaText},
        StartupCase{"NoVgaWithUsage", {noDisplay}, {"/?"}, 1, &noVgaText},
        StartupCase{"ForcedVga", {noDisplay}, {"/V", "/VER"}, 0, &versionText},
        StartupCase{"ForcedVgaAfterTheSwitch", {noDisplay}, {"/VER", "/v"}, 0, &versionText}),
    [](const testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

} // namespace

// Where drive C is, and so where AUTOEXEC.BAT is written: the current folder from a terminal, a
// folder of the program's own from the desktop's menu (--desktop), and the settings file's or
// the environment's drive C over both. Settings that cannot be used are badSettingsTest's.
// Started from the menu with no PROMPT in the environment, the program starts from the prompt
// that drive C's AUTOEXEC.BAT gives DOS.

#include "kivoranRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Closes the about box, types a prompt, saves it, and leaves.
const std::vector<std::string> typeAndSave = {"key Esc", "type abc", "key Alt+S",
                                              "key y",   "key Esc",  "key y"};
const std::string savedFile = "REM   ********* Kivoran *********\r\nPROMPT abc\r\n";

struct DriveCase {
    const char* name;
    std::vector<std::string> args;
    std::string settingsFile;          // empty: none; @ stands for the run's folder
    std::vector<std::string> settings; // NAME=value, @ for the run's folder
    std::string savedIn;               // the folder AUTOEXEC.BAT lands in, under the run's
};

const DriveCase driveCases[] = {
    {"Terminal", {}, "", {}, "cwd"},
    {"Desktop", {"--desktop"}, "", {}, "data/kivoran/drive_c"},
    {"DesktopWithTheFilesDriveC", {"--desktop"}, "drive_c = @/dos\n", {}, "dos"},
    {"TerminalWithTheFilesDriveCUnderHome",
     {},
     "# where DOS lives\ndrive_c = ~/dos\n",
     {},
     "home/dos"},
    {"TheEnvironmentOverTheFile",
     {"--desktop"},
     "drive_c = @/dos\n",
     {"DOSHOST_DRIVE_C=@/env"},
     "env"},
    // Some editors begin a UTF-8 file with a byte-order mark.
    {"AFileThatBeginsWithAByteOrderMark",
     {},
     "\xEF\xBB\xBF"
     "drive_c = @/dos\n",
     {},
     "dos"},
};

std::string filled(std::string text, const fs::path& folder) {
    for (size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 1, folder.string());
    return text;
}

class DriveCRunTest : public testing::TestWithParam<DriveCase> {};

TEST_P(DriveCRunTest, AutoexecGoesToTheFolderOfDriveC) {
    const DriveCase& c = GetParam();
    KivoranRun run(std::string("DriveC-") + c.name);
    for (const char* sub : {"cwd", "dos", "env", "home/dos"})
        fs::create_directories(run.folder / sub);
    if (!c.settingsFile.empty()) {
        fs::create_directories(run.folder / "config/kivoran");
        std::ofstream(run.folder / "config/kivoran/kivoran.conf")
            << filled(c.settingsFile, run.folder);
    }
    std::vector<std::string> env =
        headlessRunSettings(run.folder, typeAndSave, KivoranRun::fixedTime);
    env.insert(env.end(),
               {"HOME=" + (run.folder / "home").string(),
                "XDG_DATA_HOME=" + (run.folder / "data").string(), "DOSHOST_DRIVE_C=", "COMSPEC="});
    for (const std::string& s : c.settings)
        env.push_back(filled(s, run.folder));
    std::vector<std::string> argv = {"/usr/bin/env", "-C",     (run.folder / "cwd").string(),
                                     "-u",           "PROMPT", KIVORAN_PATH};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    RunResult result = runToEnd(argv, env, run.folder);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    for (const char* folder : {"cwd", "data/kivoran/drive_c", "dos", "home/dos", "env"}) {
        const fs::path file = run.folder / folder / "AUTOEXEC.BAT";
        if (folder == c.savedIn)
            EXPECT_EQ(readWholeFile(file), savedFile) << folder;
        else
            EXPECT_FALSE(fs::exists(file)) << folder;
    }
    // The desktop's own folder is made only when it is drive C.
    EXPECT_EQ(fs::exists(run.folder / "data/kivoran"),
              c.savedIn == std::string("data/kivoran/drive_c"));
}

INSTANTIATE_TEST_SUITE_P(Starts, DriveCRunTest, testing::ValuesIn(driveCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FirstPromptCase {
    const char* name;
    std::vector<std::string> args;
    const char* environmentPrompt; // null: no PROMPT
    std::string autoexec;          // AUTOEXEC.BAT in drive C, whichever folder that is
    std::string shown;             // the PROMPT of the native run that shows the same
};

const std::string colouredAutoexec = "@ECHO OFF\r\nPROMPT $P$G\r\nREM PROMPT $N$G\r\n"
                                     "SET PROMPT=$E[44;33mTime $T$_$P$G\r\nPATH C:\\DOS\r\n";

const FirstPromptCase firstPromptCases[] = {
    {"DesktopTakesAutoexecs", {"--desktop"}, nullptr, colouredAutoexec, "$E[44;33mTime $T$_$P$G"},
    {"DesktopEnvironmentWins", {"--desktop"}, "$N$G", colouredAutoexec, "$N$G"},
    {"DesktopWithoutAutoexec", {"--desktop"}, nullptr, "", ""},
    {"TerminalKeepsTheEnvironments", {}, nullptr, colouredAutoexec, ""},
};

class FirstPromptTest : public testing::TestWithParam<FirstPromptCase> {};

TEST_P(FirstPromptTest, IsTheOneDosWouldHave) {
    const FirstPromptCase& c = GetParam();
    const std::vector<std::string> script = {"key Esc", "move 639 479", "shot main.png"};
    KivoranRun run(std::string("FirstPrompt-") + c.name);
    const fs::path driveC = run.folder / (c.args.empty() ? "cwd" : "data/kivoran/drive_c");
    fs::create_directories(driveC);
    fs::create_directories(run.folder / "cwd");
    if (!c.autoexec.empty()) std::ofstream(driveC / "AUTOEXEC.BAT") << c.autoexec;
    std::vector<std::string> env = headlessRunSettings(run.folder, script, KivoranRun::fixedTime);
    env.insert(env.end(),
               {"XDG_DATA_HOME=" + (run.folder / "data").string(), "DOSHOST_DRIVE_C=", "COMSPEC="});
    std::vector<std::string> argv = {"/usr/bin/env", "-C", (run.folder / "cwd").string()};
    if (c.environmentPrompt)
        env.push_back(std::string("PROMPT=") + c.environmentPrompt);
    else
        argv.insert(argv.end(), {"-u", "PROMPT"});
    argv.push_back(KIVORAN_PATH);
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    RunResult result = runToEnd(argv, env, run.folder);
    ASSERT_EQ(result.exitCode, 3) << result.errors;

    KivoranRun reference(std::string("FirstPrompt-") + c.name + "-Reference");
    ASSERT_EQ(reference.run(script, {}, c.shown).exitCode, 3);
    const Shot shown = run.shot("main.png"), wanted = reference.shot("main.png");
    ASSERT_TRUE(shown.valid() && wanted.valid());
    EXPECT_TRUE(shown.index == wanted.index) << "the screens differ: " << run.folder;
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstPromptTest, testing::ValuesIn(firstPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

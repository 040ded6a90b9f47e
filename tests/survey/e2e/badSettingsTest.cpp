// Settings that cannot be used stop the survey as they stop the prompt builder: before anything
// shows, naming the variable (or the settings file's line) and what is wrong, with exit code 2,
// and nothing is written: no tone log, no printout, no screenshot.

#include "surveyRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Takes a screenshot of the about box and leaves.
const std::vector<std::string> shotAndQuit = {"shot about.png", "key Esc", "key Alt+X"};

struct BadSetting {
    const char* name;
    std::string setting;      // NAME=value; @ stands for the run's folder
    std::string settingsFile; // the text of quorvane.conf, empty for none
    std::string error;        // the whole of standard error, @ for the run's folder and
                              // # for the settings file's path
};

const BadSetting badSettings[] = {
    {"MissingImage", "DOSHOST_DRIVE_C=image:@/missing.img", "",
     "DOSHOST_DRIVE_C: the disk image @/missing.img cannot be read: No such file or directory"},
    {"ScaleWithAComment", "DOSHOST_SCALE=3 # three", "",
     "DOSHOST_SCALE: expected a whole factor from 1 to 16"},
    {"PrinterFileWithNoPath", "DOSHOST_PRINTER=file:", "",
     "DOSHOST_PRINTER: file: needs the path of the file to print to"},
    {"SoundLogInNoFolder", "DOSHOST_SOUNDLOG=@/no/tones.txt", "",
     "DOSHOST_SOUNDLOG: cannot write @/no/tones.txt: no folder @/no"},
    {"Video", "DOSHOST_VIDEO=tv", "", "DOSHOST_VIDEO: unknown value tv"},
    {"AMisspeltName", "DOSHOST_SOUNDLGO=@/tones.txt", "", "DOSHOST_SOUNDLGO: unknown setting"},
    {"AnnouncementsNotToAFile", "DOSHOST_ANNOUNCE=@/said.txt", "",
     "DOSHOST_ANNOUNCE: expected file:PATH"},
    {"AnnouncementsInNoFolder", "DOSHOST_ANNOUNCE=file:@/no/said.txt", "",
     "DOSHOST_ANNOUNCE: cannot write @/no/said.txt: no folder @/no"},
    {"Speech", "DOSHOST_SPEECH=loud", "", "DOSHOST_SPEECH: unknown value loud"},
    {"AnUnknownPrefixInTheFile", "DOSHOST_DRIVE_C=", "drive_c = nonsense:~/dos\n",
     "#:1: drive_c: unknown prefix nonsense: (expected ro:, full:N: or image:)"},
    {"AScaleWithLettersInTheFile", "DOSHOST_SCALE=", "\xEF\xBB\xBFmouse = absent\nscale = 2x\n",
     "#:2: scale: expected a whole factor from 1 to 16"},
};

std::string filled(std::string text, char mark, const std::string& with) {
    for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += with.size())
        text.replace(at, 1, with);
    return text;
}

class BadSettingTest : public testing::TestWithParam<BadSetting> {};

TEST_P(BadSettingTest, StopsBeforeItStartsAndWritesNothing) {
    const BadSetting& c = GetParam();
    SurveyRun run(std::string("BadSetting-") + c.name);
    const fs::path file = run.folder / "config/quorvane/quorvane.conf";
    if (!c.settingsFile.empty()) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << c.settingsFile;
    }
    const std::set<std::string> runsOwn = {"script.txt", "stderr.txt"};
    const auto before = folderState(run.folder, runsOwn);
    RunResult result = run.run(shotAndQuit, {}, {filled(c.setting, '@', run.folder.string())});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errors,
              filled(filled(c.error, '@', run.folder.string()), '#', file.string()) + "\n");
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(stateDifferences(before, folderState(run.folder, runsOwn)), "");
}

INSTANTIATE_TEST_SUITE_P(Settings, BadSettingTest, testing::ValuesIn(badSettings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

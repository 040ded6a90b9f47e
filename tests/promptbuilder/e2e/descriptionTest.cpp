// The prompt builder as a screen reader reads it: every screen the browser's pixel-identity
// scripts reach (the program information, the main window with a prompt and its colours, the
// questions before leaving and before a long line is saved, help, the warranty page), the save's
// boxes and the critical-error box, each described beside its screenshot and equal to its
// reviewed table; the announcements of a scripted save, equal to their reviewed log; and the
// same spoken through a speech server, or, with none to reach, one line that says so while the
// program runs on.

#include "kivoranRun.h"

#include "tests/support/fakeSpeechServer.h"
#include "tests/support/screenDescriptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path reviewed = fs::path(TEST_SOURCE_DIR) / "tests/promptbuilder/e2e/descriptions";
const std::string pointerAside = "move 639 479";

std::string swatch(int i) {
    return "click " + std::to_string(screen::swatchX(i)) + " " + std::to_string(screen::swatchY(i));
}

// An AUTOEXEC.BAT with a prompt of its own, for the box that asks whether to replace it.
const std::string oldAutoexec = "@ECHO OFF\r\nPROMPT $P$G\r\n";

struct ScreensCase {
    const char* name;
    std::vector<std::string> script;
    std::string prompt = "";
    std::vector<std::string> settings = {};
    bool oldPrompt = false; // drive C holds oldAutoexec
};

const std::vector<ScreensCase> screensCases = {
    {"Colours",
     {"shot about.png", "key Esc", "type Today: ", "key Alt+D", "key Alt+P", swatch(1), swatch(14),
      "type >", pointerAside, "shot colours.png", "key Alt+X", "shot abandon.png", "key y"}},
    {"LongLineWarning",
     {"key Esc", "type " + std::string(115, 'x'), "key Alt+F", "key Alt+S", "shot warning.png",
      "key Enter", "shot asked.png", "key Alt+N", "key Esc", "key Alt+X", "key y"}},
    {"HelpAndAbout",
     {"key Esc", "key F1", "shot help.png", "key Esc", "key Alt+A", "key Alt+W",
      "shot warranty.png", "key Esc", "key Esc", "key y"}},
    {"EnvironmentPrompt",
     {"key Esc", pointerAside, "shot prompt.png", "key Alt+X", "key y"},
     "$E[1;33;44mTime $T$_$P$G"},
    {"ReplaceAndAnsiNotice",
     {"key Esc", "type Hi ", swatch(4), "key Alt+S", "key y", "shot ansi.png", "key Enter",
      "shot replace.png", "key Enter", "shot saved.png", "key Alt+X", "key y"},
     "",
     {},
     true},
    {"PrinterOff",
     {"key Esc", "key F1", "key p", "shot error.png", "type c", "key Esc", "key Esc", "key y"},
     "",
     {"DOSHOST_PRINTER=none"}},
};

class ScreensTest : public testing::TestWithParam<ScreensCase> {};

TEST_P(ScreensTest, EachScreenReadsAsReviewed) {
    const ScreensCase& c = GetParam();
    KivoranRun run(std::string("Described-") + c.name);
    if (c.oldPrompt) std::ofstream(run.driveC / "AUTOEXEC.BAT", std::ios::binary) << oldAutoexec;
    std::vector<std::string> settings = c.settings;
    settings.push_back(announceSetting(run.folder));
    const RunResult result = run.run(c.script, {}, c.prompt, settings);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    for (const std::string& shot : shotsOf(c.script))
        EXPECT_TRUE(readsAsReviewed(run.folder / (shot + ".txt"),
                                    reviewed / (std::string(c.name) + "-" + shot + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensTest, testing::ValuesIn(screensCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A prompt typed with a code and a colour, saved over an old one (Yes to the save, Yes to
// replacing it, the ANSI.SYS notice), the cursor moved back over the text, then leaving.
const std::vector<std::string> saveScript = {
    "key Esc",   "type Hi ", "key Alt+D", swatch(4), "key Alt+S", "key y",      "key Enter",
    "key Enter", "key Home", "key Right", "key Del", "key Alt+X", "shot q.png", "key y"};

// Describing the screens changes nothing the program does: the same run without the log saves
// the same file and leaves the same screen.
TEST(AnnouncedSave, ASavedPromptSaysWhatWasReviewedAndSavesAsWithoutTheLog) {
    KivoranRun plain("Announced-SaveWithoutLog"), run("Announced-Save");
    for (KivoranRun* r : {&plain, &run})
        std::ofstream(r->driveC / "AUTOEXEC.BAT", std::ios::binary) << oldAutoexec;
    EXPECT_EQ(plain.run(saveScript).exitCode, 0);
    const RunResult result = run.run(saveScript, {}, "", {announceSetting(run.folder)});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(readsAsReviewed(run.folder / "said.txt", reviewed / "save-said.txt"));
    EXPECT_NE(run.driveFile("AUTOEXEC.BAT").find("PROMPT $E[40;34mHi $D"), std::string::npos);
    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"), plain.driveFile("AUTOEXEC.BAT"));
    EXPECT_TRUE(plain.shot("q.png").sameAs(run.shot("q.png"), 0, 0, 639, 479));
}

// The speech server hears what the log writes, each update as one message, and is asked to stop
// what it says whenever the focus or the screen changes.
TEST(Speech, TheSpeechServerHearsTheAnnouncements) {
    FakeSpeechServer server;
    ASSERT_TRUE(server.listening());
    KivoranRun run("Spoken-Save");
    std::ofstream(run.driveC / "AUTOEXEC.BAT", std::ios::binary) << oldAutoexec;
    const RunResult result =
        run.run(saveScript, {"--speech"}, "",
                {announceSetting(run.folder), "SPEECHD_ADDRESS=" + server.address()});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    const std::vector<std::string> said = server.said();
    std::string spoken;
    for (const std::string& s : said)
        if (s != "(cancel)") spoken += s + "\n";
    // Every announcement of the log is in what was spoken, in the same order.
    std::ifstream log(run.folder / "said.txt");
    size_t at = 0;
    for (std::string line; std::getline(log, line);) {
        const std::string text = line.substr(line.find(": ") + 2);
        const size_t found = spoken.find(text, at);
        ASSERT_NE(found, std::string::npos) << "not spoken after " << at << ": " << text;
        at = found + text.size();
    }
    EXPECT_GT(std::count(said.begin(), said.end(), "(cancel)"), 3);
}

TEST(Speech, WithNoSpeechServerOneLineSaysSoAndTheProgramRunsOn) {
    KivoranRun run("Speech-NoServer");
    const RunResult result = run.run(
        {"key Esc", "type abc", "key Alt+S", "key y", "key Alt+X", "key y"}, {"--speech"}, "",
        {"SPEECHD_ADDRESS=unix_socket:" + (run.folder / "none.sock").string(),
         "SPEECHD_CMD=" + (run.folder / "no-speech-server").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_EQ(result.errors.rfind("Kivoran: speech: no speech server answers", 0), 0)
        << result.errors;
    EXPECT_NE(result.errors.find("; running on without speech\n"), std::string::npos);
    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"), "REM   ********* Kivoran *********\r\nPROMPT abc\r\n");
}

} // namespace

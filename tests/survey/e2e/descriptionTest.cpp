// The survey as a screen reader reads it: every screen the browser's pixel-identity scripts
// reach (the about box, Survey Options, a question, the End of Survey dialog, the results' pages,
// scales and charts), with the menus, the help window, a message box and the critical-error box,
// each described beside its screenshot and equal to its reviewed table; and the announcements of
// a survey taken from the about box to its results and printed, equal to their reviewed log.

#include "surveyRun.h"

#include "tests/support/screenDescriptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path reviewed = fs::path(TEST_SOURCE_DIR) / "tests/survey/e2e/descriptions";
const std::string pointerAside = "move 639 479";

// Twenty answers, as the pixel-identity scripts give them.
std::vector<std::string> twentyAnswers() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 20; ++i)
        keys.push_back("key " + std::to_string(1 + (i * 7) % 5));
    return keys;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct ScreensCase {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> settings = {};
};

const std::vector<ScreensCase> screensCases = {
    {"AboutBox",
     {pointerAside, "shot about.png", "key Alt+W", "shot warranty.png", "key Esc", "key Esc",
      "key Alt+X"}},
    // A question answered and gone back to: the answer given is the checked one.
    {"Question",
     {pointerAside, "key Esc", "shot options.png", "key Enter", "key 1", "key 2",
      "shot question.png", "key Left", "shot answered.png", "key Alt+X", "shot abandon.png",
      "key Alt+Y"}},
    {"ResultsChart",
     joined({{pointerAside, "key Esc", "key Enter"},
             twentyAnswers(),
             {"shot end.png", "key Enter", "shot intro.png", "key Enter", "shot scale.png",
              "key Enter", "key Enter", "key Enter", "key Enter", "shot quadrants.png", "key Enter",
              "shot positions.png", "key Enter", "shot chart.png", "key Enter", "shot quadrant.png",
              "key Esc", "key Alt+X"}})},
    {"WithoutMouse",
     {"key Esc", "key Enter", "shot question.png", "key Alt+X", "key Alt+Y"},
     {"DOSHOST_MOUSE=absent"}},
    {"MenusAndHelp",
     {pointerAside, "key Esc", "key Esc", "shot empty.png", "key Alt+S", "shot menu.png",
      "key Right", "shot options-menu.png", "key Esc", "key Esc", "key F1", "shot help.png",
      "key Esc", "key Alt+X"}},
    {"PrinterOff",
     {pointerAside, "key Alt+W", "key Alt+P", "shot error.png", "key Alt+C", "shot message.png",
      "key Esc", "key Esc", "key Esc", "key Alt+X"},
     {"DOSHOST_PRINTER=none"}},
};

class ScreensTest : public testing::TestWithParam<ScreensCase> {};

TEST_P(ScreensTest, EachScreenReadsAsReviewed) {
    const ScreensCase& c = GetParam();
    SurveyRun run(std::string("Described-") + c.name);
    std::vector<std::string> settings = c.settings;
    settings.push_back(announceSetting(run.folder));
    const RunResult result = run.run(c.script, {}, settings);
    EXPECT_EQ(result.errors, "") << "exit code " << result.exitCode;
    for (const std::string& shot : shotsOf(c.script))
        EXPECT_TRUE(readsAsReviewed(run.folder / (shot + ".txt"),
                                    reviewed / (std::string(c.name) + "-" + shot + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensTest, testing::ValuesIn(screensCases),
                         [](const auto& info) { return std::string(info.param.name); });

// About box, Survey Options, twenty answers, the End of Survey
// dialog, the first results page and the economic scale, then Esc and Print the results: what a
// screen reader user hears, in order, to the End of Survey dialog back after printing, and the
// survey left. The report reads an event before each line, so the script waits while it prints.
TEST(AnnouncedSurvey, TakenToItsResultsAndPrintedSaysWhatWasReviewed) {
    SurveyRun run("Announced-Survey");
    const std::vector<std::string> script =
        joined({{"key Esc", "key Enter"},
                twentyAnswers(),
                {"key Enter", "key Enter", "key Esc", "key Alt+P", "wait 1000", "key Alt+E",
                 "key Alt+X"}});
    const RunResult result = run.run(script, {}, {announceSetting(run.folder)});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(readsAsReviewed(run.folder / "said.txt", reviewed / "survey-said.txt"));
    // What was printed is the report, whole: describing the screens changed nothing of it.
    EXPECT_NE(readWholeFile(run.folder / "printer.txt").find("Here's where your economic"),
              std::string::npos);
}

} // namespace

namespace {

// Speech asked for where no speech server answers: one line on standard error says so, and the
// survey runs on as without it, its announcements still in the log.
TEST(Speech, WithNoSpeechServerOneLineSaysSoAndTheSurveyRunsOn) {
    SurveyRun run("Speech-NoServer");
    const RunResult result =
        run.run({"key Esc", "key Enter", "key 1", "key Alt+X", "key Alt+Y"}, {"--speech"},
                {announceSetting(run.folder),
                 "SPEECHD_ADDRESS=unix_socket:" + (run.folder / "none.sock").string(),
                 "SPEECHD_CMD=" + (run.folder / "no-speech-server").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_EQ(result.errors.rfind("Quorvane: speech: no speech server answers", 0), 0)
        << result.errors;
    EXPECT_NE(readWholeFile(run.folder / "said.txt").find("context: Question 2 of 20"),
              std::string::npos);
}

} // namespace

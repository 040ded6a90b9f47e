// The main window of the real program driven by scripts: the prompt of the environment, typing,
// the code buttons by key and by click, the colours, saving into AUTOEXEC.BAT on drive C, the
// exit questions, and the mouse switches.

#include "kivoranRun.h"
#include "tests/support/promptTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace screen;

constexpr int saveX1 = 436, saveY1 = 400, saveX2 = 510, saveY2 = 424;

std::string at(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

// A disabled button is hatched in the dark frame colour over its face.
bool saveEnabled(const Shot& shot) {
    return shot.count(10, saveX1 + 2, saveY1 + 2, saveX2 - 2, saveY2 - 2) == 0;
}

// A latched swatch is drawn sunken: its top-left edge in the dark frame colour.
bool swatchDown(const Shot& shot, int i) {
    return shot.at(swatchX(i) - 20, swatchY(i) - 8) == 10;
}

std::vector<int> swatchesDown(const Shot& shot) {
    std::vector<int> down;
    for (int i = 0; i < 16; ++i)
        if (swatchDown(shot, i)) down.push_back(i);
    return down;
}

bool showsBox(const Shot& shot, const std::string& message) {
    return showsText(shot, message, 1, 16, 239, 189, 399, 240);
}

TEST(MainWindowRunTest, ThePromptOfTheEnvironmentStartsWithItsColours) {
    KivoranRun run("PromptOfTheEnvironment");
    RunResult result =
        run.run({"key Esc", "shot start.png", "key Esc", "key y"}, {}, "$e[44;33m$p$g");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot shot = run.shot("start.png");
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(swatchesDown(shot), (std::vector<int>{3, 12})); // yellow text, blue background
    EXPECT_EQ(shot.at(previewX, previewY), 4);
    EXPECT_TRUE(showsText(shot, "C:\\DOS>", 6, 8, 2, 2, 636, 204));
    // The input pane: a highlighted P and a greater-than sign.
    EXPECT_TRUE(showsText(shot, "P", 1, 14, 100, 225, 140, 260));
    EXPECT_TRUE(showsText(shot, ">", 0, 14, 100, 225, 140, 260));
    EXPECT_FALSE(saveEnabled(shot));
}

TEST(MainWindowRunTest, ATwoLinePromptInColourForTheReadme) {
    KivoranRun run("ReadmePicture");
    RunResult result = run.run({"key Esc", "type Today: ", "key Alt+D", "key Alt+N", "key Alt+P",
                                "type >", "shot window.png", "key Esc", "key y"},
                               {}, "$e[44;37m");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot shot = run.shot("window.png");
    EXPECT_TRUE(showsText(shot, "Today: Tue 03-15-1994", 11, 8, 2, 2, 636, 204));
    EXPECT_TRUE(showsText(shot, "C:\\DOS>", 11, 8, 2, 12, 636, 204));
    std::filesystem::copy_file(run.folder / "window.png", testOutputFolder() / "kivoran-window.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST(MainWindowRunTest, BuildsAPromptWithKeysAndClicksAndSavesIt) {
    KivoranRun run("BuildAndSave");
    const std::vector<std::string> script = {
        "key Esc",                                  // the about box
        "type Hi ",                                 // typed text
        "key Alt+T",                                // the Time button by key
        "click " + at(codeButtonX, codeButtonY(1)), // the Date button by mouse
        "shot typed.png",
        "key Alt+F",
        "shot black.png",                        // white text becomes black
        "click " + at(swatchX(1), swatchY(1)),   // red text
        "click " + at(swatchX(15), swatchY(15)), // light grey background
        "key Alt+G",
        "shot colours.png", // grey background becomes black
        "key Alt+S",
        "key Enter", // save: Yes
        "key Enter", // the ANSI.SYS notice
        "shot saved.png",
        "key Alt+X",
        "key y",
    };
    RunResult result = run.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    const Shot typed = run.shot("typed.png");
    // The time is that of the last redraw, on a clock that runs on from the fixed start.
    EXPECT_TRUE(showsText(typed, "Hi 10:2", 11, 8, 2, 2, 636, 204));
    EXPECT_TRUE(showsText(typed, "Tue 03-15-1994", 11, 8, 2, 2, 636, 204));
    EXPECT_TRUE(saveEnabled(typed));
    EXPECT_EQ(swatchesDown(run.shot("black.png")), (std::vector<int>{0, 8}));
    const Shot colours = run.shot("colours.png");
    EXPECT_EQ(swatchesDown(colours), (std::vector<int>{1, 8}));
    EXPECT_EQ(colours.at(previewX, previewY), 0);
    EXPECT_FALSE(saveEnabled(run.shot("saved.png")));

    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"),
              "REM   ********* Kivoran *********\r\nPROMPT $E[40;31mHi $T$D\r\n");
}

// DOS expands "%" in a batch file: the saved command doubles each one, and the replace box shows
// the old command as DOS would use it. The environment's PROMPT has single signs.
TEST(MainWindowRunTest, PercentSignsGoIntoAutoexecAsDOSNeedsThem) {
    KivoranRun first("PercentSaved");
    RunResult result = first.run(
        {"key Esc", "key End", "key Alt+S", "key Enter", "key Esc", "key y"}, {}, "50% off $P$G");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::string saved = "REM   ********* Kivoran *********\r\nPROMPT 50%% off $P$G\r\n";
    ASSERT_EQ(first.driveFile("AUTOEXEC.BAT"), saved);

    KivoranRun second("PercentAskedAbout");
    std::ofstream(second.driveC / "AUTOEXEC.BAT", std::ios::binary) << saved;
    result = second.run({"key Esc", "type x", "key Alt+S", "key Enter", "shot replace.png", "key n",
                         "key Esc", "key y"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot replace = second.shot("replace.png");
    EXPECT_TRUE(showsText(replace, "Replace this Prompt?", 1, 16, 119, 209, 519, 269));
    EXPECT_TRUE(showsText(replace, "50% off C:\\DOS>", 11, 8, 2, 275, 636, 479));
    EXPECT_EQ(second.driveFile("AUTOEXEC.BAT"), saved);
}

// DOS runs only 127 bytes of a batch line: a longer PROMPT command is written only after a Yes.
TEST(MainWindowRunTest, APromptLineLongerThanDOSReadsIsAskedAbout) {
    KivoranRun run("LongPromptLine");
    const std::string typed(115, 'x');
    const std::vector<std::string> script = {
        "key Esc",
        "type " + typed,
        "key Alt+F", // black text: a colour sequence in front
        "key Alt+S",
        "key Enter",
        "shot asked.png",
        "key n", // not written: back to the window, still modified
        "shot declined.png",
        "key Alt+S",
        "key Enter",
        "key y",
        "key Enter", // the ANSI.SYS notice
        "shot saved.png",
        "key Esc",
        "key y",
    };
    RunResult result = run.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot asked = run.shot("asked.png");
    EXPECT_TRUE(
        showsText(asked, "The new PROMPT line is 131 bytes long, but", 0, 16, 139, 164, 499, 332));
    EXPECT_TRUE(saveEnabled(run.shot("declined.png")));
    EXPECT_FALSE(saveEnabled(run.shot("saved.png")));
    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"),
              "REM   ********* Kivoran *********\r\nPROMPT $E[40;30m" + typed + "\r\n");
}

// A PROMPT command of 255 bytes or more stops the batch file in other DOS shells and runs whole
// in none: the save writes nothing and says why. Colours and 120 "%", each written doubled, make
// 256 bytes.
TEST(MainWindowRunTest, APromptLineThatStopsTheBatchFileIsNotWritten) {
    KivoranRun run("PromptLineTooLong");
    const std::string old = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\n";
    std::ofstream(run.driveC / "AUTOEXEC.BAT", std::ios::binary) << old;
    RunResult result = run.run({"move 639 479", "key Esc", "key End", "key Alt+S", "key Enter",
                                "shot told.png", "key Enter", "shot after.png", "key Esc", "key y"},
                               {}, "$E[32m" + std::string(120, '%'));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot told = run.shot("told.png");
    EXPECT_TRUE(
        showsText(told, "The prompt was not saved: no DOS runs a", 0, 16, 139, 164, 499, 314));
    EXPECT_TRUE(
        showsText(told, "line of 255 bytes or more; some stop there.", 0, 16, 139, 164, 499, 314));
    EXPECT_TRUE(saveEnabled(run.shot("after.png"))) << "the prompt is still to be saved";
    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.driveC),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(MainWindowRunTest, AnArrowKeyIsAChangeThatExitAsksAbout) {
    KivoranRun run("ArrowThenExit");
    const std::vector<std::string> script = {
        "key Esc",          "shot start.png", "key Right", "shot arrow.png",
        "key Alt+X",        "shot asked.png", "key n", // not abandoned: the save is offered
        "shot warning.png", "key n",                   // not saved: back to the window
        "shot running.png", "key Esc",        "key y", // abandoned now
    };
    RunResult result = run.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_FALSE(saveEnabled(run.shot("start.png")));
    EXPECT_TRUE(saveEnabled(run.shot("arrow.png")));
    EXPECT_TRUE(showsBox(run.shot("asked.png"), "Abandon Changes"));
    EXPECT_TRUE(showsText(run.shot("warning.png"), "Warning", 1, 16, 139, 164, 499, 200));
    const Shot running = run.shot("running.png");
    EXPECT_TRUE(saveEnabled(running));
    EXPECT_FALSE(showsBox(running, "Abandon Changes"));
    EXPECT_FALSE(std::filesystem::exists(run.driveC / "AUTOEXEC.BAT"));
}

TEST(MainWindowRunTest, AltSWithSaveDisabledChangesNothing) {
    KivoranRun run("SaveDisabled");
    RunResult result = run.run({"key Esc", "shot before.png", "key Alt+S", "shot after.png",
                                "key Esc", "shot asked.png", "key y"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot before = run.shot("before.png"), after = run.shot("after.png");
    // Everything but the input pane, where the cursor blinks.
    EXPECT_TRUE(before.sameAs(after, 0, 0, 639, 224));
    EXPECT_TRUE(before.sameAs(after, 0, 376, 639, 479));
    EXPECT_TRUE(showsBox(run.shot("asked.png"), "Exit Program?"));
    EXPECT_FALSE(std::filesystem::exists(run.driveC / "AUTOEXEC.BAT"));
}

std::string tonesOf(const KivoranRun& run) {
    std::ifstream in(run.folder / "tones.txt");
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

struct SoundCase {
    const char* name;
    std::vector<std::string> args;
    bool sounds;
};

class SoundSwitchTest : public ::testing::TestWithParam<SoundCase> {};

// The overflow beep of the preview, the tones of the exit question and the sweep of the save
// warning: all of them, or with the switch none.
TEST_P(SoundSwitchTest, NoSoundSilencesBeepsTonesAndSweeps) {
    const SoundCase& c = GetParam();
    KivoranRun run(std::string("Sound-") + c.name);
    std::vector<std::string> script = {"key Esc"};
    for (int i = 0; i < 14; ++i) // C:\DOS fourteen times: past the end of the preview's line
        script.push_back("key Alt+P");
    script.insert(script.end(), {"key Esc", "key n", "key n", "key Esc", "key y"});
    RunResult result = run.run(script, c.args);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::string tones = tonesOf(run);
    if (!c.sounds) {
        EXPECT_EQ(tones, "");
        return;
    }
    for (const char* tone : {" 660 15\n", " 880 15\n", " 440 20\n", " 880 20\n", " 660 110\n"})
        EXPECT_NE(tones.find(tone), std::string::npos) << tone;
}

const SoundCase soundCases[] = {
    {"Sounds", {}, true},
    {"NoSound", {"/NOSOUND"}, false},
    {"NoSoundLowerCase", {"/nosound"}, false},
};

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchTest, ::testing::ValuesIn(soundCases),
                         [](const auto& info) { return std::string(info.param.name); });

int beepsIn(const std::string& tones) {
    int n = 0;
    for (size_t at = tones.find(" 660 110\n"); at != std::string::npos;
         at = tones.find(" 660 110\n", at + 1))
        ++n;
    return n;
}

struct EnvironmentPromptCase {
    const char* name;
    std::string prompt;
    bool told;             // the hint bar says the prompt was cut
    int beeps;             // at start-up
    std::string saved;     // the PROMPT command's argument after a save
    bool longLine = false; // the saved line is longer than DOS reads, so the save asks first
};

class EnvironmentPromptTest : public ::testing::TestWithParam<EnvironmentPromptCase> {};

// The environment's prompt saved back unchanged in what DOS shows. One longer than the panes
// hold starts at once with what fits, beeps once and says on the hint bar that a save shortens
// it; the save then writes what the input pane holds.
TEST_P(EnvironmentPromptTest, StartsWithWhatFitsSaysSoAndSavesIt) {
    const EnvironmentPromptCase& c = GetParam();
    KivoranRun run(std::string("EnvironmentPrompt-") + c.name);
    std::ofstream(run.driveC / "CONFIG.SYS") << "DEVICE=C:\\DOS\\ANSI.SYS\r\n";
    std::vector<std::string> steps = {"key Esc", "shot start.png", "key End", "key Alt+S",
                                      "key Enter"};
    if (c.longLine) steps.push_back("key y");
    steps.insert(steps.end(), {"key Esc", "key y"});
    RunResult result = run.run(steps, {}, c.prompt);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot shot = run.shot("start.png");
    const bool told = showsText(shot,
                                "The PROMPT is longer than Kivoran holds: saving keeps only "
                                "the part shown",
                                4, 16, 3, 440, 636, 470);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(showsText(shot, "Kivoran 1.00", 4, 16, 3, 440, 636, 470), !c.told);
    EXPECT_EQ(beepsIn(tonesOf(run)), c.beeps);
    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"),
              "REM   ********* Kivoran *********\r\nPROMPT " + c.saved + "\r\n");
}

const EnvironmentPromptCase environmentPromptCases[] = {
    {"Fits", words(100), false, 0, words(100)},
    {"AllItHolds", words(119), false, 0, words(119)},
    {"OneTooMany", words(122), true, 1, words(120)},
    {"LongestEnvironmentPrompt", words(299), true, 1, words(120)},
    {"EachCodeIsOneCharacter", repeated("$G ", 80), true, 1, repeated("$G ", 60), true},
    // 30 lines: the preview shows 19 of them, both panes hold all and the save has them.
    {"PreviewLinesCut", repeated("x$_", 30), false, 0, repeated("x$_", 30)},
    // A colour number as long as its digits; the m after it is text.
    {"OneDigitColourNumber", "$E[5mm$G", false, 0, "m$G"},
    {"OneDigitSecondColourNumber", "$E[44;3mmX$G", false, 0, "$E[44;37mmX$G"},
    {"RawEscape", "\x1b[44m$P", false, 0, "$E[44;37m$P"},
};

INSTANTIATE_TEST_SUITE_P(Prompts, EnvironmentPromptTest,
                         ::testing::ValuesIn(environmentPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MouseCase {
    const char* name;
    std::vector<std::string> args;
    const char* button; // the one that presses the Time button
    bool inserts;
};

class MouseSwitchTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseSwitchTest, TheSelectButtonIsTheOneTheSwitchesSay) {
    const MouseCase& c = GetParam();
    KivoranRun run(std::string("Mouse-") + c.name);
    RunResult result = run.run(
        {"key Esc", std::string("click ") + c.button + " " + at(codeButtonX, codeButtonY(0)),
         "shot clicked.png", "key Esc", "key y", "key y"},
        c.args);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot shot = run.shot("clicked.png");
    EXPECT_EQ(saveEnabled(shot), c.inserts);
    EXPECT_EQ(showsText(shot, "10:2", 11, 8, 2, 2, 636, 204), c.inserts);
}

const MouseCase mouseCases[] = {
    {"LeftSelects", {}, "left", true},
    {"RightDoesNothing", {}, "right", false},
    {"FlippedRightSelects", {"/mouseflip"}, "right", true},
    {"FlippedLeftDoesNothing", {"/MOUSEFLIP"}, "left", false},
    {"NoMouseIgnoresClicks", {"/NOMOUSE"}, "left", false},
};

INSTANTIATE_TEST_SUITE_P(Switches, MouseSwitchTest, ::testing::ValuesIn(mouseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

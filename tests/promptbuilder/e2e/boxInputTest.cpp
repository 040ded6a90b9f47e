// The boxes of the real program and the mouse: a click of the cancel button that the main window
// left unread, one made while the critical-error box was up, the hints of the "Replace this
// Prompt?" box, which lies over the hint bar, and the pointer when the mouse is not used.

#include "kivoranRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct CancelCase {
    const char* name;
    std::vector<std::string> args;
    const char* cancelButton; // the mouse button that is not the select button
};

const CancelCase cancelCases[] = {
    {"RightButton", {}, "right"},
    {"MirroredLeftButton", {"/MOUSEFLIP"}, "left"},
};

std::string cancelCaseName(const testing::TestParamInfo<CancelCase>& info) {
    return info.param.name;
}

class StaleCancelRunTest : public testing::TestWithParam<CancelCase> {};

// The main window does not use the cancel button; a click of it there must not answer the save
// warning that Save opens afterwards.
TEST_P(StaleCancelRunTest, ACancelClickInTheMainWindowLeavesTheSaveWarningUp) {
    const CancelCase& c = GetParam();
    KivoranRun run(std::string("StaleCancelBeforeSave-") + c.name);
    RunResult result =
        run.run({"key Esc", "type abc", std::string("click ") + c.cancelButton + " 300 300",
                 "key Alt+S", "shot warning.png", "key y", "key Esc", "key y"},
                c.args);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(showsText(run.shot("warning.png"), "Warning", 1, 16, 139, 164, 499, 200));
    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"), "REM   ********* Kivoran *********\r\nPROMPT abc\r\n");
}

// The critical-error box reads only the select button: a cancel click made while it is up must
// not close the help box that printing returns to.
TEST_P(StaleCancelRunTest, ACancelClickInTheCriticalErrorBoxLeavesTheHelpBoxUp) {
    const CancelCase& c = GetParam();
    KivoranRun run(std::string("CancelInCriticalErrorBox-") + c.name);
    RunResult result =
        run.run({"key Esc", "key F1", "key p", std::string("click ") + c.cancelButton + " 300 240",
                 "type c", "shot after.png", "key Esc", "key Esc", "key y"},
                c.args, "", {"DOSHOST_PRINTER=none"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(showsText(run.shot("after.png"), "Kivoran Help", 1, 16, 80, 81, 559, 101));
}

INSTANTIATE_TEST_SUITE_P(Buttons, StaleCancelRunTest, testing::ValuesIn(cancelCases),
                         cancelCaseName);

struct ReplaceHintCase {
    const char* name;
    int x; // the middle of the button, which spans rows 237 to 262
    const char* hint;
};

const ReplaceHintCase replaceHintCases[] = {
    {"All", 176, "Replace all remaing prompts"},
    {"Cancel", 271, "Don't change any more prompts"},
    {"Yes", 366, "Replace this prompt"},
    {"No", 461, "Do NOT replace this prompt"},
};

class ReplaceHintRunTest : public testing::TestWithParam<ReplaceHintCase> {};

// The old prompt's pane covers the hint bar: while a button of the box is held its hint shows in
// the box, and the pane stays as it was, then and after.
TEST_P(ReplaceHintRunTest, TheHintOfAHeldButtonShowsInTheBoxAndLeavesThePaneAlone) {
    const ReplaceHintCase& c = GetParam();
    KivoranRun run(std::string("ReplaceHint-") + c.name);
    std::ofstream(run.driveC / "AUTOEXEC.BAT", std::ios::binary) << "PROMPT $P$G\r\n";
    const std::string x = std::to_string(c.x);
    // Off the button again before the release, so that the box still waits.
    RunResult result =
        run.run({"key Esc", "type x", "key Alt+S", "key y", "move " + x + " 100", "shot before.png",
                 "press " + x + " 249", "shot held.png", "move " + x + " 100",
                 "release " + x + " 100", "shot after.png", "key n", "key Esc", "key y"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot before = run.shot("before.png"), held = run.shot("held.png");
    ASSERT_TRUE(showsText(before, "Replace this Prompt?", 1, 16, 121, 211, 517, 238));
    EXPECT_TRUE(showsText(held, c.hint, 4, 16, 121, 211, 517, 238));
    EXPECT_TRUE(held.sameAs(before, 2, 275, 636, 479)) << "the old prompt's pane was drawn over";
    EXPECT_TRUE(run.shot("after.png").sameAs(before, 119, 209, 519, 479));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReplaceHintRunTest, testing::ValuesIn(replaceHintCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PointerCase {
    const char* name;
    std::vector<std::string> args;
    bool shown;
};

class PointerRunTest : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerRunTest, ThePointerShowsOnlyWhenTheMouseIsUsed) {
    const PointerCase& c = GetParam();
    KivoranRun run(std::string("Pointer-") + c.name);
    RunResult result =
        run.run({"key Esc", "move 300 330", "shot pointer.png", "key Esc", "key y"}, c.args);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // A blank part of the input pane, where the pointer's arrow starts.
    const Shot shot = run.shot("pointer.png");
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(!shot.all(11, 300, 330, 320, 355), c.shown);
}

const PointerCase pointerCases[] = {
    {"Mouse", {}, true},
    {"NoMouse", {"/NOMOUSE"}, false},
    {"NoMouseLowerCase", {"/nomouse"}, false},
};

INSTANTIATE_TEST_SUITE_P(Switches, PointerRunTest, testing::ValuesIn(pointerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

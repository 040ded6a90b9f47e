// The preview and input panes of the real program: what each shows of the prompt, the lines the
// preview has room for, and the beeps for what does not fit.

#include "kivoranRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The panes' rectangles, and the top of the preview's line i (pitch 10 inside a 2-pixel frame).
constexpr int previewX1 = 2, previewY1 = 2, previewX2 = 636, previewY2 = 204;
constexpr int inputX1 = 100, inputY1 = 225, inputX2 = 527, inputY2 = 375;
constexpr int previewLineTop(int i) {
    return previewY1 + 2 + 10 * i;
}
constexpr uint8_t previewText = 11, inputText = 0; // white on black; black on grey

// The beeps of the run: the tone of a refused key or an overflowing line.
int beepsOf(const KivoranRun& run) {
    std::ifstream in(run.folder / "tones.txt");
    int beeps = 0;
    for (std::string line; std::getline(in, line);)
        beeps += line.size() > 8 && line.compare(line.size() - 8, 8, " 660 110") == 0;
    return beeps;
}

TEST(PanesRunTest, AnInfinitySignIsACharacterInBothPanes) {
    KivoranRun run("InfinitySign");
    // The environment's prompt holds byte 236 (code page 437's infinity sign); one more is typed.
    RunResult result =
        run.run({"key Esc", "type \u221Ec", "shot panes.png", "key Esc", "key y"}, {},
                "a\xEC"
                "b$G");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot shot = run.shot("panes.png");
    EXPECT_TRUE(showsText(shot,
                          "a\xEC"
                          "b>\xEC"
                          "c",
                          previewText, 8, previewX1, previewY1, previewX2, previewY2));
    EXPECT_TRUE(showsText(shot,
                          "a\xEC"
                          "b>\xEC"
                          "c",
                          inputText, 14, inputX1, inputY1, inputX2, inputY2));
    EXPECT_EQ(shot.count(1, previewX1 + 2, previewY1 + 2, previewX2 - 2, previewY2 - 2), 0)
        << "nothing in the preview is highlighted";
}

// The lines of a prompt "L00$_L01$_..." of count lines.
std::string numberedLines(int count) {
    std::string prompt;
    for (int i = 0; i < count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "%sL%02d", i ? "$_" : "", i);
        prompt += line;
    }
    return prompt;
}

// The preview shows nineteen lines of a longer prompt and holds the others, so that an edit
// anywhere changes it as it changes the input pane's text: each line it shows is DOS's.
TEST(PanesRunTest, ThePreviewHoldsTheLinesBelowItsLastInStepWithTheInputPane) {
    KivoranRun run("PreviewLines");
    std::vector<std::string> script = {"key Esc"};
    for (int i = 0; i < 24; ++i)
        script.push_back("key Alt+N");
    script.insert(script.end(), {"type abc", "shot below.png"});
    // Six of the breaks taken out in front of the letters bring them up to the last line shown.
    script.insert(script.end(), 3, "key Left");
    script.insert(script.end(), 6, "key Backspace");
    script.insert(script.end(), {"shot lifted.png", "key Esc", "key y"});
    RunResult result = run.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot below = run.shot("below.png");
    EXPECT_FALSE(
        showsText(below, "abc", previewText, 8, previewX1, previewY1, previewX2, previewY2))
        << "DOS shows the letters on the 25th line, below the preview";
    EXPECT_TRUE(showsText(below, "abc", inputText, 14, inputX1, inputY1, inputX2, inputY2));
    EXPECT_TRUE(showsText(run.shot("lifted.png"), "abc", previewText, 8, previewX1,
                          previewLineTop(18), previewX2, previewLineTop(19)));
    EXPECT_EQ(beepsOf(run), 0) << "no break was refused";
}

TEST(PanesRunTest, EditsOfAStartPromptLongerThanThePreviewLandWhereTheInputPaneHasThem) {
    KivoranRun run("PreviewLongStartPrompt");
    // Twenty lines: the preview shows L00 to L18. Z goes behind L19; then the break in front of
    // L19 goes, and L19Z joins line 18.
    std::vector<std::string> script = {"key Esc", "key End", "type Z", "shot typed.png"};
    script.insert(script.end(), 4, "key Left");
    script.insert(script.end(), {"key Backspace", "shot joined.png", "key Esc", "key y"});
    RunResult result = run.run(script, {}, numberedLines(20));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot typed = run.shot("typed.png");
    EXPECT_TRUE(showsText(typed, "L18", previewText, 8, previewX1, previewLineTop(18), previewX2,
                          previewLineTop(19)));
    EXPECT_FALSE(showsText(typed, "Z", previewText, 8, previewX1, previewY1, previewX2, previewY2));
    const Shot joined = run.shot("joined.png");
    EXPECT_TRUE(showsText(joined, "L18L19Z", previewText, 8, previewX1, previewLineTop(18),
                          previewX2, previewLineTop(19)));
    EXPECT_TRUE(showsText(joined, "L17", previewText, 8, previewX1, previewLineTop(17), previewX2,
                          previewLineTop(18)));
    EXPECT_EQ(beepsOf(run), 0);
}

// The replace box shows an old prompt of more lines than its pane has room for as DOS shows its
// first twenty, the rest cut off, and without a beep.
TEST(PanesRunTest, TheReplaceBoxShowsTheFirstLinesOfALongOldPromptWithoutABeep) {
    KivoranRun run("ReplaceLongOldPrompt");
    const std::string old = "PROMPT " + numberedLines(30) + "\r\n";
    std::ofstream(run.driveC / "AUTOEXEC.BAT", std::ios::binary) << old;
    RunResult result = run.run(
        {"key Esc", "type x", "key Alt+S", "key y", "shot box.png", "key n", "key Esc", "key y"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // The box's pane lies at (2, 275)-(636, 479), its line i 10 pixels below line i - 1.
    constexpr int boxPaneY1 = 275;
    auto lineTop = [](int i) { return boxPaneY1 + 2 + 10 * i; };
    const Shot box = run.shot("box.png");
    EXPECT_TRUE(
        showsText(box, "L00", previewText, 8, previewX1, lineTop(0), previewX2, lineTop(1)));
    EXPECT_TRUE(
        showsText(box, "L19", previewText, 8, previewX1, lineTop(19), previewX2, lineTop(20)));
    EXPECT_FALSE(showsText(box, "L20", previewText, 8, previewX1, boxPaneY1, previewX2, 479));
    EXPECT_EQ(beepsOf(run), 0);
    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"), old) << "No keeps the old prompt";
}

TEST(PanesRunTest, ACharacterNeitherPaneHasRoomForBeepsOnce) {
    // 120 characters fill both panes. A preview line beeps while a word at its end reaches the
    // last column, so the runs with and without one character more are compared.
    std::vector<std::string> fill = {"key Esc"};
    for (int i = 0; i < 24; ++i)
        fill.push_back("type abcd ");
    std::vector<int> beeps;
    for (bool onePastFull : {false, true}) {
        KivoranRun run(onePastFull ? "BothPanesFullAndOneMore" : "BothPanesFull");
        std::vector<std::string> script = fill;
        if (onePastFull) script.push_back("type x");
        script.insert(script.end(), {"shot full.png", "key Esc", "key y"});
        RunResult result = run.run(script);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_FALSE(showsText(run.shot("full.png"), "x", previewText, 8, previewX1, previewY1,
                               previewX2, previewY2));
        beeps.push_back(beepsOf(run));
    }
    EXPECT_EQ(beeps[1] - beeps[0], 1);
}

} // namespace

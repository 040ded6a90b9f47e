// The preview and input panes of the real program: what each shows of the prompt, the lines the
// preview has room for, and the beeps for what does not fit.

#include "kivoranRun.h"

#include <gtest/gtest.h>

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

TEST(PanesRunTest, ThePreviewHoldsTheLinesItShowsAndBeepsForEachBreakItRefuses) {
    KivoranRun run("PreviewLines");
    std::vector<std::string> script = {"key Esc"};
    for (int i = 0; i < 24; ++i)
        script.push_back("key Alt+N");
    script.insert(script.end(), {"type abc", "shot lines.png", "key Esc", "key y"});
    RunResult result = run.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot shot = run.shot("lines.png");
    // Nineteen lines show: eighteen breaks go in, the other six are refused with a beep each, and
    // the letters follow on the last line shown.
    EXPECT_TRUE(showsText(shot, "abc", previewText, 8, previewX1, previewLineTop(18), previewX2,
                          previewLineTop(19)));
    EXPECT_TRUE(showsText(shot, "abc", inputText, 14, inputX1, inputY1, inputX2, inputY2));
    EXPECT_EQ(beepsOf(run), 6);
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

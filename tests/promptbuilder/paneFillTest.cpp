// Start-up's prompt in the main window's two panes: each takes the start of the prompt it has
// room for, with the cursor at its end, silently, however long the prompt is.
#include "promptbuilder/screens/paneFill.h"
#include "promptbuilder/model/promptModel.h"
#include "promptbuilder/model/promptRender.h"
#include "promptbuilder/screens/InputPane.h"
#include "promptbuilder/screens/PreviewPane.h"

#include "tests/promptkit/promptkitFixture.h"
#include "tests/support/promptTexts.h"

#include <memory>
#include <string>

namespace {

struct FillCase {
    const char* name;
    bool preview; // the main window's preview pane, else its input pane
    std::string keys;
    size_t takes;
};

class PaneFillTest : public PromptkitTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PaneFillTest, TakesWhatFitsWithTheCursorAtItsEndAndNoBeep) {
    const FillCase& c = GetParam();
    std::unique_ptr<EditPane> pane;
    if (c.preview)
        pane = std::make_unique<PreviewPane>(2, 2, 636, 204, 0, 15, 10, 11, 1, 0, 8,
                                             PreviewPane::linesFor(120), 120, highlightMarker, 1);
    else
        pane = std::make_unique<InputPane>(100, 225, 527, 375, 11, 15, 10, 0, 1, 11, 14, 10, 120,
                                           highlightMarker, 1);
    ASSERT_EQ(fillPane(*pane, c.keys), c.takes);
    char text[121] = {};
    EXPECT_EQ(pane->getText(text), int(c.takes));
    EXPECT_EQ(std::string(text), c.keys.substr(0, c.takes));
    EXPECT_EQ(pane->getCursorOffset(), int(c.takes));
    EXPECT_TRUE(tones().empty());
    // The pane was drawn: its first character cell is inked.
    if (c.takes > 0) {
        const uint8_t* page = Host::get().video.page(0);
        int inked = 0;
        for (int x = pane->x1 + 4; x < pane->x1 + 12; ++x)
            for (int y = pane->y1 + 2; y < pane->y1 + 16; ++y)
                inked += page[y * 640 + x] != pane->paneColour;
        EXPECT_GT(inked, 0);
        EXPECT_EQ(page[(pane->y2 - 3) * 640 + pane->x2 - 3], pane->paneColour);
    }
}

// All the lines the preview shows (19 of the 8-pixel font at its pitch of 10 pixels).
const std::string previewFull = repeated("a\r", 18) + "a";

INSTANTIATE_TEST_SUITE_P(
    Prompts, PaneFillTest,
    ::testing::Values(
        FillCase{"Empty", false, "", 0}, FillCase{"ShortPromptWhole", false, words(100), 100},
        FillCase{"AllItHolds", false, words(120), 120},
        FillCase{"OneTooMany", false, words(121), 120},
        FillCase{"LongestPromptCut", false, words(299), 120},
        FillCase{"EveryCodeTakesOneByte", false, repeated("\x16\x18>", 100), 120},
        FillCase{"PreviewLongPromptCut", true, words(299), 120},
        FillCase{"PreviewEveryLine", true, previewFull, previewFull.size()},
        // The preview holds the lines below those it shows, so that it holds the input pane's
        // whole text: a prompt of every byte a line break too.
        FillCase{"PreviewHoldsALineBelowItsLast", true, previewFull + "\r", previewFull.size() + 1},
        FillCase{"PreviewHoldsTheTextBelowItsLast", true, previewFull + "\rbc",
                 previewFull.size() + 3},
        FillCase{"PreviewHoldsABreakForEachByte", true, "x" + repeated("\r", 119), 120}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeysCase {
    const char* name;
    std::string promptText;
    std::string input, preview;
};

class PaneKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(PaneKeysTest, AreWhatTypingLeavesEachPane) {
    const KeysCase& c = GetParam();
    EXPECT_EQ(paneKeys(c.promptText.c_str(), false), c.input);
    EXPECT_EQ(paneKeys(c.promptText.c_str(), true), c.preview);
}

INSTANTIATE_TEST_SUITE_P(Prompts, PaneKeysTest,
                         ::testing::Values(KeysCase{"Missing", "", "", ""},
                                           KeysCase{"NewLineIsABreakInThePreview",
                                                    "a\x1b"
                                                    "b",
                                                    "a\x1b"
                                                    "b",
                                                    "a\rb"},
                                           KeysCase{"CodesAndCharactersStay", "\x16\x1d$<=>|\xe1",
                                                    "\x16\x1d$<=>|\xe1", "\x16\x1d$<=>|\xe1"},
                                           KeysCase{"ControlBytesAreRefused",
                                                    "a\tb\x07\x15"
                                                    "c",
                                                    "abc", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaneKeys, NoPromptGivesNoKeys) {
    EXPECT_EQ(paneKeys(nullptr, true), "");
}

} // namespace

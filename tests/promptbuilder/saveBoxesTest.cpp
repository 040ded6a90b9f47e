// The save's boxes and panes on the headless screen: the answers each key and mouse button
// gives, the sounds, the screen put back, and a whole save driven through the real boxes.
#include "promptbuilder/screens/saveBoxes.h"
#include "promptbuilder/model/promptModel.h"
#include "promptbuilder/screens/InputPane.h"
#include "promptbuilder/screens/PreviewPane.h"
#include "promptbuilder/screens/programState.h"
#include "promptbuilder/screens/saveToAutoexec.h"

#include "tests/promptkit/promptkitFixture.h"
#include "tests/support/programShots.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Runs the save's boxes and panes against a headless host that is given a script of keys, clicks
// and shots. Each test starts the host with its own steps, calls a box that waits until a step
// answers it, and then compares the answer, the pixels of video page 0 and the tones heard. The
// boxes work through the program's global pointers and colours, so the fixture points the globals
// at objects of its own and clears them afterwards. The ScreenSave tests go further and run a
// whole save on a temporary folder mapped as drive C.
class SaveBoxTest : public PromptkitTest {
protected:
    void SetUp() override {
        PromptkitTest::SetUp();
        startWith({});
    }
    // The global pointers outlive the test while the hint bar belongs to the fixture, so they are
    // cleared here, before the members are destroyed. The colours are globals too, and a test that
    // set 33 and 44 would otherwise pass them on to the next.
    void TearDown() override {
        hintBar = nullptr;
        inputPane = nullptr;
        setDefaultColours();
        PromptkitTest::TearDown();
    }
    // The type parameter needs its own default because a template type is not deduced from a
    // default argument. Callers pass lambdas with captures, which would not convert to the plain
    // function pointer.
    template <typename Adjust = void (*)(HostSettings&)>
    void startWith(
        const std::vector<std::string>& steps, Adjust adjust = [](HostSettings&) {}) {
        start(steps, adjust);
        const uint16_t colours[5] = {11, 10, 15, 4, 1};
        hints = std::make_unique<HintBar>(3, 440, 636, 470, colours);
        hints->setText("title");
        // Set again on every call: a second startWith in the same test has just destroyed the bar
        // the global pointed at.
        hintBar = hints.get();
    }
    // Keeps the middle number of each "start hz ms" line, in the order played, so "0 660 50" gives
    // 660. A line without three numbers is skipped. The list covers all tones so far, not just
    // those since the last call.
    std::vector<int> toneFrequencies() const {
        std::vector<int> out;
        for (const std::string& line : tones()) {
            int start = 0, hz = 0, ms = 0;
            if (std::sscanf(line.c_str(), "%d %d %d", &start, &hz, &ms) == 3) out.push_back(hz);
        }
        return out;
    }
    // Returns a copy, since the page pointer leads to live video memory and would show later
    // drawing too.
    static std::vector<uint8_t> screen() {
        const uint8_t* page = Host::get().video.page(0);
        return std::vector<uint8_t>(page, page + VideoMemory::pageBytes);
    }
    std::unique_ptr<HintBar> hints;
};

struct AnswerCase {
    const char* name;
    std::vector<std::string> steps;
    int expected; // warning: 0/1; replace: ReplaceAnswer
};

class WarningAnswer : public SaveBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WarningAnswer, GivesTheAnswerAndPutsTheScreenBack) {
    const AnswerCase& c = GetParam();
    startWith(c.steps);
    // A coloured block under the box makes the comparison strict: a box that merely cleared its
    // area would not give the same pixels back.
    gfxSetColor(5);
    gfxFillRect(100, 540, 100, 400);
    std::vector<uint8_t> before = screen();
    EXPECT_EQ(askSaveWarning(1), c.expected == 1);
    EXPECT_EQ(screen(), before);
    EXPECT_STREQ(hintBar->hintText, "title");
    std::vector<int> sweep = {440, 495, 550, 605, 660, 715, 770, 825, 880,
                              825, 770, 715, 660, 605, 550, 495, 440};
    // Nine tones rise from 440 to 880 in steps of 55 and eight fall back, with 880 played once: 17
    // in all.
    EXPECT_EQ(toneFrequencies(), sweep);
}

// The box drops keys typed ahead, so these come while it waits.
INSTANTIATE_TEST_SUITE_P(
    Answers, WarningAnswer,
    ::testing::Values(AnswerCase{"YesKey", {"key y"}, 1}, AnswerCase{"EnterKey", {"key Enter"}, 1},
                      AnswerCase{"NoKey", {"key n"}, 0}, AnswerCase{"EscKey", {"key Esc"}, 0},
                      AnswerCase{"ClickOnYes", {"click 390 290"}, 1},
                      AnswerCase{"ClickOnNo", {"click 245 290"}, 0},
                      AnswerCase{"CancelButton", {"click right 30 30"}, 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

class LongLineBox : public SaveBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LongLineBox, SaysTheLengthAndTheLimitAndGivesTheAnswer) {
    const AnswerCase& c = GetParam();
    const std::filesystem::path shots = testOutputFolder();
    const std::string shotName = "longline-" + std::string(c.name) + ".png";
    // The shot has to come before the answering step, because the answer closes the box and the
    // screen under it is put back.
    std::vector<std::string> steps = {"shot " + shotName};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    startWith(steps, [&](HostSettings& s) { s.shots = shots.string(); });
    gfxSetColor(5);
    gfxFillRect(100, 540, 100, 400);
    std::vector<uint8_t> before = screen();
    EXPECT_EQ(askLongLineBox(150, 127), c.expected == 1);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(toneFrequencies(), (std::vector<int>{660, 880}));
    // The taller warning box, its lines in black.
    const Shot shown = readShot(shots / shotName, promptPalette);
    // Stops here if the picture could not be read, so that the searches below do not fail for that
    // reason.
    ASSERT_TRUE(shown.valid());
    EXPECT_TRUE(findText(shown, "The new PROMPT line is 150 bytes long, but", pcBlack, 16, 139, 164,
                         499, 332)
                    .found());
    EXPECT_TRUE(findText(shown, "MS-DOS reads only its first 127 bytes and", pcBlack, 16, 139, 164,
                         499, 332)
                    .found());
    EXPECT_TRUE(findText(shown, "other DOS shells stop a batch file at 255.", pcBlack, 16, 139, 164,
                         499, 332)
                    .found());
}

// The click on Yes is at height 308, 18 pixels lower than in the plain warning, because the box is
// taller.
INSTANTIATE_TEST_SUITE_P(
    Answers, LongLineBox,
    ::testing::Values(AnswerCase{"YesKey", {"key y"}, 1}, AnswerCase{"EnterKey", {"key Enter"}, 1},
                      AnswerCase{"NoKey", {"key n"}, 0}, AnswerCase{"EscKey", {"key Esc"}, 0},
                      AnswerCase{"ClickOnYes", {"click 390 308"}, 1},
                      AnswerCase{"CancelButton", {"click right 30 30"}, 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// Each of the three boxes uses up one step: o, Enter, then Esc. The first two play 660 and 880
// each, which makes four tones. With soundOn at 0 the third must still close on its key but leave
// the count at four.
TEST_F(SaveBoxTest, NoticesPlayTwoTonesAndCloseWithOkay) {
    startWith({"key o", "key Enter", "key Esc"});
    askSaveWarning(2);
    showSaveNotice(SaveOutcome::diskFull, true);
    EXPECT_EQ(toneFrequencies(), (std::vector<int>{660, 880, 660, 880}));
    soundOn = 0;
    askSaveWarning(2);
    EXPECT_EQ(toneFrequencies().size(), 4u);
}

class ReplaceBox : public SaveBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReplaceBox, AnswersByKeyAndMouse) {
    const AnswerCase& c = GetParam();
    startWith(c.steps);
    // These are ANSI colour codes: background 44 is entry 44 - 40 = 4 of ansiToScreenColour, the
    // colour looked for below.
    foregroundColour = 33;
    backgroundColour = 44;
    EXPECT_EQ(int(askReplaceBox("\x18>")), c.expected);
    EXPECT_STREQ(hintBar->hintText, "title");
    // The old prompt is shown in its own colours below the question: blue, yellow text.
    EXPECT_EQ(Host::get().video.page(0)[size_t(400) * 640 + 300], ansiToScreenColour[4]);
    EXPECT_EQ(Host::get().video.page(0)[size_t(239) * 640 + 319 - 195], pcLightGrey);
}

// Esc and the right button mean no for this one prompt; only the c key gives cancel. In
// OtherKeysWait the first two keys must leave the box open, so the answer comes from the n.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReplaceBox,
    // The box drops keys typed ahead, so these come while it waits.
    ::testing::Values(
        AnswerCase{"All", {"key a"}, int(ReplaceAnswer::all)},
        AnswerCase{"Cancel", {"key c"}, int(ReplaceAnswer::cancel)},
        AnswerCase{"Yes", {"key Y"}, int(ReplaceAnswer::yes)},
        AnswerCase{"Enter", {"key Enter"}, int(ReplaceAnswer::yes)},
        AnswerCase{"No", {"key n"}, int(ReplaceAnswer::no)},
        AnswerCase{"Esc", {"key Esc"}, int(ReplaceAnswer::no)},
        AnswerCase{"OtherKeysWait", {"key x", "key Right", "key n"}, int(ReplaceAnswer::no)},
        AnswerCase{"ClickOnAll", {"click 175 250"}, int(ReplaceAnswer::all)},
        AnswerCase{"ClickOnYes", {"click 365 250"}, int(ReplaceAnswer::yes)},
        AnswerCase{
            "CancelButtonDeclinesOnlyThisOne", {"click right 30 30"}, int(ReplaceAnswer::no)}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(SaveBoxTest, PreviewAndInputPanesBeepForEachLineThatOverflows) {
    // The preview as the main window has it, 78 columns of the 8-pixel font.
    PreviewPane preview(2, 2, 636, 204, 0, 15, 10, 11, 1, 0, 8, 25, 299, 236, 1);
    // Three lines, separated by carriage returns, for the three tones expected. The last is only
    // seven bytes long, so it can overflow only by the text its codes are shown as.
    std::string text = std::string(1, char(pcBackspace)) + "x\r" + std::string(78, 'y') + "\r" +
                       std::string(7, char(pcTime));
    ASSERT_TRUE(preview.setText(text.c_str()));
    preview.draw();
    EXPECT_EQ(toneFrequencies(), (std::vector<int>{660, 660, 660}));
    // A line that fits makes no sound.
    ASSERT_TRUE(preview.setText("abc"));
    preview.draw();
    EXPECT_EQ(toneFrequencies().size(), 3u);
    // The input pane stops a code at 78 columns; it is only wide enough in a wide pane.
    InputPane input(0, 225, 639, 375, 11, 15, 10, 0, 1, 11, 14, 10, 120, 236, 1);
    // These are 76 bytes, fewer than the 78 columns; it is the shown text of the time code that
    // runs past the edge.
    std::string typed = std::string(75, 'x') + char(pcTime);
    ASSERT_TRUE(input.setText(typed.c_str()));
    input.draw();
    EXPECT_EQ(toneFrequencies().size(), 4u);
}

TEST_F(SaveBoxTest, PreviewFedAPromptStoresLineBreaks) {
    PreviewPane preview(2, 275, 636, 479, 0, 15, 10, 11, 1, 0, 8, 25, 500, 236, 1);
    ASSERT_TRUE(preview.setText(""));
    preview.draw();
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    // The preview stores the new-line code 1B as a carriage return.
    preview.feed("a\x1b"
                 "b");
    // Room for the 500 characters the pane was made to hold and the closing zero.
    char text[501];
    preview.getText(text);
    EXPECT_STREQ(text, "a\rb");
}

// A whole save through the real boxes and the critical-error box, on drive C of the test.
class ScreenSave : public SaveBoxTest {
protected:
    void SetUp() override {
        SaveBoxTest::SetUp();
        folder = makeTempFolder("screensave");
        ASSERT_FALSE(folder.empty());
        const char* comspec = std::getenv("COMSPEC");
        // Copied into a string, since the pointer from getenv need not stay valid once the
        // variable is removed. The optional tells an unset variable from an empty one.
        savedComspec = comspec ? std::optional<std::string>(comspec) : std::nullopt;
        ::unsetenv("COMSPEC"); // the host's default, C:\COMMAND.COM
    }
    void TearDown() override {
        if (savedComspec) ::setenv("COMSPEC", savedComspec->c_str(), 1);
        delete input;
        std::filesystem::remove_all(folder);
        SaveBoxTest::TearDown();
    }
    // Carries out one whole save, so AUTOEXEC.BAT must be written before the call. The host is
    // started first because the pane and the save work on its screen. The drive text is a folder,
    // or a folder behind "ro:" or "full:5:" for a drive that fails. Call it once in a test:
    // TearDown deletes only the last pane made.
    void run(const std::string& drive, const std::vector<std::string>& steps) {
        startWith(steps, [&](HostSettings& s) { s.drives['C'] = drive; });
        input = new InputPane(100, 225, 527, 375, 11, 15, 10, 0, 1, 11, 14, 10, 120, 236, 1);
        input->setText("\x1a>");
        inputPane = input;
        // Set beforehand so that the tests can tell a finished save, which clears it, from one
        // that failed.
        modified = true;
        saveToAutoexec();
    }
    std::filesystem::path folder;
    std::optional<std::string> savedComspec;
    InputPane* input = nullptr;
};

TEST_F(ScreenSave, YesAndYesReplaceThePromptAndClearModified) {
    std::ofstream(folder / "AUTOEXEC.BAT", std::ios::binary) << "PROMPT $P$G\r\n";
    // The first y answers the warning, the second the question about the old prompt. The pane's
    // text, byte 1A and >, is written as $N$G.
    run(folder.string(), {"key y", "key y"});
    EXPECT_FALSE(modified);
    EXPECT_EQ(readWholeFile(folder / "AUTOEXEC.BAT"),
              "\r\nREM  PROMPT $P$G\r\nREM   ********* Kivoran *********\r\nPROMPT $N$G\r\n\r\n");
    // The screen is left cleared for the main window to be drawn again.
    EXPECT_EQ(Host::get().video.page(0)[size_t(239) * 640 + 319], pcLightGrey);
}

TEST_F(ScreenSave, WriteProtectedDriveCancelledInTheErrorBoxChangesNothing) {
    std::ofstream(folder / "AUTOEXEC.BAT", std::ios::binary) << "PROMPT $P$G\r\n";
    // Yes to the warning, Cancel in the critical-error box; no further box may wait for a key.
    run("ro:" + folder.string(), {"key y", "key c"});
    EXPECT_TRUE(modified);
    EXPECT_STREQ(criticalErrorBox.message, "Disk write-protected (13h) - Drive C");
    EXPECT_EQ(readWholeFile(folder / "AUTOEXEC.BAT"), "PROMPT $P$G\r\n");
    // One entry in the folder means that only AUTOEXEC.BAT is there, with no temporary file left
    // by the save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ScreenSave, FullDiskIsToldInANotice) {
    std::ofstream(folder / "AUTOEXEC.BAT", std::ios::binary) << "PROMPT $P$G\r\n";
    // The third step closes the notice, which would otherwise go on waiting.
    run("full:5:" + folder.string(), {"key y", "key y", "key o"});
    EXPECT_TRUE(modified);
    EXPECT_EQ(readWholeFile(folder / "AUTOEXEC.BAT"), "PROMPT $P$G\r\n");
    // The sweep, then the notice's two tones.
    std::vector<int> heard = toneFrequencies();
    // Guards the step back by two from the end, which needs at least two tones.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(std::vector<int>(heard.end() - 2, heard.end()), (std::vector<int>{660, 880}));
}

} // namespace

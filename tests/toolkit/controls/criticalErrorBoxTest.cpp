/*
 * Provokes device errors on a headless machine and checks what the critical error box shows and
 * what the failed operation does with the answer. A test first queues its answers with answerWith,
 * then makes the failing call, which returns only once the box has closed. While the box waits for
 * events, TestApp::getEvent runs the queued steps; each records what is on screen in the fixture's
 * members and posts a key, and the test checks those records afterwards. The box is one global
 * object, so its configuration is saved and put back around each test.
 */
#include "controlsFixture.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/CriticalErrorBox.h"
#include "toolkit/controls/FramedTextView.h"
#include "toolkit/core/Client.h"

#include "tests/support/testFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The low byte is the lower-case letter of the button's shortcut: 0x72 is 'r', for "~R~etry".
constexpr uint16_t keyR = 0x1372;
constexpr uint16_t keyC = 0x2E63;
constexpr uint16_t keyO = 0x186F;

class CriticalBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // A folder of the test's own: the tests of this fixture run side by side.
        folder = makeTempFolder("criticalBoxDrive");
        ASSERT_FALSE(folder.empty());
        // Mapped with true, the drive refuses writes; mapping the same folder again with false
        // lifts that.
        Host::get().files.mapDrive('A', folder.string(), true);
        ASSERT_TRUE(criticalErrorBox.installHandler());
        // The five values are the mode, the first button and its result, then the second button
        // and its result.
        criticalErrorBox.getConfig(&saved[0], &saved[1], &saved[2], &saved[3], &saved[4]);
    }
    void TearDown() override {
        // The mode, saved[0], needs no argument: setTwoButtons sets it by itself, and two buttons
        // is the mode StartsWithRetryAndCancel expects to find.
        criticalErrorBox.setTwoButtons(saved[1], saved[2], saved[3], saved[4]);
        std::filesystem::remove_all(folder);
        ControlsTest::TearDown();
    }

    // A machine whose printer is out of paper.
    void startWithFullPrinter() {
        HostSettings settings = HostSettings::headlessDefaults();
        // On Linux every write to /dev/full fails for lack of space, which the printer reports as
        // being out of paper.
        settings.printer = "file:/dev/full";
        startHeadlessHostBare(settings);
        // The host was started anew, so the handler that SetUp installed is installed again.
        ASSERT_TRUE(criticalErrorBox.installHandler());
    }
    // While the box runs: what it shows, then the answer.
    void answerWith(uint16_t key, std::function<void()> before = {}) {
        // The step runs long after answerWith has returned, so key and before are captured by
        // value.
        app->steps.push_back([this, key, before] {
            ++shows;
            running = modalView == criticalErrorBox.dialog;
            message = criticalErrorBox.textView->text;
            // Pixels are counted three in from each edge of the view, to measure the text and not
            // its frame.
            FramedTextView* view = criticalErrorBox.textView;
            Point p = view->screenPosition();
            // The message in colour 0 on the view's colour 1.
            textPixels =
                countOf(0, p.x + 3, p.y + 3, p.x + view->size.x - 3, p.y + view->size.y - 3);
            // Left to right.
            std::vector<std::pair<int, std::string>> row;
            // The box keeps all its buttons between runs; only those inserted in the dialog this
            // time have an owner. Pairs sort by x first, so the labels come out in screen order.
            for (Button* b : criticalErrorBox.buttons)
                if (b->owner) row.emplace_back(b->origin.x, b->label);
            std::sort(row.begin(), row.end());
            shown.clear();
            for (const auto& [x, label] : row)
                shown.push_back(label);
            pointerShown = mousePointer.showCount();
            // Runs before the key is posted, so a change to the drive is in place when the answer
            // repeats the operation.
            if (before) before();
            postEvent(keyEvent(key));
        });
    }
    // A copy, one byte per pixel, because later drawing changes the page itself.
    static std::vector<uint8_t> shownPage() {
        const uint8_t* page = Host::get().video.page(0);
        return std::vector<uint8_t>(page, page + 640 * 480);
    }

    std::filesystem::path folder;
    int16_t saved[5] = {};
    // Counts the answering steps that ran, hence how often the box asked.
    int shows = 0;
    bool running = false;
    std::string message;
    int textPixels = 0;
    std::vector<std::string> shown;
    int pointerShown = 0;
};

struct AnswerCase {
    const char* name;
    uint16_t key;
    // Whether the operation is repeated, and so succeeds now that the protection is gone.
    bool retried;
};

class WriteProtectedDrive : public CriticalBoxTest,
                            public testing::WithParamInterface<AnswerCase> {};

TEST_P(WriteProtectedDrive, ShowsTheDriveAndActsOnTheAnswer) {
    // The user takes the write protection off while the box is up; only a retry profits.
    answerWith(GetParam().key, [this] { Host::get().files.mapDrive('A', folder.string(), false); });
    // The error is raised and answered inside open. With R the open is repeated on the now
    // writable drive and gives a file; with C or Esc it gives null, although the drive is writable
    // by then.
    std::unique_ptr<DosFile> file = Host::get().files.open("A:\\ANSWERS.TXT", "w");

    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(running);
    // The literal is split because a hex escape takes every hex digit that follows: "\x03Disk"
    // would read the D as part of the number.
    EXPECT_EQ(message, "\x03"
                       "Disk write-protected (13h) - Drive A");
    EXPECT_GT(textPixels, 50) << "the message is drawn";
    EXPECT_EQ(shown, (std::vector<std::string>{"~R~etry", "~C~ancel"}));
    EXPECT_EQ(pointerShown, 1) << "the pointer is visible during the box";
    EXPECT_EQ(file != nullptr, GetParam().retried);
    EXPECT_EQ(std::filesystem::exists(folder / "ANSWERS.TXT"), GetParam().retried);
    for (Button* b : criticalErrorBox.buttons)
        EXPECT_EQ(b->owner, nullptr) << "the buttons are taken out again";
    EXPECT_EQ(modalView, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, WriteProtectedDrive,
                         testing::Values(AnswerCase{"RetryRepeatsTheOperation", keyR, true},
                                         AnswerCase{"CancelFailsIt", keyC, false},
                                         AnswerCase{"EscFailsIt", kbEsc, false}),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CriticalBoxTest, RetryAgainstAStillProtectedDriveAsksAgain) {
    // Neither answer lifts the protection, so the repeated open fails like the first and the box
    // needs a second answer; Esc then ends it.
    answerWith(keyR);
    answerWith(kbEsc);
    EXPECT_EQ(Host::get().files.open("A:\\ANSWERS.TXT", "w"), nullptr);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(Host::get().errors.lastError().code, errWriteProtect);
}

TEST_F(CriticalBoxTest, PrinterOutOfPaper) {
    startWithFullPrinter();
    answerWith(kbEsc);
    EXPECT_FALSE(Host::get().printer.putByte('x'));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(message, "\x03"
                       "Printer out of paper (1Ch)");
}

class NoBoxMode : public CriticalBoxTest, public testing::WithParamInterface<int> {};

TEST_P(NoBoxMode, AnswersResultAWithoutDrawing) {
    ASSERT_EQ(criticalErrorBox.setNoBox(GetParam()), 0);
    // No answer is queued here. A box that opened all the same would find no input, and TestApp
    // reports a failure after 100 idle calls.
    std::vector<uint8_t> before = shownPage();
    // The handler is called directly, so its result can be compared for each of the four values
    // without a device that acts on it.
    CriticalError error{0x00, 0, false, 0x0100};
    Host::get().errors.setLastError(errWriteProtect, locusBlockDevice);
    EXPECT_EQ(criticalErrorBox.handleCriticalError(error), CriticalAction(GetParam()));
    EXPECT_EQ(shownPage(), before);
    EXPECT_EQ(shows, 0);
}

INSTANTIATE_TEST_SUITE_P(Results, NoBoxMode, testing::Values(0, 1, 2, 3));

TEST_F(CriticalBoxTest, NoBoxModeFailsTheFileOperationSilently) {
    ASSERT_EQ(criticalErrorBox.setNoBox(CriticalErrorBox::actionFail), 0);
    std::vector<uint8_t> before = shownPage();
    EXPECT_EQ(Host::get().files.open("A:\\ANSWERS.TXT", "w"), nullptr);
    EXPECT_EQ(shownPage(), before);
    EXPECT_EQ(shows, 0);
}

TEST_F(CriticalBoxTest, OneButtonShowsACentredOk) {
    ASSERT_EQ(
        criticalErrorBox.setOneButton(CriticalErrorBox::okButton, CriticalErrorBox::actionIgnore),
        0);
    int16_t okX = 0, expectedX = 0;
    // This step posts nothing, so the box asks again and the step queued by answerWith follows. It
    // must measure while the box is up, since the button has an owner only then.
    app->steps.push_back([&] {
        Button* ok = criticalErrorBox.buttons[CriticalErrorBox::okButton];
        okX = ok->origin.x;
        // Half of the width left over: an owner 300 wide and a button 80 wide would give 110.
        expectedX = int16_t((ok->owner->size.x - ok->size.x) >> 1);
    });
    answerWith(keyO);
    int before = mousePointer.showCount();
    EXPECT_EQ(criticalErrorBox.show("\x03Printing NOT successful"), CriticalErrorBox::actionIgnore);
    EXPECT_EQ(mousePointer.showCount(), before);
    EXPECT_EQ(shown, (std::vector<std::string>{"~O~K"}));
    EXPECT_EQ(okX, expectedX);
    EXPECT_EQ(message, "\x03Printing NOT successful");

    // Still in one-button mode: Esc gives actionFail and not the result configured for the button.
    answerWith(kbEsc);
    EXPECT_EQ(criticalErrorBox.show("\x03Printing NOT successful"), CriticalErrorBox::actionFail);
}

TEST_F(CriticalBoxTest, ConfigurationRejectsOutOfRangeValues) {
    struct Call {
        const char* name;
        int (*apply)();
        int answer;
    };
    // Results run from 0 to 3, button indexes from 0 to 2, and two buttons must differ.
    const Call calls[] = {
        {"NoBoxResultTooLarge", [] { return criticalErrorBox.setNoBox(4); }, 1},
        {"NoBoxResultNegative", [] { return criticalErrorBox.setNoBox(-1); }, 1},
        {"OneButtonIndexTooLarge", [] { return criticalErrorBox.setOneButton(3, 0); }, 1},
        {"OneButtonResultTooLarge", [] { return criticalErrorBox.setOneButton(0, 4); }, 1},
        {"TwoButtonsBadB", [] { return criticalErrorBox.setTwoButtons(2, 1, 5, 3); }, 1},
        {"TwoButtonsBadResult", [] { return criticalErrorBox.setTwoButtons(2, 9, 1, 3); }, 1},
        {"TwoButtonsSameButton", [] { return criticalErrorBox.setTwoButtons(1, 1, 1, 3); }, 1},
    };
    for (const Call& call : calls) {
        // All five values are compared, to catch a call that stores its first arguments before it
        // rejects a later one, as (2, 1, 5, 3) could.
        int16_t before[5], after[5];
        criticalErrorBox.getConfig(&before[0], &before[1], &before[2], &before[3], &before[4]);
        EXPECT_EQ(call.apply(), call.answer) << call.name;
        criticalErrorBox.getConfig(&after[0], &after[1], &after[2], &after[3], &after[4]);
        EXPECT_TRUE(std::equal(before, before + 5, after)) << call.name;
    }
    // An accepted call answers 0, and its arguments follow the mode, 2, in the order given.
    EXPECT_EQ(criticalErrorBox.setTwoButtons(0, 0, 1, 3), 0);
    int16_t config[5];
    criticalErrorBox.getConfig(&config[0], &config[1], &config[2], &config[3], &config[4]);
    EXPECT_EQ(std::vector<int16_t>(config, config + 5), (std::vector<int16_t>{2, 0, 0, 1, 3}));
}

TEST_F(CriticalBoxTest, StartsWithRetryAndCancel) {
    // SetUp read these values before the test could change them, so they are the defaults as long
    // as each TearDown restores them.
    EXPECT_EQ(std::vector<int16_t>(saved, saved + 5),
              (std::vector<int16_t>{CriticalErrorBox::twoButtons, CriticalErrorBox::retryButton,
                                    CriticalErrorBox::actionRetry, CriticalErrorBox::cancelButton,
                                    CriticalErrorBox::actionFail}));
    EXPECT_TRUE(criticalErrorBox.usable());
}

} // namespace

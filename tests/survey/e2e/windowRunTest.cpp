// The survey in a real window: an X display (Xvfb) driven by xdotool shows, after the same keys
// and clicks, exactly the pixels of the headless rendering, the window's close button asks
// before abandoning the survey under way, also when it was clicked while a box was up, and the
// report printing to a slow printer is seen to go on.

#include "surveyRun.h"
#include "x11Close.h"
#include "x11Icon.h"
#include "x11Windows.h"

#include "tests/support/realWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace fs = std::filesystem;

// The icon the program hands to its window, drawn at build time from its logo.
extern const int windowIconSize;
extern const uint32_t windowIconPixels[];
using namespace realWindow;

namespace {

class SurveyWindowTest : public WindowTest {
protected:
    // Each test has a folder of its own: ctest runs them side by side.
    SurveyWindowTest()
        : WindowTest(testOutputFolder() /
                     (std::string("RealWindow-") +
                      testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    void startSurvey(const std::vector<std::string>& settings = {}) {
        // The developer's settings file is not the test's.
        std::vector<std::string> all = {std::string("DOSHOST_TIME=") + SurveyRun::fixedTime,
                                        "XDG_CONFIG_HOME=" + (output / "config").string()};
        all.insert(all.end(), settings.begin(), settings.end());
        startProgram({QUORVANE_PATH}, all, "^Quorvane$");
    }

    // The survey draws its questions in an order seeded by the clock's second at the New
    // command, and a window reaches that command later than a headless run does (the later, the
    // busier the machine). So the headless runs are made for each of the first seconds, each
    // waiting that long before its first step; then the window is started and given the
    // checkpoints up to and including the first question, and the run it matches there is the
    // reference for the rest. steps follow the checkpoints in every headless run.
    fs::path startMatchingSeed(const std::vector<Checkpoint>& checkpoints, size_t firstQuestion,
                               const std::vector<std::string>& steps,
                               const std::vector<std::string>& settings = {}) {
        std::vector<std::string> script = scriptOf(checkpoints);
        script.insert(script.end(), steps.begin(), steps.end());
        const std::vector<fs::path> folders = headlessRunsOfEachSecond(script, seedSeconds);
        startSurvey(settings);
        if (HasFatalFailure()) return {};
        for (size_t i = 0; i <= firstQuestion; ++i) {
            for (const Step& s : checkpoints[i].steps)
                perform(s);
            if (i < firstQuestion) {
                EXPECT_EQ(waitForFrame(headlessFrame(folders[0], checkpoints[i].shot),
                                       checkpoints[i].shot),
                          "");
            }
        }
        const std::string& shot = checkpoints[firstQuestion].shot;
        std::vector<std::vector<uint32_t>> candidates;
        for (const fs::path& folder : folders)
            candidates.push_back(headlessFrame(folder, shot));
        const int matched = waitForOneOf(candidates);
        EXPECT_GE(matched, 0) << shot << " matches no headless run of the first " << seedSeconds
                              << " seconds";
        return matched < 0 ? fs::path() : folders[size_t(matched)];
    }

    // The headless runs of script, one for each of the first seconds, each waiting that long
    // before its first step: the folders of their screenshots.
    std::vector<fs::path> headlessRunsOfEachSecond(const std::vector<std::string>& script,
                                                   int seconds) {
        std::vector<fs::path> folders;
        for (int second = 0; second < seconds; ++second) {
            SurveyRun headless("RealWindowHeadless-" + std::string(testName()) + "-" +
                               std::to_string(second));
            std::vector<std::string> waited = {"wait " + std::to_string(second * ticksPerSecond)};
            waited.insert(waited.end(), script.begin(), script.end());
            RunResult result = headless.run(waited);
            EXPECT_EQ(result.exitCode, 0) << result.errors;
            folders.push_back(headless.folder);
        }
        return folders;
    }

    // Which of frames the window shows within ten seconds, or -1.
    int waitForOneOf(const std::vector<std::vector<uint32_t>>& frames) {
        XwdImage shown;
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!capture(shown) || shown.width != 640 || shown.height != 480) continue;
            for (size_t i = 0; i < frames.size(); ++i)
                if (firstDifference(shown.pixels, frames[i]).empty()) return int(i);
        }
        return -1;
    }

    static constexpr int seedSeconds = 4;
    static constexpr int ticksPerSecond = 19; // a little over a second of the virtual clock
};

} // namespace

TEST_F(SurveyWindowTest, TheWindowShowsTheHeadlessFramesAndItsCloseButtonAsksFirst) {
    const std::vector<Checkpoint> checkpoints = {
        {{moveTo(639, 479)}, "about.png"},
        {{key("Esc", "Escape"), key("Enter", "Return")}, "first.png"},
        {{key("1", "1"), key("2", "2"), key("3", "3")}, "fourth.png"},
        {{click(layout::answerButtonX(4), layout::answerButtonY(4))}, "fifth.png"},
    };

    // The same steps on the headless host; the close button there is Exit (Alt-X).
    const fs::path reference =
        startMatchingSeed(checkpoints, 1, {"key Alt+X", "shot asked.png", "key Alt+Y"});
    if (HasFailure()) return;
    const std::vector<Checkpoint> rest(checkpoints.begin() + 2, checkpoints.end());
    expectCheckpoints(rest, reference);
    // The title bar and the taskbar show the program's own icon.
    EXPECT_TRUE(iconIs(windowIconOf(display, window), windowIconPixels, windowIconSize));
    // Its class is the program's name, which the menu entry's StartupWMClass names.
    EXPECT_EQ(windowClassOf(display, window), "quorvane");
    EXPECT_TRUE(showsQuestion(readShot(reference / "fifth.png"), 5, 20));

    // The close button is the Exit command: with a survey under way it asks first.
    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(headlessFrame(reference, "asked.png"), "asked.png"), "");
    ASSERT_EQ(xdotool({"key", "alt+y"}), 0);
    EXPECT_EQ(program.waitExit(15000), 0);
}

// The report reads an event before each line to see whether Esc cancels; the window must neither
// wait for input there (the report would stop until the mouse moved) nor leave the progress
// window's bar unseen while the printer takes the report at its own pace.
TEST_F(SurveyWindowTest, PrintingToASlowPrinterShowsTheBarGrowing) {
    std::vector<Step> answers;
    for (int i = 0; i < 20; ++i) {
        const std::string digit(1, char('1' + i % 5));
        answers.push_back(key(digit, digit));
    }
    const std::vector<Checkpoint> checkpoints = {
        {{moveTo(639, 479)}, "about.png"},
        {{key("Esc", "Escape"), key("Enter", "Return")}, "first.png"},
        {answers, "end.png"},
    };
    const fs::path reference =
        startMatchingSeed(checkpoints, 1, {"key Alt+X", "key Alt+Y"}, {slowPrinterSetting(4000)});
    if (HasFailure()) return;
    // One key at a time, each once the last has been taken: the survey takes a key a tick.
    for (const Step& s : checkpoints[2].steps) {
        perform(s);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }
    ASSERT_EQ(waitForFrame(headlessFrame(reference, "end.png"), "end.png"), "");
    ASSERT_EQ(xdotool({"key", "alt+p"}), 0);
    // The progress window's bar, in palette entry 1 as the window shows it.
    const std::set<int> widths = watchBar(250, 183, 460, 0xAA0030, 20);
    EXPECT_GE(widths.size(), 3u) << "the bar was not seen growing";
}

// The window's close button clicked while the about box of the start is up: the request waits
// for the box, then acts on the screen below it, which has no survey, so the program ends.
TEST_F(SurveyWindowTest, ACloseWhileTheStartAboutBoxIsUpQuitsOnceItCloses) {
    SurveyRun headless("RealWindowHeadless-" + std::string(testName()));
    RunResult result =
        headless.run({"move 639 479", "shot about.png", "key Esc", "key Esc", "key Alt+X"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    startSurvey();
    if (HasFatalFailure()) return;
    perform(moveTo(639, 479));
    ASSERT_EQ(waitForFrame(headlessFrame(headless.folder, "about.png"), "about.png"), "");
    ASSERT_TRUE(askWindowToClose(display, window));
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    EXPECT_EQ(program.waitExit(15000), 0) << "the program still runs: the close was lost";
}

// Clicked while Survey Options is up, and the options taken with OK: once the box is gone the
// request meets the first question, and asks whether to abandon that survey. A second click
// while that is asked is the same request: after No the survey goes on, and a later click asks
// anew.
TEST_F(SurveyWindowTest, ACloseWhileSurveyOptionsIsUpAsksAboutTheSurveyItStarted) {
    // The window reaches the first question later than the checkpoints of the other tests do.
    constexpr int seconds = 2 * seedSeconds;
    const std::vector<fs::path> folders = headlessRunsOfEachSecond(
        {"move 639 479", "shot about.png", "key Esc", "shot options.png", "key Enter", "key Alt+X",
         "shot asked.png", "key Alt+N", "shot declined.png", "key Alt+X", "key Alt+Y"},
        seconds);
    if (HasFailure()) return;
    startSurvey();
    if (HasFatalFailure()) return;
    perform(moveTo(639, 479));
    ASSERT_EQ(waitForFrame(headlessFrame(folders[0], "about.png"), "about.png"), "");
    perform(key("Esc", "Escape"));
    ASSERT_EQ(waitForFrame(headlessFrame(folders[0], "options.png"), "options.png"), "");
    ASSERT_TRUE(askWindowToClose(display, window));
    perform(key("Enter", "Return"));
    std::vector<std::vector<uint32_t>> asked;
    for (const fs::path& folder : folders)
        asked.push_back(headlessFrame(folder, "asked.png"));
    const int seed = waitForOneOf(asked);
    ASSERT_GE(seed, 0) << "the window does not ask whether to abandon the survey";
    const fs::path& reference = folders[size_t(seed)];

    ASSERT_TRUE(askWindowToClose(display, window));
    ASSERT_EQ(xdotool({"key", "alt+n"}), 0);
    EXPECT_EQ(waitForFrame(headlessFrame(reference, "declined.png"), "declined.png"), "");
    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(headlessFrame(reference, "asked.png"), "asked-again.png"), "");
    ASSERT_EQ(xdotool({"key", "alt+y"}), 0);
    EXPECT_EQ(program.waitExit(15000), 0);
}

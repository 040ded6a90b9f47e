// The survey in a real window: an X display (Xvfb) driven by xdotool shows, after the same keys
// and clicks, exactly the pixels of the headless rendering, the window's close button asks
// before abandoning the survey under way, and the report printing to a slow printer is seen to
// go on.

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
        std::vector<std::string> all = {std::string("DOSHOST_TIME=") + SurveyRun::fixedTime};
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
        std::vector<fs::path> folders;
        for (int second = 0; second < seedSeconds; ++second) {
            SurveyRun headless("RealWindowHeadless-" + std::string(testName()) + "-" +
                               std::to_string(second));
            std::vector<std::string> script = {"wait " + std::to_string(second * ticksPerSecond)};
            const std::vector<std::string> rest = scriptOf(checkpoints);
            script.insert(script.end(), rest.begin(), rest.end());
            script.insert(script.end(), steps.begin(), steps.end());
            RunResult result = headless.run(script);
            EXPECT_EQ(result.exitCode, 0) << result.errors;
            folders.push_back(headless.folder);
        }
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

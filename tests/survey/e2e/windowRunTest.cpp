// The survey in a real window: an X display (Xvfb) driven by xdotool shows, after the same keys
// and clicks, exactly the pixels of the headless rendering, the window's close button asks
// before abandoning the survey under way, and the report printing to a slow printer is seen to
// go on.

#include "surveyRun.h"
#include "x11Close.h"
#include "x11Icon.h"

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
    SurveyWindowTest() : WindowTest(testOutputFolder() / "RealWindow") {}

    void startSurvey(const std::vector<std::string>& settings = {}) {
        std::vector<std::string> all = {std::string("DOSHOST_TIME=") + SurveyRun::fixedTime};
        all.insert(all.end(), settings.begin(), settings.end());
        startProgram({QUORVANE_PATH}, all, "^Quorvane$");
    }
};

} // namespace

TEST_F(SurveyWindowTest, TheWindowShowsTheHeadlessFramesAndItsCloseButtonAsksFirst) {
    const std::vector<Checkpoint> checkpoints = {
        {{moveTo(639, 479)}, "about.png"},
        {{key("Esc", "Escape"), key("Enter", "Return")}, "first.png"},
        {{key("1", "1"), key("2", "2"), key("3", "3")}, "fourth.png"},
        {{click(layout::answerButtonX(4), layout::answerButtonY(4))}, "fifth.png"},
    };

    // The same steps on the headless host first; the close button there is Exit (Alt-X).
    SurveyRun headless("RealWindowHeadless");
    std::vector<std::string> script = scriptOf(checkpoints);
    script.insert(script.end(), {"key Alt+X", "shot asked.png", "key Alt+Y"});
    RunResult result = headless.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    startSurvey();
    if (HasFatalFailure()) return;
    expectCheckpoints(checkpoints, headless.folder);
    // The title bar and the taskbar show the program's own icon.
    const X11Icon icon = windowIconOf(display, window);
    EXPECT_EQ(icon.width, windowIconSize);
    EXPECT_EQ(icon.height, windowIconSize);
    EXPECT_TRUE(icon.pixels ==
                std::vector<uint32_t>(windowIconPixels,
                                      windowIconPixels + windowIconSize * windowIconSize));
    EXPECT_TRUE(showsQuestion(headless.shot("fifth.png"), 5, 20));

    // The close button is the Exit command: with a survey under way it asks first.
    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(headlessFrame(headless.folder, "asked.png"), "asked.png"), "");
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
    SurveyRun headless("RealWindowPrintingHeadless");
    std::vector<std::string> script = scriptOf(checkpoints);
    script.insert(script.end(), {"key Alt+X", "key Alt+Y"});
    ASSERT_EQ(headless.run(script).exitCode, 0);

    startSurvey({slowPrinterSetting(4000)});
    if (HasFatalFailure()) return;
    // One key at a time, each once the last has been taken: the survey takes a key a tick.
    for (const Checkpoint& c : checkpoints) {
        for (const Step& s : c.steps) {
            perform(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
        }
        ASSERT_EQ(waitForFrame(headlessFrame(headless.folder, c.shot), c.shot), "") << c.shot;
    }
    ASSERT_EQ(xdotool({"key", "alt+p"}), 0);
    // The progress window's bar, in palette entry 1 as the window shows it.
    const std::set<int> widths = watchBar(250, 183, 460, 0xAA0030, 20);
    EXPECT_GE(widths.size(), 3u) << "the bar was not seen growing";
}

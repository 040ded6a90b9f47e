// The survey in a real window: an X display (Xvfb) driven by xdotool shows, after the same keys
// and clicks, exactly the pixels of the headless rendering, and the window's close button asks
// before abandoning the survey under way.

#include "surveyRun.h"
#include "x11Close.h"

#include "tests/support/realWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace realWindow;

namespace {

class SurveyWindowTest : public WindowTest {
protected:
    SurveyWindowTest() : WindowTest(testOutputFolder() / "RealWindow") {}

    void startSurvey() {
        startProgram({QUORVANE_PATH}, {std::string("DOSHOST_TIME=") + SurveyRun::fixedTime},
                     "^Quorvane$");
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
    EXPECT_TRUE(showsQuestion(headless.shot("fifth.png"), 5, 20));

    // The close button is the Exit command: with a survey under way it asks first.
    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(headlessFrame(headless.folder, "asked.png"), "asked.png"), "");
    ASSERT_EQ(xdotool({"key", "alt+y"}), 0);
    EXPECT_EQ(program.waitExit(15000), 0);
}

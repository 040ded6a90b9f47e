// The prompt builder in a real window: an X display (Xvfb) driven by xdotool shows, after the
// same keys and clicks, exactly the pixels of the headless rendering, and the window's close
// button is the Exit command, which asks before abandoning a changed prompt and asks once for
// however many clicks come while it asks.

#include "kivoranRun.h"
#include "x11Close.h"

#include "tests/support/realWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace realWindow;

namespace {

class KivoranWindowTest : public WindowTest {
protected:
    KivoranWindowTest() : WindowTest(testOutputFolder() / "RealWindow") {}

    void startKivoran() {
        fs::create_directories(output / "c");
        startProgram({"/usr/bin/env", "-u", "PROMPT", KIVORAN_PATH},
                     {std::string("DOSHOST_TIME=") + KivoranRun::fixedTime,
                      "DOSHOST_DRIVE_C=" + (output / "c").string()},
                     "^Kivoran$");
    }
};

TEST_F(KivoranWindowTest, TheWindowShowsTheHeadlessFramesAndItsCloseButtonAsksFirst) {
    using namespace screen;
    const std::vector<Checkpoint> checkpoints = {
        {{moveTo(639, 479)}, "about.png"},
        {{key("Esc", "Escape"), key("a", "a"), key("b", "b"), click(codeButtonX, codeButtonY(2)),
          moveTo(639, 479)},
         "typed.png"},
    };

    // The same steps on the headless host first; the close button there is Exit (Alt+X).
    KivoranRun headless("RealWindowHeadless");
    std::vector<std::string> script = scriptOf(checkpoints);
    script.insert(script.end(), {"key Alt+X", "shot asked.png", "key y"});
    RunResult result = headless.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    startKivoran();
    if (HasFatalFailure()) return;
    expectCheckpoints(checkpoints, headless.folder);

    // The close button is the Exit command: the changed prompt makes it ask first.
    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(headlessFrame(headless.folder, "asked.png"), "asked.png"), "");
    // The box drops keys typed while its two short tones play: answer once they are over.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(xdotool({"key", "y"}), 0);
    EXPECT_EQ(program.waitExit(15000), 0);
}

// A second click on the close button while the program asks whether to leave is that same
// request: after No the program runs on without asking again, and a later click asks anew.
TEST_F(KivoranWindowTest, ASecondCloseWhileAskingIsTheSameRequest) {
    const std::vector<Checkpoint> checkpoints = {
        {{moveTo(639, 479)}, "about.png"},
        {{key("Esc", "Escape")}, "window.png"},
    };
    KivoranRun headless("RealWindowSecondCloseHeadless");
    std::vector<std::string> script = scriptOf(checkpoints);
    script.insert(script.end(), {"key Alt+X", "shot asked.png", "key n", "shot declined.png",
                                 "key Alt+X", "key y"});
    RunResult result = headless.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    startKivoran();
    if (HasFatalFailure()) return;
    expectCheckpoints(checkpoints, headless.folder);

    const std::vector<uint32_t> asked = headlessFrame(headless.folder, "asked.png");
    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(asked, "asked.png"), "");
    ASSERT_TRUE(askWindowToClose(display, window));
    // The box drops keys typed while its two short tones play: answer once they are over.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(xdotool({"key", "n"}), 0);
    EXPECT_EQ(waitForFrame(headlessFrame(headless.folder, "declined.png"), "declined.png"), "");

    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(asked, "asked-again.png"), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(xdotool({"key", "y"}), 0);
    EXPECT_EQ(program.waitExit(15000), 0);
}

} // namespace

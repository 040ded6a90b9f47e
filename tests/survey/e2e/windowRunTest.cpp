// The survey in a real window: an X display (Xvfb) driven by xdotool shows, after the same keys
// and clicks, exactly the pixels of the headless rendering, and the window's close button asks
// before abandoning the survey under way.

#include "ChildProcess.h"
#include "XwdImage.h"
#include "host/frame.h"
#include "surveyRun.h"
#include "x11Close.h"

#include "tests/support/xvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// One step as the headless script says it and as xdotool does it in the window.
struct Step {
    std::string script;
    std::vector<std::string> xdotool; // run with the window's id after "--window" where needed
    bool mouse = false;
};

// The moments compared: the steps that lead there and the screenshot's name.
struct Checkpoint {
    std::vector<Step> steps;
    std::string shot;
};

std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return "sizes differ";
    size_t count = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0) first = i;
    if (count == 0) return "";
    char text[96];
    std::snprintf(text, sizeof text, "%zu pixels differ, first at (%zu, %zu)", count, first % 640,
                  first / 640);
    return text;
}

class SurveyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("xwd"))
            GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
        output = fs::path(TEST_BINARY_DIR) / "test-output" / "survey_e2e" / "RealWindow";
        fs::remove_all(output);
        fs::create_directories(output);
        startXvfb(xvfb, (output / "xvfb.log").string(), display);
    }
    void TearDown() override {
        program.kill();
        xvfb.kill();
    }

    int xdotool(const std::vector<std::string>& args, std::string* out = nullptr) {
        return runXdotool(display, args, out);
    }

    void startProgram() {
        // Under the sanitizers the leak check stays off for this run: its stop-the-world pass
        // cannot walk the GL driver's threads (it crashes on their dynamic TLS), and the
        // headless runs check the same program for leaks.
        ASSERT_TRUE(program.start({QUORVANE_PATH},
                                  {"DISPLAY=" + display, "DOSHOST_VIDEO=window", "DOSHOST_SCALE=1",
                                   "ASAN_OPTIONS=detect_leaks=0", "DOSHOST_SOUND=silent",
                                   std::string("DOSHOST_TIME=") + SurveyRun::fixedTime,
                                   "DOSHOST_SHOTS=" + output.string()},
                                  (output / "program.log").string()));
        focusWindowNamed(display, "^Quorvane$", window);
    }

    void perform(const Step& step) {
        std::vector<std::string> args = step.xdotool;
        if (step.mouse)
            args.insert(args.begin() + 1, {"--window", std::to_string(window), "--sync"});
        ASSERT_EQ(xdotool(args), 0) << step.script;
    }

    // Waits until the window shows expected (it may be a refresh or a key flash behind).
    std::string waitForFrame(const std::vector<uint32_t>& expected, const std::string& name) {
        std::string difference = "no capture";
        XwdImage shown;
        for (int attempt = 0; attempt < 100 && !difference.empty(); ++attempt) {
            if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::string dump, error;
            if (runProgram({"xwd", "-id", std::to_string(window), "-silent"},
                           {"DISPLAY=" + display}, &dump) != 0 ||
                !shown.parse(dump, error))
                continue;
            difference = shown.width == 640 && shown.height == 480
                             ? firstDifference(shown.pixels, expected)
                             : "the window is not 640 x 480";
        }
        if (!difference.empty() && shown.width == 640 && shown.height == 480)
            writePng((output / ("window-" + name)).string(), shown.pixels.data());
        return difference;
    }

    fs::path output;
    ChildProcess xvfb, program;
    std::string display;
    unsigned long window = 0;
};

Step key(const std::string& scriptKey, const std::string& xKey) {
    return Step{"key " + scriptKey, {"key", xKey}, false};
}

Step click(int x, int y) {
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return Step{
        "click " + at, {"mousemove", std::to_string(x), std::to_string(y), "click", "1"}, true};
}

Step moveTo(int x, int y) {
    return Step{"move " + std::to_string(x) + " " + std::to_string(y),
                {"mousemove", std::to_string(x), std::to_string(y)},
                true};
}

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
    std::vector<std::string> script;
    for (const Checkpoint& c : checkpoints) {
        for (const Step& s : c.steps)
            script.push_back(s.script);
        script.push_back("shot " + c.shot);
    }
    script.insert(script.end(), {"key Alt+X", "shot asked.png", "key Alt+Y"});
    RunResult result = headless.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    startProgram();
    if (HasFatalFailure()) return;
    auto expectedFrame = [&](const std::string& name) {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(readPng((headless.folder / name).string(), pixels, width, height)) << name;
        return pixels;
    };
    for (const Checkpoint& c : checkpoints) {
        for (const Step& s : c.steps)
            perform(s);
        EXPECT_EQ(waitForFrame(expectedFrame(c.shot), c.shot), "") << c.shot;
    }
    EXPECT_TRUE(showsQuestion(headless.shot("fifth.png"), 5, 20));

    // The close button is the Exit command: with a survey under way it asks first.
    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(expectedFrame("asked.png"), "asked.png"), "");
    ASSERT_EQ(xdotool({"key", "alt+y"}), 0);
    EXPECT_EQ(program.waitExit(15000), 0);
}

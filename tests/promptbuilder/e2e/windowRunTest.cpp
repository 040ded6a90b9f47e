// The prompt builder in a real window: an X display (Xvfb) driven by xdotool shows, after the
// same keys and clicks, exactly the pixels of the headless rendering, and the window's close
// button is the Exit command, which asks before abandoning a changed prompt.

#include "ChildProcess.h"
#include "XwdImage.h"
#include "host/frame.h"
#include "kivoranRun.h"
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
    std::vector<std::string> xdotool;
    bool mouse = false;
};

struct Checkpoint {
    std::vector<Step> steps;
    std::string shot;
};

size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return SIZE_MAX;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

Step key(const std::string& scriptKey, const std::string& xKey) {
    return Step{"key " + scriptKey, {"key", xKey}, false};
}

Step click(int x, int y) {
    const std::string sx = std::to_string(x), sy = std::to_string(y);
    return Step{"click " + sx + " " + sy, {"mousemove", sx, sy, "click", "1"}, true};
}

Step moveTo(int x, int y) {
    const std::string sx = std::to_string(x), sy = std::to_string(y);
    return Step{"move " + sx + " " + sy, {"mousemove", sx, sy}, true};
}

class KivoranWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("xwd"))
            GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
        output = fs::path(TEST_BINARY_DIR) / "test-output" / "promptbuilder_e2e" / "RealWindow";
        fs::remove_all(output);
        fs::create_directories(output / "c");
        startXvfb(xvfb, (output / "xvfb.log").string(), display);
    }
    void TearDown() override {
        program.kill();
        xvfb.kill();
    }

    void startProgram() {
        // The leak check stays off for this run: it cannot walk the GL driver's threads, and
        // the headless runs check the same program for leaks.
        ASSERT_TRUE(program.start({"/usr/bin/env", "-u", "PROMPT", KIVORAN_PATH},
                                  {"DISPLAY=" + display, "DOSHOST_VIDEO=window", "DOSHOST_SCALE=1",
                                   "ASAN_OPTIONS=detect_leaks=0", "DOSHOST_SOUND=silent",
                                   std::string("DOSHOST_TIME=") + KivoranRun::fixedTime,
                                   "DOSHOST_DRIVE_C=" + (output / "c").string(),
                                   "DOSHOST_SHOTS=" + output.string()},
                                  (output / "program.log").string()));
        focusWindowNamed(display, "^Kivoran$", window);
    }

    void perform(const Step& step) {
        std::vector<std::string> args = step.xdotool;
        if (step.mouse)
            args.insert(args.begin() + 1, {"--window", std::to_string(window), "--sync"});
        ASSERT_EQ(runXdotool(display, args), 0) << step.script;
    }

    // Waits until the window shows expected. The input pane's cursor blinks on the real clock,
    // so a frame that differs only there is waited through too.
    bool waitForFrame(const std::vector<uint32_t>& expected, const std::string& name) {
        XwdImage shown;
        size_t differing = SIZE_MAX;
        for (int attempt = 0; attempt < 100 && differing != 0; ++attempt) {
            if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::string dump, error;
            if (runProgram({"xwd", "-id", std::to_string(window), "-silent"},
                           {"DISPLAY=" + display}, &dump) != 0 ||
                !shown.parse(dump, error) || shown.width != 640 || shown.height != 480)
                continue;
            differing = differingPixels(shown.pixels, expected);
        }
        if (differing != 0 && shown.width == 640 && shown.height == 480)
            writePng((output / ("window-" + name)).string(), shown.pixels.data());
        return differing == 0;
    }

    fs::path output;
    ChildProcess xvfb, program;
    std::string display;
    unsigned long window = 0;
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
    std::vector<std::string> script;
    for (const Checkpoint& c : checkpoints) {
        for (const Step& s : c.steps)
            script.push_back(s.script);
        script.push_back("shot " + c.shot);
    }
    script.insert(script.end(), {"key Alt+X", "shot asked.png", "key y"});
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
        EXPECT_TRUE(waitForFrame(expectedFrame(c.shot), c.shot)) << c.shot;
    }

    // The close button is the Exit command: the changed prompt makes it ask first.
    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_TRUE(waitForFrame(expectedFrame("asked.png"), "asked.png"));
    // The box drops keys typed while its two short tones play: answer once they are over.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(runXdotool(display, {"key", "y"}), 0);
    EXPECT_EQ(program.waitExit(15000), 0);
}

} // namespace

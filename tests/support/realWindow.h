#pragma once
// A real program in a real window on an X display of the test's own (Xvfb), driven by xdotool
// with the same keys and clicks as a headless run's script, its window's frames compared pixel
// for pixel with the screenshots of that headless run.

#include "host/png/writePng.h"
#include "host/video/frame.h"
#include "tests/host/sdl/ChildProcess.h"
#include "tests/host/sdl/XwdImage.h"
#include "tests/support/readPng.h"
#include "tests/support/xvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace realWindow {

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

inline Step key(const std::string& scriptKey, const std::string& xKey) {
    return Step{"key " + scriptKey, {"key", xKey}, false};
}

inline Step click(int x, int y) {
    const std::string sx = std::to_string(x), sy = std::to_string(y);
    return Step{"click " + sx + " " + sy, {"mousemove", sx, sy, "click", "1"}, true};
}

inline Step moveTo(int x, int y) {
    const std::string sx = std::to_string(x), sy = std::to_string(y);
    return Step{"move " + sx + " " + sy, {"mousemove", sx, sy}, true};
}

// The headless script of the checkpoints: each one's steps, then its screenshot.
inline std::vector<std::string> scriptOf(const std::vector<Checkpoint>& checkpoints) {
    std::vector<std::string> script;
    for (const Checkpoint& c : checkpoints) {
        for (const Step& s : c.steps)
            script.push_back(s.script);
        script.push_back("shot " + c.shot);
    }
    return script;
}

// Empty when the frames are the same; otherwise how many pixels differ and where the first is.
inline std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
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

// The window test's display, program and window. Without Xvfb, xdotool or xwd the test is
// skipped; output is emptied and keeps the logs and any window frame that did not match.
class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(std::filesystem::path outputFolder) : output(std::move(outputFolder)) {}

    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("xwd"))
            GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
        std::filesystem::remove_all(output);
        std::filesystem::create_directories(output);
        startXvfb(xvfb, (output / "xvfb.log").string(), display);
    }
    void TearDown() override {
        program.kill();
        xvfb.kill();
    }

    // Starts argv in a window of its natural size with extra host settings (NAME=value), waits
    // for the window whose title matches titlePattern and gives it the keyboard focus.
    void startProgram(const std::vector<std::string>& argv,
                      const std::vector<std::string>& settings, const std::string& titlePattern) {
        std::vector<std::string> env = {"DISPLAY=" + display,
                                        "DOSHOST_VIDEO=window",
                                        "DOSHOST_SCALE=1",
                                        "DOSHOST_SOUND=silent",
                                        "DOSHOST_SHOTS=" + output.string(),
                                        leakSuppressions()};
        env.insert(env.end(), settings.begin(), settings.end());
        ASSERT_TRUE(program.start(argv, env, (output / "program.log").string()));
        focusWindowNamed(display, titlePattern, window);
    }

    int xdotool(const std::vector<std::string>& args) { return runXdotool(display, args); }

    // Under the sanitizers the window's program is checked for leaks as every other run is, but
    // for the system's D-Bus library, which SDL's video uses: it keeps buffers it never frees,
    // and they are no leaks of the program. The setting names the suppression file it writes.
    std::string leakSuppressions() const {
        const std::filesystem::path file = output / "lsan.supp";
        std::ofstream(file) << "leak:libdbus-1.so\n";
        return "LSAN_OPTIONS=suppressions=" + file.string() + ":print_suppressions=0";
    }

    void perform(const Step& step) {
        std::vector<std::string> args = step.xdotool;
        if (step.mouse)
            args.insert(args.begin() + 1, {"--window", std::to_string(window), "--sync"});
        ASSERT_EQ(xdotool(args), 0) << step.script;
    }

    // What the window shows now; false when it cannot be read.
    bool capture(XwdImage& shown) {
        std::string dump, error;
        return runProgram({"xwd", "-id", std::to_string(window), "-silent"}, {"DISPLAY=" + display},
                          &dump) == 0 &&
               shown.parse(dump, error);
    }

    // Watches a bar that grows to the right from x1 along row y, in colour (0xRRGGBB), until it
    // goes away or seconds pass: the widths it was seen with, each once. onFrame sees every
    // frame that shows the bar.
    std::set<int> watchBar(int y, int x1, int x2, uint32_t colour, int seconds,
                           const std::function<void(const XwdImage&)>& onFrame = {}) {
        std::set<int> widths;
        XwdImage shown;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (!capture(shown) || shown.width != 640 || shown.height != 480) continue;
            int x = x1;
            while (x <= x2 && shown.pixels[size_t(y) * 640 + size_t(x)] == colour)
                ++x;
            if (x == x1 && !widths.empty()) break; // gone again
            if (x == x1) continue;
            widths.insert(x - x1);
            if (onFrame) onFrame(shown);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return widths;
    }

    // Waits until the window shows expected (it may be a refresh, a key flash or a cursor blink
    // behind); empty when it does, otherwise how the last frame differed.
    std::string waitForFrame(const std::vector<uint32_t>& expected, const std::string& name) {
        std::string difference = "no capture";
        XwdImage shown;
        for (int attempt = 0; attempt < 100 && !difference.empty(); ++attempt) {
            if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!capture(shown)) continue;
            difference = shown.width == 640 && shown.height == 480
                             ? firstDifference(shown.pixels, expected)
                             : "the window is not 640 x 480";
        }
        if (!difference.empty() && shown.width == 640 && shown.height == 480)
            writePng((output / ("window-" + name)).string(), shown.pixels.data());
        return difference;
    }

    // The screenshot name of the headless run in folder, as 0xRRGGBB pixels.
    static std::vector<uint32_t> headlessFrame(const std::filesystem::path& folder,
                                               const std::string& name) {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(readPng((folder / name).string(), pixels, width, height)) << name;
        return pixels;
    }

    // Performs each checkpoint's steps in the window and expects its frame to be the headless
    // run's screenshot.
    void expectCheckpoints(const std::vector<Checkpoint>& checkpoints,
                           const std::filesystem::path& headlessFolder) {
        for (const Checkpoint& c : checkpoints) {
            for (const Step& s : c.steps)
                perform(s);
            EXPECT_EQ(waitForFrame(headlessFrame(headlessFolder, c.shot), c.shot), "") << c.shot;
        }
    }

    std::filesystem::path output;
    ChildProcess xvfb, program;
    std::string display;
    unsigned long window = 0;
};

} // namespace realWindow

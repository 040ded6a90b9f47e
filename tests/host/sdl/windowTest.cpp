// The window back end on a real X display: keys typed and clicks made with xdotool reach the
// program as the BIOS and the mouse driver report them, and the window shows exactly the pixels
// of the headless rendering of the same screen.

#include "ChildProcess.h"
#include "XwdImage.h"
#include "host/Host.h"
#include "host/keyboard/biosKeys.h"
#include "host/png/writePng.h"
#include "host/video/frame.h"
#include "probePattern.h"
#include "tests/support/readPng.h"
#include "x11Close.h"

#include "tests/support/testFiles.h"
#include "tests/support/xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string hex(uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", code);
    return text;
}

struct MouseEvent {
    unsigned condition, buttons;
    int x, y;
};

// Where two frames first differ, for a readable failure.
std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    size_t count = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0) first = i;
    if (count == 0) return "";
    char text[128];
    std::snprintf(text, sizeof text, "%zu pixels differ, first at (%zu, %zu): %06X against %06X",
                  count, first % 640, first / 640, a[first], b[first]);
    return text;
}

std::string describe(const std::vector<MouseEvent>& events) {
    std::string text;
    for (const MouseEvent& e : events) {
        char line[64];
        std::snprintf(line, sizeof line, "[%02X %X %d,%d] ", e.condition, e.buttons, e.x, e.y);
        text += line;
    }
    return text;
}

// A fresh X display for each test, large enough for a window at scale 2.
class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        output = testOutputFolder() / name;
        fs::remove_all(output);
        fs::create_directories(output);
        startXvfb(xvfb, (output / "xvfb.log").string(), display, "1600x1200x24");
    }

    void TearDown() override { xvfb.kill(); }

    fs::path output;
    ChildProcess xvfb;
    std::string display;
};

// How the window presents: DOSHOST_RENDER and DOSHOST_SCALE.
struct Presentation {
    const char* render;
    int scale;
};

std::string presentationName(const ::testing::TestParamInfo<Presentation>& info) {
    return std::string(info.param.render) + std::to_string(info.param.scale);
}

// The probe program showing its pattern in a window on the display.
class RealWindowTest : public XvfbTest, public ::testing::WithParamInterface<Presentation> {
protected:
    void SetUp() override {
        if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        XvfbTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) startProbe();
    }

    void TearDown() override {
        probe.kill();
        XvfbTest::TearDown();
    }

    void startProbe() {
        ASSERT_TRUE(probe.start({WINDOW_PROBE},
                                {"DISPLAY=" + display, "DOSHOST_VIDEO=window",
                                 "DOSHOST_SCALE=" + std::to_string(GetParam().scale),
                                 std::string("DOSHOST_RENDER=") + GetParam().render,
                                 "DOSHOST_SOUND=silent", "DOSHOST_SHOTS=" + output.string()},
                                (output / "probe.log").string()));
        ASSERT_EQ(probe.readLine(15000), "ready");
        focusWindowNamed(display, "^Window_probe$", window);
    }

    int xdotool(const std::vector<std::string>& args, std::string* out = nullptr) {
        return runXdotool(display, args, out);
    }

    // Reads the probe's report until a line passes done, or fails after the time limit. Key and
    // mouse lines on the way are collected.
    template <typename Done> bool readUntil(Done done, int timeoutMs = 10000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                               end - std::chrono::steady_clock::now())
                               .count());
            auto line = probe.readLine(std::max(left, 1));
            if (!line) return false;
            unsigned a = 0, b = 0;
            int x = 0, y = 0;
            if (std::sscanf(line->c_str(), "key %x", &a) == 1)
                keys.push_back(hex(uint16_t(a)));
            else if (std::sscanf(line->c_str(), "mouse %x %x %d %d", &a, &b, &x, &y) == 4)
                mice.push_back({a, b, x, y});
            if (done(*line)) return true;
        }
        return false;
    }

    bool waitForFile(const fs::path& path) {
        // The host moves a picture into its place whole.
        for (int i = 0; i < 100 && !fs::exists(path); ++i)
            pause(50);
        return fs::exists(path);
    }

    std::optional<XwdImage> captureWindow() {
        std::string dump;
        if (runProgram({"xwd", "-id", std::to_string(window), "-silent"}, {"DISPLAY=" + display},
                       &dump) != 0)
            return std::nullopt;
        XwdImage image;
        std::string error;
        if (!image.parse(dump, error)) {
            ADD_FAILURE() << "xwd: " << error;
            return std::nullopt;
        }
        return image;
    }

    // The close button: the program hears a quit request and ends normally.
    void closeWindow() {
        ASSERT_TRUE(askWindowToClose(display, window));
        EXPECT_TRUE(readUntil([](const std::string& line) { return line == "quit"; }));
        EXPECT_EQ(probe.waitExit(10000), 0);
    }

    ChildProcess probe;
    unsigned long window = 0;
    std::vector<std::string> keys;
    std::vector<MouseEvent> mice;
};

TEST_P(RealWindowTest, KeysReachTheBiosAsThePcReportsThem) {
    // Each press as xdotool names it, with the BIOS codes the program reads for it; the window's
    // own keys (Alt+Enter, F12) give none.
    struct Case {
        std::vector<const char*> presses;
        std::vector<uint16_t> codes;
    };
    const Case cases[] = {
        {{"a"}, {0x1E61}},
        {{"shift+a"}, {0x1E41}},
        {{"ctrl+a"}, {0x1E01}},
        {{"alt+x"}, {0x2D00}},
        {{"shift+1"}, {0x0221}},
        {{"alt+1"}, {0x7800}},
        {{"space"}, {0x3920}},
        {{"bracketleft"}, {0x1A5B}},
        {{"ctrl+Left"}, {0x7300}},
        {{"ctrl+Home"}, {0x7700}},
        {{"Up"}, {0x4800}},
        {{"Delete"}, {0x5300}},
        {{"shift+Tab"}, {0x0F00}},
        {{"Tab"}, {0x0F09}},
        {{"BackSpace"}, {0x0E08}},
        {{"Return"}, {0x1C0D}},
        {{"F1"}, {0x3B00}},
        {{"shift+F5"}, {0x5800}},
        {{"alt+F10"}, {0x7100}},
        {{"KP_Add"}, {0x4E2B}},
        // xdotool reaches the keypad's digits by turning Num Lock on for the press.
        {{"KP_Left"}, {kbLeft}},
        {{"KP_4"}, {0x4B34}},
        {{"Caps_Lock", "b", "shift+b", "Caps_Lock"}, {0x3042, 0x3062}},
        {{"eacute"}, {0x0082}},
        {{"alt+Return", "alt+Return"}, {}},
        {{"F12"}, {}},
    };
    std::vector<std::string> args = {"key", "--delay", "20"};
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        args.insert(args.end(), c.presses.begin(), c.presses.end());
        for (uint16_t code : c.codes)
            expected.push_back(hex(code));
    }
    ASSERT_EQ(xdotool(args), 0);
    // A final key marks the end; anything doubled shows up before it.
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    EXPECT_TRUE(readUntil([](const std::string& line) { return line == "shot"; }));
    expected.push_back("011B");
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(waitForFile(output / "screenshot-001.png")) << "F12 wrote no screenshot";
    closeWindow();
}

TEST_P(RealWindowTest, MouseEventsComeInImageCoordinates) {
    std::string id = std::to_string(window);
    // Window coordinates of an image point at the probe's scale.
    auto scaled = [scale = GetParam().scale](int v) { return std::to_string(v * scale); };
    ASSERT_EQ(
        xdotool({"mousemove", "--window", id, "--sync", scaled(100), scaled(50),  "click", "1",
                 "mousemove", "--window", id, "--sync", scaled(300), scaled(200), "click", "3",
                 "mousemove", "--window", id, "--sync", scaled(639), scaled(479), "click", "2"}),
        0);
    // Dragged out of the window, the pointer stops at the image's edge.
    ASSERT_EQ(
        xdotool({"mousemove", "--window", id, "--sync", scaled(600), scaled(400), "mousedown", "1",
                 "mousemove", "--window", id, "--sync", scaled(700), scaled(530), "mouseup", "1"}),
        0);
    EXPECT_TRUE(readUntil([&](const std::string&) {
        return !mice.empty() && mice.back().condition == 0x04 && mice.back().y == 479;
    }));
    // Resized, the window keeps the image at a whole scale (1 here) in the middle, with black
    // borders of 180 and 110 pixels; a click on a border lands on the image's nearest edge.
    ASSERT_EQ(xdotool({"windowsize", "--sync", id, "1000", "700"}), 0);
    ASSERT_EQ(xdotool({"mousemove", "--window", id, "--sync", "380", "300", "click", "1",
                       "mousemove", "--window", id, "--sync", "10", "10", "click", "1"}),
              0);
    EXPECT_TRUE(readUntil([&](const std::string&) {
        return !mice.empty() && mice.back().condition == 0x04 && mice.back().y == 0;
    }));
    const MouseEvent expected[] = {
        {0x01, 0, 100, 50},  {0x02, 1, 100, 50},  {0x04, 0, 100, 50},  {0x01, 0, 300, 200},
        {0x08, 2, 300, 200}, {0x10, 0, 300, 200}, {0x01, 0, 639, 479}, {0x20, 4, 639, 479},
        {0x40, 0, 639, 479}, {0x01, 0, 600, 400}, {0x02, 1, 600, 400}, {0x04, 0, 639, 479},
        {0x02, 1, 200, 190}, {0x04, 0, 200, 190}, {0x02, 1, 0, 0},     {0x04, 0, 0, 0},
    };
    // Every expected event, in order; moves between them may come in any number.
    size_t at = 0;
    for (const MouseEvent& want : expected) {
        while (at < mice.size() &&
               !(mice[at].condition == want.condition && mice[at].buttons == want.buttons &&
                 mice[at].x == want.x && mice[at].y == want.y))
            ++at;
        ASSERT_LT(at, mice.size()) << "missing event " << want.condition << " at " << want.x << ", "
                                   << want.y << "; came: " << describe(mice);
    }
    for (const MouseEvent& e : mice) {
        EXPECT_TRUE(e.x >= 0 && e.x <= 639 && e.y >= 0 && e.y <= 479) << e.x << ", " << e.y;
        EXPECT_NE(e.condition, 0u);
    }
    closeWindow();
}

// The window's pixels at the probe's scale, each image pixel a uniform square, read back as a
// 640x480 frame; the difference from expected, empty when they agree.
std::string windowDifference(const XwdImage& shown, int scale,
                             const std::vector<uint32_t>& expected) {
    if (shown.width != 640 * scale || shown.height != 480 * scale)
        return "window " + std::to_string(shown.width) + "x" + std::to_string(shown.height);
    std::vector<uint32_t> image(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            uint32_t corner = shown.pixels[size_t(y * scale) * shown.width + size_t(x * scale)];
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if (shown.pixels[size_t(y * scale + dy) * shown.width +
                                     size_t(x * scale + dx)] != corner)
                        return "pixel " + std::to_string(x) + ", " + std::to_string(y) +
                               " is not one colour";
            image[size_t(y) * 640 + size_t(x)] = corner;
        }
    return firstDifference(image, expected);
}

TEST_P(RealWindowTest, WindowShowsTheHeadlessFrame) {
    const int scale = GetParam().scale;
    // The same screen drawn on a headless machine, with the pointer at each place it goes.
    auto headlessFrame = [](int x, int y, bool pointer) {
        Host& headless = Host::start(HostSettings::headlessDefaults());
        headless.setGraphicsMode(true);
        drawProbePattern(headless);
        headless.mouse.setPosition(int16_t(x), int16_t(y));
        if (!pointer) headless.mouse.hide();
        return headless.shownFrame();
    };
    auto moveTo = [&](int x, int y) {
        ASSERT_EQ(xdotool({"mousemove", "--window", std::to_string(window), "--sync",
                           std::to_string(x * scale), std::to_string(y * scale)}),
                  0);
        EXPECT_TRUE(readUntil([&](const std::string&) {
            return !mice.empty() && mice.back().x == x && mice.back().y == y;
        }));
    };
    // The window may be a refresh behind the program: look again for a while.
    auto expectWindowShows = [&](const std::vector<uint32_t>& expected, const char* name) {
        std::optional<XwdImage> shown;
        std::string difference = "no capture";
        for (int attempt = 0; attempt < 20 && !difference.empty(); ++attempt, pause(100)) {
            shown = captureWindow();
            if (shown) difference = windowDifference(*shown, scale, expected);
        }
        EXPECT_EQ(difference, "") << name;
        if (!difference.empty() && shown) {
            writePng((output / (std::string(name) + "-window.png")).string(), shown->pixels.data(),
                     shown->width, shown->height);
            writePng((output / (std::string(name) + "-expected.png")).string(), expected.data());
        }
    };

    moveTo(300, 200);
    ASSERT_EQ(xdotool({"key", "F12", "Escape"}), 0);
    EXPECT_TRUE(readUntil([](const std::string& line) { return line == "shot"; }));
    std::vector<uint32_t> expected = headlessFrame(300, 200, true);
    ASSERT_NE(headlessFrame(300, 200, false), expected) << "the pointer is not in the picture";
    for (const char* name : {"probe.png", "screenshot-001.png"}) {
        std::vector<uint32_t> shot;
        int width = 0, height = 0;
        ASSERT_TRUE(waitForFile(output / name));
        ASSERT_TRUE(readPng((output / name).string(), shot, width, height)) << name;
        EXPECT_EQ(firstDifference(shot, expected), "") << name;
    }
    expectWindowShows(expected, "first");

    // Only the rows the pointer left and entered are sent again: none of the old picture stays.
    moveTo(20, 460);
    expectWindowShows(headlessFrame(20, 460, true), "moved");
    closeWindow();
}

INSTANTIATE_TEST_SUITE_P(Presentations, RealWindowTest,
                         ::testing::Values(Presentation{"software", 1}, Presentation{"gpu", 1},
                                           Presentation{"software", 2}, Presentation{"gpu", 2}),
                         presentationName);

TEST_F(XvfbTest, SpeakerToneIsASquareWaveAtItsFrequency) {
    // SDL's disk audio driver writes what the device plays to a file, in real time.
    fs::path raw = output / "speaker.raw";
    ChildProcess probe;
    ASSERT_TRUE(probe.start({WINDOW_PROBE, "tone", "440", "600"},
                            {"DISPLAY=" + display, "DOSHOST_VIDEO=window", "DOSHOST_SCALE=1",
                             "DOSHOST_SOUND=audio", "SDL_AUDIODRIVER=disk",
                             "SDL_DISKAUDIOFILE=" + raw.string()},
                            (output / "probe.log").string()));
    EXPECT_EQ(probe.readLine(15000), "played");
    EXPECT_EQ(probe.waitExit(10000), 0);
    std::ifstream in(raw, std::ios::binary);
    std::vector<int16_t> samples;
    for (int16_t sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        samples.push_back(sample);
    auto sounding = [](int16_t s) { return s != 0; };
    auto first = std::find_if(samples.begin(), samples.end(), sounding);
    ASSERT_NE(first, samples.end()) << "no tone was played";
    auto last = std::find_if(samples.rbegin(), samples.rend(), sounding).base();
    constexpr double rate = 44100;
    int changes = 0;
    for (auto it = first + 1; it != last; ++it) {
        EXPECT_EQ(std::abs(*it), std::abs(*first)) << "not a square wave";
        changes += (*it > 0) != (*(it - 1) > 0);
    }
    double length = double(last - first) / rate;
    EXPECT_NEAR(changes / 2.0 / length, 440.0, 5.0);
    EXPECT_NEAR(length, 0.6, 0.15);
    EXPECT_GT(double(samples.end() - last) / rate, 0.15) << "the tone did not stop";
}

// A scale the screen cannot hold (3 on a 1600 by 1200 screen) opens the window at the largest that
// fits, and says so once.
TEST_F(XvfbTest, AScaleTooLargeForTheScreenIsTheLargestThatFits) {
    if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    ChildProcess probe;
    const fs::path log = output / "probe.log";
    ASSERT_TRUE(probe.start({WINDOW_PROBE},
                            {"DISPLAY=" + display, "DOSHOST_VIDEO=window", "DOSHOST_SCALE=3",
                             "DOSHOST_SOUND=silent", "DOSHOST_SHOTS=" + output.string(),
                             // A sanitizer build's leak checker would list its suppressions there.
                             "LSAN_OPTIONS=print_suppressions=0"},
                            log.string()));
    ASSERT_EQ(probe.readLine(15000), "ready");
    unsigned long window = 0;
    focusWindowNamed(display, "^Window_probe$", window);
    std::string geometry;
    ASSERT_EQ(
        runXdotool(display, {"getwindowgeometry", "--shell", std::to_string(window)}, &geometry),
        0);
    EXPECT_NE(geometry.find("WIDTH=1280\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("HEIGHT=960\n"), std::string::npos) << geometry;
    ASSERT_TRUE(askWindowToClose(display, window));
    for (std::optional<std::string> line; (line = probe.readLine(10000)) && *line != "quit";) {
    }
    EXPECT_EQ(probe.waitExit(10000), 0);
    EXPECT_EQ(readWholeFile(log),
              "Window_probe: the window scale 3 does not fit the screen; it opens at 2\n");
}

// No sound card: the sound library's many lines about the cards it looked for never reach the
// user; one line says that sound is off, and the program runs on in silence.
TEST_F(XvfbTest, WithoutASoundDeviceOneLineSaysSoundIsOff) {
    ChildProcess probe;
    const fs::path log = output / "probe.log";
    ASSERT_TRUE(
        probe.start({WINDOW_PROBE, "tone", "440", "100"},
                    {"DISPLAY=" + display, "DOSHOST_VIDEO=window", "DOSHOST_SCALE=1",
                     "DOSHOST_SOUND=audio", "SDL_AUDIODRIVER=alsa", "ALSA_CARD=no-such-card",
                     // A sanitizer build's leak checker would list its suppressions there.
                     "LSAN_OPTIONS=print_suppressions=0"},
                    log.string()));
    EXPECT_EQ(probe.readLine(15000), "played");
    EXPECT_EQ(probe.waitExit(10000), 0);
    const std::string told = readWholeFile(log);
    // Where the sound library can still reach a sound server by another way, the tone plays.
    if (!told.empty()) {
        EXPECT_EQ(told, "Window_probe: no sound device; sound is off\n");
    }
}

} // namespace

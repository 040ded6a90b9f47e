// The prompt builder in a real window: an X display (Xvfb) driven by xdotool shows, after the
// same keys and clicks, exactly the pixels of the headless rendering, the window's close button
// is the Exit command, which asks before abandoning a changed prompt and asks once for however
// many clicks come while it asks, what the program draws while it prints to a slow printer is
// seen as it draws it, and a printout is handed over to a spooler while the window waits.

#include "kivoranRun.h"
#include "x11Close.h"
#include "x11Icon.h"
#include "x11Windows.h"

#include "tests/support/realWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

// The icon the program hands to its window, drawn at build time from its logo.
extern const int windowIconSize;
extern const uint32_t windowIconPixels[];
using namespace realWindow;

namespace {

class KivoranWindowTest : public WindowTest {
protected:
    // Each test has a folder of its own: ctest runs them side by side.
    KivoranWindowTest()
        : WindowTest(testOutputFolder() /
                     (std::string("RealWindow-") +
                      testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    void startKivoran(const std::vector<std::string>& settings = {},
                      const std::vector<std::string>& args = {}) {
        fs::create_directories(output / "c");
        std::vector<std::string> all = {std::string("DOSHOST_TIME=") + KivoranRun::fixedTime,
                                        "DOSHOST_DRIVE_C=" + (output / "c").string(),
                                        "XDG_CONFIG_HOME=" + (output / "config").string(),
                                        "XDG_STATE_HOME=" + (output / "state").string()};
        all.insert(all.end(), settings.begin(), settings.end());
        std::vector<std::string> argv = {"/usr/bin/env", "-u",      "PROMPT",
                                         "-u",           "COMSPEC", KIVORAN_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        startProgram(argv, all, "^Kivoran - ");
    }

    std::string windowTitle() {
        std::string title;
        runXdotool(display, {"getwindowname", std::to_string(window)}, &title);
        while (!title.empty() && title.back() == '\n')
            title.pop_back();
        return title;
    }

    // Whether a window frame shows text at the start of the hint bar.
    bool hintSays(const XwdImage& shown, const std::string& text) {
        if (shown.width != 640 || shown.height != 480) return false;
        const fs::path frame = output / "frame.png";
        writePng(frame.string(), shown.pixels.data());
        return showsText(readShot(frame), text, 4, 16, 5, 442, 634, 468);
    }

    // Waits (ten seconds at most) until the window's hint bar shows text.
    bool waitForHint(const std::string& text) {
        XwdImage shown;
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (capture(shown) && hintSays(shown, text)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Answers the box the window shows (boxFrame) with key. A box drops the keys typed before
    // it waits, and it starts waiting only once its tones have played, later on a busy machine:
    // so the key is typed again for as long as the window still shows the box. True once the
    // window shows something else or is gone.
    bool answerBox(const std::string& key, const std::vector<uint32_t>& boxFrame) {
        XwdImage shown;
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (xdotool({"key", key}) != 0) return true; // the window is gone
            for (int look = 0; look < 5; ++look) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (!capture(shown)) return true;
                if (shown.width == 640 && shown.height == 480 &&
                    !firstDifference(shown.pixels, boxFrame).empty())
                    return true;
            }
        }
        return false;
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
    // The title bar and the taskbar show the program's own icon.
    EXPECT_TRUE(iconIs(windowIconOf(display, window), windowIconPixels, windowIconSize));
    // Its class is the program's name, which the menu entry's StartupWMClass names.
    EXPECT_EQ(windowClassOf(display, window), "kivoran");

    // The close button is the Exit command: the changed prompt makes it ask first.
    ASSERT_TRUE(askWindowToClose(display, window));
    const std::vector<uint32_t> asked = headlessFrame(headless.folder, "asked.png");
    EXPECT_EQ(waitForFrame(asked, "asked.png"), "");
    EXPECT_TRUE(answerBox("y", asked));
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
    EXPECT_TRUE(answerBox("n", asked));
    EXPECT_EQ(waitForFrame(headlessFrame(headless.folder, "declined.png"), "declined.png"), "");

    ASSERT_TRUE(askWindowToClose(display, window));
    EXPECT_EQ(waitForFrame(asked, "asked-again.png"), "");
    EXPECT_TRUE(answerBox("y", asked));
    EXPECT_EQ(program.waitExit(15000), 0);
}

// The title says where AUTOEXEC.BAT goes: the folder of drive C, the home folder shown as ~, and
// the folder of its own that a start from the desktop's menu takes when no drive C is set.
TEST_F(KivoranWindowTest, TheTitleNamesTheFolderOfDriveC) {
    const fs::path home = output / "home";
    const struct {
        std::vector<std::string> settings, args;
        std::string title;
    } cases[] = {
        {{"HOME=" + home.string(), "DOSHOST_DRIVE_C=" + (home / "dos").string()},
         {},
         "Kivoran - C: ~/dos"},
        {{"HOME=/nowhere"}, {}, "Kivoran - C: " + (output / "c").string()},
        {{"HOME=" + home.string(), "DOSHOST_DRIVE_C=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME="},
         {"--desktop"},
         "Kivoran - C: ~/.local/share/kivoran/drive_c"},
    };
    for (const auto& c : cases) {
        startKivoran(c.settings, c.args);
        if (HasFatalFailure()) return;
        EXPECT_EQ(windowTitle(), c.title);
        program.kill();
        // The next run's window must not be mistaken for this one's, still being taken down.
        for (int look = 0;
             look < 50 && xdotool({"search", "--onlyvisible", "--name", "^Kivoran"}) == 0; ++look)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(fs::is_directory(home / ".local/share/kivoran/drive_c"));
}

// The printer takes about a thousand bytes a second, so that printing the help text takes a few
// seconds: the program polls for Esc between lines and never waits for input meanwhile, and the
// window must still show the printing hint and the bar as it grows.
TEST_F(KivoranWindowTest, PrintingToASlowPrinterShowsTheBarGrowing) {
    startKivoran({slowPrinterSetting(1000)});
    if (HasFatalFailure()) return;
    // Each box drops the keys typed before it opened: a key goes once its box is seen.
    const struct {
        const char* key;
        const char* hint; // once the key has been taken
    } steps[] = {{"Escape", "Kivoran 1.00"}, {"F1", "Kivoran Help"}};
    for (const auto& step : steps) {
        ASSERT_EQ(xdotool({"key", step.key}), 0) << step.key;
        ASSERT_TRUE(waitForHint(step.hint)) << step.key;
    }
    ASSERT_EQ(xdotool({"key", "alt+p"}), 0);

    // The printing box's bar, in the caption's colour (palette entry 1 as the window shows it).
    bool hintShown = false;
    const std::set<int> widths = watchBar(245, 184, 456, 0xAA0000, 20, [&](const XwdImage& shown) {
        hintShown = hintShown || hintSays(shown, "Printing  --  ESC to cancel");
    });
    EXPECT_TRUE(hintShown);
    EXPECT_GE(widths.size(), 3u) << "the bar was not seen growing";
}

// With the real clock and no input at all, the window's wait ends when the printout's time-out
// (three seconds) has passed after its last form feed: the spooler then has the printout, while
// the program runs on.
TEST_F(KivoranWindowTest, APrintoutIsHandedOverToASpoolerWhileTheWindowWaits) {
    startKivoran({numberedRunsPrinterSetting(output, spoolerRuns)});
    if (HasFatalFailure()) return;
    const struct {
        const char* key;
        const char* hint;
    } steps[] = {{"Escape", "Kivoran 1.00"}, {"F1", "Kivoran Help"}};
    for (const auto& step : steps) {
        ASSERT_EQ(xdotool({"key", step.key}), 0) << step.key;
        ASSERT_TRUE(waitForHint(step.hint)) << step.key;
    }
    ASSERT_EQ(xdotool({"key", "alt+p"}), 0);
    bool handedOver = false;
    for (int attempt = 0; attempt < 300 && !handedOver; ++attempt) {
        handedOver = fs::exists(output / "run0");
        if (!handedOver) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(handedOver) << "no printout was handed over";
    EXPECT_NE(readWholeFile(output / "run0").find("Kivoran Help\r\n\n"), std::string::npos);
    EXPECT_TRUE(waitForHint("Kivoran Help")) << "the program runs on";
}

} // namespace

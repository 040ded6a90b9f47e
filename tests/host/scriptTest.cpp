/*
 * Checks scripted input at two levels: parseScript turning text into steps or an error, and a
 * headless Host playing steps as the program above it calls idle(). The runner tests start a host
 * from HostSettings, advance it with idle() and read the outcome back through the BIOS key calls
 * and the mouse driver. Where the host is to end the process, EXPECT_EXIT runs the code in a child
 * process and checks its exit code and standard error. The screenshot test joins these parts: a
 * script file drives a small painting program twice, and the PNG files are compared.
 */
#include "host/script/Script.h"
#include "host/Host.h"
#include "tests/support/readPng.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string writeFile(const std::string& name, const std::string& text) {
    std::string path = testOutputFile(name);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to a host.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(ScriptParser, ReadsEveryKindOfStep) {
    std::string error;
    // The comment and the blank line give no step, and the carriage return after é is not typed.
    auto steps = parseScript("# comment\n\nkey Alt+X\ntype Hi é\r\nmove 1 2\npress right 3 4\n"
                             "release 5 6\nclick middle 7 8\nwait 12\nshot a.png\n",
                             &error);
    ASSERT_TRUE(steps) << error;
    using K = ScriptStep::Kind;
    std::vector<K> kinds;
    for (const auto& s : *steps)
        kinds.push_back(s.kind);
    // Twelve steps from eight commands: "type Hi é" becomes four keys, one for each character
    // including the space, and a click becomes a press and a release.
    EXPECT_EQ(kinds, (std::vector<K>{K::key, K::key, K::key, K::key, K::key, K::move, K::press,
                                     K::release, K::press, K::release, K::wait, K::shot}));
    // A BIOS code holds the scan code in the high byte and the character in the low byte; with Alt
    // the character is 0.
    EXPECT_EQ(biosKeyCode((*steps)[0].stroke.key, (*steps)[0].stroke.mods), 0x2D00);
    EXPECT_EQ(biosKeyCode((*steps)[1].stroke.key, (*steps)[1].stroke.mods), 0x2348); // H
    EXPECT_EQ((*steps)[3].stroke.key, HostKey::Space);
    // No host key stands for é, so the step carries only its character.
    EXPECT_EQ((*steps)[4].stroke.key, HostKey::None);
    EXPECT_EQ((*steps)[4].character, 0x82); // é in code page 437
    EXPECT_EQ((*steps)[6].button, 1);
    EXPECT_EQ((*steps)[6].x, 3);
    // Buttons count left 0, right 1, middle 2.
    EXPECT_EQ((*steps)[7].button, 0);
    EXPECT_EQ((*steps)[9].button, 2);
    EXPECT_EQ((*steps)[10].ticks, 12);
    EXPECT_EQ((*steps)[11].name, "a.png");
}

TEST(ScriptParser, RejectsMalformedLinesWithTheirNumber) {
    // The snowman fails because code page 437 has no such character, unlike the é accepted above.
    const char* bad[] = {"jump 1 2", "key Hyper+A",      "move 1",         "press left 1",
                         "wait -1",  "shot picture.gif", "shot ../up.png", "click sideways 1 2",
                         "type ☃"};
    for (const char* line : bad) {
        std::string error;
        // A valid first line puts the bad one second, so the reported number must really be
        // counted.
        EXPECT_FALSE(parseScript(std::string("key a\n") + line + "\n", &error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(ScriptRunner, DeliversAStepOnlyWhenNothingIsPending) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.scriptText = "key a\nkey b\nwait 3\nclick 10 20\nkey c\n";
    Host& h = Host::start(settings);
    h.mouse.reset();

    h.idle();
    EXPECT_EQ(h.keyboard.size(), 1);
    h.idle(); // the key has not been read: the next step waits
    EXPECT_EQ(h.keyboard.size(), 1);
    // Reading the key empties the buffer, which lets the next idle() deliver b.
    EXPECT_EQ(h.biosReadKey(), 0x1E61);
    h.idle();
    EXPECT_EQ(h.biosReadKey(), 0x3062);

    uint32_t before = h.ticks();
    // Each idle() takes one tick, so "wait 3" uses up exactly three calls and the press comes on
    // the fourth.
    for (int i = 0; i < 3; ++i) {
        h.idle();
        EXPECT_EQ(h.mouse.pressInfo(MouseDriver::left).count, 0) << "still waiting";
    }
    EXPECT_EQ(h.ticks(), before + 3);
    h.idle();
    MouseDriver::ButtonCount press = h.mouse.pressInfo(MouseDriver::left);
    EXPECT_EQ(press.count, 1);
    EXPECT_EQ(press.x, 10);
    EXPECT_EQ(press.y, 20);
    EXPECT_EQ(h.mouse.state().buttons, 1);
    // The two halves of a click come on separate calls, so a program polling the button state can
    // see it down.
    h.idle();
    EXPECT_EQ(h.mouse.state().buttons, 0);
    EXPECT_FALSE(h.biosKeyWaiting());
    h.idle();
    EXPECT_EQ(h.biosReadKey(), 0x2E63);
}

TEST(ScriptRunner, InputLeftUntakenHoldsTheNextStepForAFewWaitsOnly) {
    HostSettings settings = HostSettings::headlessDefaults();
    // The long wait at the end keeps the script from being used up, which would end the process.
    settings.scriptText = "key a\nkey b\nwait 100000\n";
    Host& h = Host::start(settings);
    h.idle();
    ASSERT_EQ(h.keyboard.size(), 1);
    // A program that only looks elsewhere: the key it leaves may still be on its way to it.
    for (int wait = 1; wait < 3; ++wait) {
        h.idle();
        EXPECT_EQ(h.keyboard.size(), 1) << "wait " << wait;
    }
    // The first call delivered a, and two more left it alone; the third in a row that finds it
    // untaken delivers b as well.
    h.idle();
    EXPECT_EQ(h.keyboard.size(), 2) << "the program waits for something else: go on";
}

// A held button's loop reads only the mouse. A key typed while the button is down waits in the
// BIOS buffer; the release must still come, or the loop would wait for it for ever.
TEST(ScriptRunner, AHeldButtonsLoopGetsTheReleaseWhileAKeyWaits) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.scriptText = "press 40 220\nkey R\nrelease 40 220\nwait 100000\n";
    Host& h = Host::start(settings);
    h.mouse.reset();
    int waits = 0;
    // The limit on waits makes a host that never delivers the press fail the test instead of
    // hanging it. The count runs on into the second loop.
    while (h.mouse.state().buttons == 0 && waits < 100) {
        h.idle();
        ++waits;
    }
    ASSERT_NE(h.mouse.state().buttons, 0);
    while (h.mouse.state().buttons != 0 && waits < 1000) {
        h.idle();
        ++waits;
    }
    EXPECT_EQ(h.mouse.state().buttons, 0) << "no release after " << waits << " waits";
    EXPECT_EQ(h.mouse.releaseInfo(MouseDriver::left).count, 1);
    uint16_t code = 0;
    // The key was never read, so it must still be waiting after the release has overtaken it.
    ASSERT_TRUE(h.biosKeyWaiting(&code));
    EXPECT_EQ(code & 0xFF, 'R');
}

TEST(ScriptRunner, AScriptUsedUpWhileInputLiesUntakenEndsTheRun) {
    EXPECT_EXIT(
        {
            HostSettings settings = HostSettings::headlessDefaults();
            settings.scriptText = "key a\n";
            Host& h = Host::start(settings);
            for (int i = 0; i < 1000; ++i)
                h.idle();
            std::exit(99);
        },
        testing::ExitedWithCode(3), "script ended");
}

// A script given as text is the one the host runs, even beside a file setting that names no file.
TEST(ScriptRunner, TakesTheTextInsteadOfTheFile) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.script = testOutputFile("no-such.script");
    settings.scriptText = "key a\n";
    // Removes a file left at that path, so a host that turned to the file setting would find
    // nothing to play.
    std::filesystem::remove(settings.script);
    Host& h = Host::start(settings);
    h.idle();
    EXPECT_EQ(h.biosReadKey(), 0x1E61);
}

TEST(ScriptRunner, MalformedTextEndsTheRunNamingItsLine) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.scriptText = "key a\njump 1 2\n";
    // The caret requires the message to be the first thing on standard error.
    EXPECT_EXIT(Host::start(settings), testing::ExitedWithCode(2), "^script line 2: unknown step");
}

// A tiny program: each key paints a block whose place and colour come from the key code, and
// the script takes screenshots in between.
[[noreturn]] void runPaintingProgram(const std::string& script, const std::string& shots) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.script = script;
    settings.shots = shots;
    Host& h = Host::start(settings);
    h.setGraphicsMode(true);
    h.mouse.reset();
    h.mouse.show();
    // Nothing here leaves the loop: the process ends inside idle() when the script is used up, so
    // callers need EXPECT_EXIT around it.
    for (;;) {
        uint16_t code;
        if (h.biosKeyWaiting(&code)) {
            h.biosReadKey();
            // For H, code 0x2348, x is 72 * 4 = 288, y is 35 * 7 = 245 and the colour is 8 | 1 =
            // 9. The remainders keep the 30 pixel block inside 640x480: its last column is at most
            // 628 and its last row 468. The | 1 rules out colour 0.
            int x = (code & 0xFF) * 4 % 600, y = (code >> 8) * 7 % 440;
            for (int row = y; row < y + 30; ++row)
                std::memset(h.video.row(0, row) + x, (code & 0xF) | 1, 30);
            continue;
        }
        h.idle();
    }
}

// A file that cannot be opened gives an empty string, so callers must check for that before
// comparing two results.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ScriptRunner, TheSameScriptGivesByteIdenticalScreenshots) {
    std::string script = writeFile("paint.script", "type Hello\nmove 100 100\nshot one.png\n"
                                                   "key F5\nclick 300 200\nwait 5\nshot two.png\n");
    // Separate folders keep the second run from overwriting the files of the first.
    std::string first = testOutputFile("paint-run1");
    std::string second = testOutputFile("paint-run2");
    EXPECT_EXIT(runPaintingProgram(script, first), testing::ExitedWithCode(3), "script ended");
    EXPECT_EXIT(runPaintingProgram(script, second), testing::ExitedWithCode(3), "script ended");
    for (const char* name : {"/one.png", "/two.png"}) {
        std::string a = readAll(first + name), b = readAll(second + name);
        // Without this, two missing files would compare as equal.
        ASSERT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, b) << name;
    }
    // Guards against a run that writes the same picture whatever the script did between the shots.
    EXPECT_NE(readAll(first + "/one.png"), readAll(first + "/two.png"));

    // The pointer is composed into the shot at the scripted position (hot spot 0, 0).
    std::vector<uint32_t> pixels;
    int w = 0, hgt = 0;
    ASSERT_TRUE(readPng(first + "/one.png", pixels, w, hgt));
    ASSERT_EQ(w, 640);
    // Pixels are indexed row * 640 + column; this one lies one right and one down from the
    // scripted position 100, 100.
    EXPECT_EQ(pixels[101 * 640 + 101], 0xFFFFFFu) << "white inside the arrow";
    EXPECT_EQ(pixels[101 * 640 + 100], 0x000000u) << "black on its edge";
}

} // namespace

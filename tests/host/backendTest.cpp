// The host reaches every back end through one seam: it presents what changed, polls while the
// program works and hands each wait for input to the back end's idle, with the time until the
// program's next own work. A recording back end stands in for the window.

#include "host/Host.h"
#include "host/dos/FolderDosDrive.h"

#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

namespace {

// What the host asked of the recording window.
struct Calls {
    std::vector<int> idleTimeouts;
    int presents = 0;
    std::vector<bool> visible;
    WindowLook look;    // what the factory was handed
    int blinkTicks = 0; // > 0: the window blinks figures by itself for that many ticks
    std::vector<BlinkPicture> blinks;
    std::vector<uint32_t> endedAfter;
};
Calls calls;

class RecordingWindow final : public Backend {
public:
    // As the browser page: it shows a blinking figure's toggles by itself, here by letting the
    // real clock run for blinkTicks ticks before input "arrives".
    bool blinksByItself() const override { return calls.blinkTicks > 0; }
    bool idleBlinking(const BlinkPicture& picture) override {
        calls.blinks.push_back(picture);
        const uint32_t until = picture.firstTick + uint32_t(calls.blinkTicks);
        while (int32_t(until - Host::get().timer.ticks()) > 0)
            usleep(5000);
        return true;
    }
    void endBlink(uint32_t toggles) override { calls.endedAfter.push_back(toggles); }
    void setVisible(bool visible) override { calls.visible.push_back(visible); }
    void poll(HostInput&) override {}
    void wait(HostInput&, int) override {}
    void idle(HostInput&, int timeoutMs) override { calls.idleTimeouts.push_back(timeoutMs); }
    void present(const ShownFrame&) override { ++calls.presents; }
    void setTone(int) override {}
};

std::unique_ptr<Backend> openRecordingWindow(const WindowLook& look, int, bool, bool,
                                             std::string*) {
    calls.look = look;
    return std::make_unique<RecordingWindow>();
}

// A window on the virtual clock, so that the times the host hands over are exact (a window
// that blinks by itself needs the real one).
Host& windowHost(const std::string& script = "", bool realClock = false) {
    calls = {};
    HostSettings settings = HostSettings::headlessDefaults();
    settings.virtualClock = !realClock;
    settings.video = HostSettings::Video::window;
    settings.scriptText = script;
    Host::setWindowFactory(&openRecordingWindow);
    return Host::start(settings);
}

int msUntilTick(Host& h, uint32_t tick) {
    return int((TimerTick::tickStartMicros(tick) - h.timer.microseconds() + 999) / 1000);
}

TEST(BackendSeam, AWindowWaitsUntilTheProgramsNextTickOrForInputAlone) {
    Host& h = windowHost();
    ASSERT_TRUE(h.displayAvailable());
    h.setGraphicsMode(true);
    EXPECT_EQ(calls.visible, std::vector<bool>{true});
    h.waitTicks(5);
    const uint32_t now = h.ticks();
    const int expected = msUntilTick(h, now + 18);
    h.idleUntil(now + 18);
    h.idleUntil(noWake);
    EXPECT_EQ(calls.idleTimeouts, (std::vector<int>{expected, -1}));
    EXPECT_EQ(h.ticks(), now) << "a window's idle moves no clock of its own";
}

TEST(BackendSeam, WithTheScreenOffAWaitLastsATickAtMost) {
    Host& h = windowHost();
    ASSERT_TRUE(h.displayAvailable());
    h.waitTicks(3);
    const int expected = msUntilTick(h, h.ticks() + 1);
    h.idleUntil(noWake);
    EXPECT_EQ(calls.idleTimeouts, std::vector<int>{expected});
}

TEST(BackendSeam, OnlyAChangedScreenIsPresented) {
    Host& h = windowHost();
    h.setGraphicsMode(true);
    h.idle();
    const int first = calls.presents;
    EXPECT_EQ(first, 1) << "the first frame after graphics mode came on";
    h.idle();
    EXPECT_EQ(calls.presents, first) << "nothing changed";
    h.video.row(0, 100)[5] = 9;
    h.idle();
    EXPECT_EQ(calls.presents, first + 1);
}

// The window is handed what it shows as it opens: the program's name as its class, the program's
// title for its messages, the title bar naming the drive the program asked for (only that one),
// and the icon that main gave the host.
TEST(BackendSeam, TheWindowIsHandedItsTitlesAndTheProgramsIcon) {
    static const uint32_t pixels[4] = {0xFF000000, 0xFFFFFFFF, 0xFF0000AA, 0xFFAA0000};
    Host::setWindowIcon({2, pixels});
    const struct {
        char drive; // the drive the title names, 0 for none
        std::string title;
    } cases[] = {{0, Host::programTitle()}, {'D', Host::programTitle() + " - D: /"}};
    for (const auto& c : cases) {
        HostSettings settings = HostSettings::headlessDefaults();
        settings.video = HostSettings::Video::window;
        settings.drives['D'] = "/";
        Host::setWindowFactory(&openRecordingWindow);
        calls = {};
        Host& h = Host::start(settings);
        if (c.drive) h.nameDriveInTitle(c.drive);
        ASSERT_TRUE(h.displayAvailable());
        EXPECT_EQ(calls.look.title, c.title);
        EXPECT_EQ(calls.look.windowClass, Host::programName());
        EXPECT_EQ(calls.look.programTitle, Host::programTitle());
        EXPECT_EQ(calls.look.icon.size, 2);
        EXPECT_EQ(calls.look.icon.pixels, pixels);
    }
    Host::setWindowIcon({});
}

// A script laid over a window drives it: the frames go to the window, the input and the clock
// come from the script.
TEST(BackendSeam, AScriptPlaysOverAWindow) {
    Host& h = windowHost("key a\nwait 100000\n");
    h.setGraphicsMode(true);
    const uint32_t before = h.ticks();
    h.idle();
    EXPECT_EQ(h.biosReadKey(), 0x1E61);
    EXPECT_EQ(h.ticks(), before + 1) << "a scripted wait is one tick";
    EXPECT_TRUE(calls.idleTimeouts.empty()) << "the script answers the wait, not the window";
    EXPECT_GE(calls.presents, 1);
}

// No display: the headless screen stands in and says there are no graphics, and a script still
// gives the program its input.
TEST(BackendSeam, NoDisplayHasNoGraphicsButPlaysTheScript) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.video = HostSettings::Video::none;
    settings.scriptText = "key b\nwait 100000\n";
    Host& h = Host::start(settings);
    EXPECT_FALSE(h.displayAvailable());
    h.idle();
    EXPECT_EQ(h.biosReadKey(), 0x3062);
}

TEST(BackendSeam, HeadlessWithNoScriptEndsAtTheFirstWaitForInput) {
    EXPECT_EXIT(
        {
            Host::start(HostSettings::headlessDefaults());
            host().idle();
            std::exit(99);
        },
        testing::ExitedWithCode(3), "script ended");
}

std::shared_ptr<DosDrive> backEndsDrive() {
    return std::make_shared<FolderDosDrive>("/the-back-ends-drive");
}

// A back end may bring drive C (the browser's store): the hosts made after it is set have it, and
// a setting that maps drive C still wins.
TEST(BackendSeam, TheBackEndsDriveCIsDriveCOfTheHostsMadeAfter) {
    Host::setDriveCFactory(&backEndsDrive);
    EXPECT_EQ(Host::start(HostSettings::headlessDefaults()).files.driveFolder('C'),
              "/the-back-ends-drive");
    HostSettings mapped = HostSettings::headlessDefaults();
    mapped.drives['C'] = "/a-folder";
    EXPECT_EQ(Host::start(mapped).files.driveFolder('C'), "/a-folder");
    Host::setDriveCFactory(nullptr);
    EXPECT_EQ(Host::start(HostSettings::headlessDefaults()).files.driveFolder('C'), ".");
}

// A figure blinked while the program waits: a window that shows the toggles by itself gets both
// pictures and the program sleeps; before the input is delivered the figure is as after the
// toggles that came, and its owner is told the last. A field that goes before the wait leaves
// nothing behind for the host to call.
TEST(BackendSeam, AFigureBlinksWhileTheProgramSleepsAndAGoneOwnersBlinkIsDropped) {
    for (const bool forgotten : {false, true}) {
        SCOPED_TRACE(forgotten ? "owner gone" : "owner waits");
        Host& h = windowHost("", true);
        h.setGraphicsMode(true);
        h.idle();
        calls.idleTimeouts.clear();
        calls.blinkTicks = 3;
        uint8_t& pixel = h.video.row(0, 10)[10];
        const uint8_t before = pixel;
        int toggles = 0;
        std::vector<uint32_t> caughtUp;
        const uint32_t owner = 0;
        const uint32_t due = h.ticks() + 1;
        h.blinkBy(
            &owner, due, 1,
            [&] {
                pixel ^= 15;
                h.video.markRows(0, 10, 10);
                ++toggles;
            },
            [&](uint32_t last) { caughtUp.push_back(last); });
        if (forgotten) h.forgetBlink(&owner);
        h.idleUntil(due);
        if (forgotten) {
            EXPECT_TRUE(calls.blinks.empty());
            EXPECT_EQ(toggles, 0) << "the host called into a field that had gone";
            continue;
        }
        ASSERT_EQ(calls.blinks.size(), 1u);
        EXPECT_EQ(calls.blinks[0].firstTick, due);
        ASSERT_EQ(calls.endedAfter.size(), 1u);
        const uint32_t came = calls.endedAfter[0];
        EXPECT_GE(came, 3u);
        EXPECT_EQ(pixel != before, came % 2 == 1) << came << " toggles came";
        EXPECT_EQ(caughtUp, std::vector<uint32_t>{due + came - 1});
        EXPECT_TRUE(calls.idleTimeouts.empty()) << "the program slept through the toggles";
    }
}

} // namespace

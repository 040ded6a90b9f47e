// The host reaches every back end through one seam: it presents what changed, polls while the
// program works and hands each wait for input to the back end's idle, with the time until the
// program's next own work. A recording back end stands in for the window.

#include "host/Host.h"
#include "host/dos/FolderDosDrive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the host asked of the recording window.
struct Calls {
    std::vector<int> idleTimeouts;
    int presents = 0;
    std::vector<bool> visible;
    WindowLook look; // what the factory was handed
};
Calls calls;

class RecordingWindow final : public Backend {
public:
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

// A window on the virtual clock, so that the times the host hands over are exact.
Host& windowHost(const std::string& script = "") {
    calls = {};
    HostSettings settings = HostSettings::headlessDefaults();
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

} // namespace

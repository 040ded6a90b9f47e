/*
 * Drives the scripted application through its event queue and checks what comes out: idle turns,
 * keys turned into commands, commands switched off and on, hint texts and the ways a run ends.
 * Most tests post events first and then take them with getEvent, or let execView or execute run
 * until a command ends the loop. Listening views on the desktop record what reached them, so a
 * test can count deliveries afterwards. The application, desktop, status line and menu bar are
 * reached through globals, which the last test expects to be null once the application is
 * destroyed.
 */
#include "AppFixture.h"
#include "host/keyboard/biosKeys.h"

#include "toolkit/core/Dialog.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// A status line that only remembers what it was told.
class FakeHintLine : public HintLine {
public:
    FakeHintLine() : HintLine(Point{0, 450}, Point{640, 30}, 11) {}
    void update(uint16_t helpCtx) override { updates.push_back(helpCtx); }
    std::vector<uint16_t> updates;
};

// Command broadcasts carry the command number in the pointer-sized infoPtr. Cutting it to 16 bits
// lets it be compared with a plain command such as 1019.
uint16_t lowWord(void* info) {
    return uint16_t(reinterpret_cast<uintptr_t>(info));
}

class ApplicationTest : public AppFixture {
protected:
    // A focused view on the desktop that hears every broadcast the desktop gets.
    ListeningView* addListener(uint16_t helpCtx = 0) {
        // Selectable, so that inserting it gives it the focus; its help context is then the one
        // the idle step hands to the status line.
        auto* v = new ListeningView(Point{10, 10}, Point{40, 20}, ofSelectable);
        v->helpCtx = helpCtx;
        desktop->insert(v);
        return v;
    }
};

TEST_F(ApplicationTest, EveryTakeFromAnEmptyQueueRunsTheIdleStep) {
    // The application owns the line once it is inserted, so the fixture's teardown destroys it and
    // the test must not.
    statusLine = new FakeHintLine;
    app->insert(statusLine);
    auto* fake = static_cast<FakeHintLine*>(statusLine);
    ListeningView* listener = addListener(5);
    for (int i = 0; i < 3; ++i) {
        Event e;
        app->getEvent(e);
        EXPECT_EQ(e.what, evNothing);
    }
    EXPECT_EQ(app->idles, 3);
    EXPECT_EQ(fake->updates, (std::vector<uint16_t>{5, 5, 5}));
    ASSERT_EQ(listener->count(evBroadcast, cmIdle), 3);
    EXPECT_EQ(listener->seen.back().infoPtr, app);

    postEvent(keyEvent(0x1E61));
    Event e;
    app->getEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(app->idles, 3); // an event is no idle turn
}

TEST_F(ApplicationTest, NewestEnabledHotKeyWins) {
    constexpr uint16_t altX = kbAltX;
    app->hotKeys.pushFront(altX, 100);
    app->hotKeys.pushFront(altX, 200);
    // Posts a fresh Alt-X on each call, because the application changes the event it hands out
    // according to which commands are enabled at that moment.
    auto take = [&] {
        postEvent(keyEvent(altX, kbAltShift));
        Event e;
        app->getEvent(e);
        return e;
    };
    Event e = take();
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.command, 200);
    // The entry for 200 stays in the list but is passed over, so the search goes on to the older
    // entry for 100.
    app->disableCommand(200);
    e = take();
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.command, 100);
    app->disableCommand(100);
    e = take(); // no enabled command: an ordinary key
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyCode, altX);
    EXPECT_EQ(e.shiftState, kbAltShift);
}

TEST_F(ApplicationTest, HotKeysApplyToEventsTakenByKind) {
    app->hotKeys.pushFront(kbF10, 7);
    // Command 50 is queued ahead of the key and must be skipped, as only key events are asked for.
    postEvent(commandEvent(50));
    postEvent(keyEvent(kbF10));
    Event e;
    app->getEventOfKind(e, evKeyDown);
    // The kind is matched before the hot key is applied: the caller asked for evKeyDown and still
    // receives a command.
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.command, 7);
}

TEST_F(ApplicationTest, DisablingTwiceKeepsOneEntryThatOneEnableClears) {
    ListeningView* listener = addListener();
    app->disableCommand(1019);
    app->disableCommand(1019);
    EXPECT_FALSE(app->commandEnabled(1019));
    EXPECT_FALSE(listener->commandEnabled(1019)); // asked up the owner chain
    EXPECT_TRUE(app->commandEnabled(1007));
    app->enableCommand(1019);
    EXPECT_TRUE(app->commandEnabled(1019));
    EXPECT_FALSE(app->disabledCommands.containsValue(1019));

    // The broadcast goes out on each call, even when the second disable changes nothing: two
    // disables give two broadcasts but one list entry.
    ASSERT_EQ(listener->count(evBroadcast, cmCommandDisabled), 2);
    ASSERT_EQ(listener->count(evBroadcast, cmCommandEnabled), 1);
    for (const Event& e : listener->seen) {
        // Idle broadcasts are left out because their infoPtr is the application, not a command
        // number.
        if (e.what == evBroadcast && e.command != cmIdle) {
            EXPECT_EQ(lowWord(e.infoPtr), 1019);
        }
    }
}

struct HintCase {
    uint16_t ctx;
    const char* hint;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << "context " << c.ctx;
}

class ApplicationHintTest : public ApplicationTest, public testing::WithParamInterface<HintCase> {};

TEST_P(ApplicationHintTest, HintOfHelpContext) {
    EXPECT_STREQ(app->getHint(GetParam().ctx), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ApplicationHintTest,
                         testing::Values(HintCase{0, "Test program hint"},
                                         HintCase{1, "Accept and continue"},
                                         HintCase{2, "Print this information"},
                                         HintCase{3, "Release the mouse to stop dragging"},
                                         HintCase{4, "Press Enter to Place, ESC to Cancel"},
                                         HintCase{5, "Cancel requested operation and continue"},
                                         HintCase{6, ""}, HintCase{7, ""}, HintCase{0xFFFF, ""}));

TEST_F(ApplicationTest, QuitInsideAModalDialogReachesOnlyTheDialog) {
    auto* d = new Dialog(Point{100, 60}, Point{300, 180}, testColor::dialog, "Quit", testScheme);
    auto* field = new ListeningView(Point{10, 10}, Point{50, 20}, ofSelectable);
    d->insert(field);
    // Both commands are queued before the dialog starts. It takes cmQuit first, passes it to its
    // field and keeps running; cmOK then ends it.
    postEvent(commandEvent(cmQuit));
    postEvent(commandEvent(cmOK));
    EXPECT_EQ(desktop->execView(d), cmOK);
    EXPECT_EQ(field->count(evCommand, cmQuit), 1);
    // Still zero: the quit taken inside the dialog has not marked the application as ended, so the
    // execute below has to be ended by a second cmQuit.
    EXPECT_EQ(app->endState, 0);
    destroyView(d);

    postEvent(commandEvent(cmQuit));
    EXPECT_EQ(app->execute(), quitEndState);
}

TEST_F(ApplicationTest, HostWindowCloseButtonQuits) {
    ListeningView* listener = addListener();
    Host::get().quitRequested();
    EXPECT_EQ(app->execute(), quitEndState);
    EXPECT_EQ(listener->count(evCommand, cmQuit), 1);
}

// A box reads events of its own: a close request made while it runs is not one of them. It waits
// until the box has ended and then comes ahead of what was queued meanwhile.
TEST_F(ApplicationTest, HostWindowCloseDuringAModalDialogQuitsOnceItHasEnded) {
    ListeningView* listener = addListener();
    auto* d = new Dialog(Point{100, 60}, Point{300, 180}, testColor::dialog, "Box", testScheme);
    auto* field = new ListeningView(Point{10, 10}, Point{50, 20}, ofSelectable);
    d->insert(field);
    Host::get().quitRequested();
    postEvent(commandEvent(cmOK));
    EXPECT_EQ(desktop->execView(d), cmOK);
    EXPECT_EQ(field->count(evCommand, cmQuit), 0);
    destroyView(d);

    constexpr uint16_t queuedCommand = 300;
    // Posted after the close request but before execute. The quit is delivered first and ends the
    // loop, so this command never reaches the listener.
    postEvent(commandEvent(queuedCommand));
    EXPECT_EQ(app->execute(), quitEndState);
    EXPECT_EQ(listener->count(evCommand, cmQuit), 1);
    EXPECT_EQ(listener->count(evCommand, queuedCommand), 0);
}

TEST_F(ApplicationTest, DestroyingTheApplicationDestroysItsBands) {
    statusLine = new FakeHintLine;
    app->insert(statusLine);
    menuBar = new ListeningView(Point{0, 0}, Point{640, 30});
    app->insert(menuBar);
    destroyView(app);
    // Cleared so that the fixture's teardown passes null to destroyView instead of a destroyed
    // application.
    app = nullptr;
    EXPECT_EQ(application, nullptr);
    EXPECT_EQ(desktop, nullptr);
    EXPECT_EQ(statusLine, nullptr);
    EXPECT_EQ(menuBar, nullptr);
}

} // namespace

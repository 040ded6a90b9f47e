// The tests' hang guard, as the scripted application runs it: a loop left waiting fails the test
// with a message naming it and is ended, a little harder each time it is found waiting again, and
// whatever the loop, the binary goes on: the same application runs its next dialog normally.

#include "AppFixture.h"

#include "toolkit/core/Dialog.h"

#include <gtest/gtest-spi.h>

#include <ostream>
#include <string>

namespace {

// A dialog that swallows every key, Esc included; its end commands still end it.
class KeyDeafDialog : public Dialog {
public:
    using Dialog::Dialog;
    void handleEvent(Event& event) override {
        if (event.what == evKeyDown) clearEvent(event);
        Dialog::handleEvent(event);
    }
};

// A loop of its own that reads events for ever and answers none.
class EndlessLoop : public View {
public:
    EndlessLoop() : View(Point{10, 10}, Point{20, 20}, 0) { setName("EndlessLoop"); }
    int execute() override {
        for (;;) {
            Event event;
            getEvent(event);
        }
    }
};

enum class Loop { dialog, keyDeafDialog, endless, application };

struct HangCase {
    const char* name;
    Loop loop;
    int keyEvery; // a key posted every so many turns (0: none), the last one being cmOK instead
    int keys;
    int rescues; // the times the loop was found waiting
    bool thrown; // left by the guard's exception
    int endCode; // what the loop returned, when it returned
    const char* where;
};

void PrintTo(const HangCase& c, std::ostream* os) {
    *os << c.name;
}

class HangGuardTest : public AppFixture, public ::testing::WithParamInterface<HangCase> {
protected:
    int runLoop(Loop loop) {
        if (loop == Loop::application) return app->execute();
        View* v = nullptr;
        if (loop == Loop::endless)
            v = new EndlessLoop;
        else if (loop == Loop::keyDeafDialog)
            v = new KeyDeafDialog(Point{100, 60}, Point{300, 180}, testColor::dialog, "Deaf",
                                  testScheme);
        else
            v = new Dialog(Point{100, 60}, Point{300, 180}, testColor::dialog, "Waiting",
                           testScheme);
        ran = v;
        return desktop->execView(v);
    }
    void TearDown() override {
        // A loop left by the exception stays on the desktop, which destroys it.
        if (ran && !ran->owner) destroyView(ran);
        AppFixture::TearDown();
    }
    View* ran = nullptr;
};

TEST_P(HangGuardTest, AWaitingLoopFailsNamingItselfAndIsEnded) {
    const HangCase& c = GetParam();
    int sent = 0;
    app->onTurn = [&](int turn) {
        if (c.keyEvery == 0 || turn % c.keyEvery != 0 || sent == c.keys) return;
        ++sent;
        postEvent(sent < c.keys ? keyEvent('x') : commandEvent(cmOK));
    };
    testing::TestPartResultArray failures;
    int code = -1;
    bool thrown = false;
    {
        testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        try {
            code = runLoop(c.loop);
        } catch (const HangGuard::Stuck& stuck) {
            thrown = true;
            EXPECT_NE(std::string(stuck.what()).find(c.where), std::string::npos) << stuck.what();
        }
    }
    ASSERT_EQ(failures.size(), c.rescues);
    for (int i = 0; i < failures.size(); ++i) {
        const std::string message = failures.GetTestPartResult(i).message();
        EXPECT_NE(
            message.find("a loop kept waiting after its input ran out, " + std::string(c.where)),
            std::string::npos)
            << message;
        EXPECT_NE(message.find(std::to_string(HangGuard::turnLimit) + " turns without input"),
                  std::string::npos)
            << message;
    }
    EXPECT_EQ(app->guard.rescues(), c.rescues);
    EXPECT_EQ(thrown, c.thrown);
    if (!c.thrown) {
        EXPECT_EQ(code, c.endCode);
    }

    // The binary goes on: the next dialog runs to its end without a failure.
    app->onTurn = nullptr;
    auto* next = new Dialog(Point{100, 60}, Point{300, 180}, testColor::dialog, "Next", testScheme);
    postEvent(commandEvent(cmOK));
    EXPECT_EQ(desktop->execView(next), cmOK);
    destroyView(next);
    EXPECT_EQ(app->guard.rescues(), c.rescues);
}

const HangCase hangCases[] = {
    {"DialogEndedByEsc", Loop::dialog, 0, 0, 1, false, cmCancel, "in the modal Dialog \"Waiting\""},
    {"KeyDeafDialogEndedAsTheModalView", Loop::keyDeafDialog, 0, 0, 2, false, cmCancel,
     "in the modal Dialog \"Deaf\""},
    {"EndlessLoopLeftByTheException", Loop::endless, 0, 0, 3, true, 0, "in the modal EndlessLoop"},
    {"ApplicationsOwnLoopQuit", Loop::application, 0, 0, 2, false, quitEndState,
     "in the application's own loop, the focus on Desktop"},
    // Input now and then, each time just inside the limit, for longer than three limits: never
    // taken for a hang.
    {"InputInsideTheLimitIsNoHang", Loop::keyDeafDialog, HangGuard::turnLimit - 1, 4, 0, false,
     cmOK, ""},
};
INSTANTIATE_TEST_SUITE_P(Loops, HangGuardTest, ::testing::ValuesIn(hangCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

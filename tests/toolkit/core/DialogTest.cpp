/*
 * Runs dialogs modally against events queued beforehand and checks which command ends the run and
 * what is left behind. run() posts its events, then hands the dialog to execView on the desktop,
 * which returns the ending command. It also notes the dialog in a list, so the object outlives the
 * assertions and is destroyed in TearDown.
 */
#include "AppFixture.h"

#include "toolkit/core/Client.h"
#include "toolkit/core/Dialog.h"

#include <vector>

namespace {

class DialogTest : public AppFixture {
protected:
    // The type parameter lets a test run a subclass, provided it takes Dialog's constructor
    // arguments.
    template <class D = Dialog> D* makeDialog() {
        return new D(Point{100, 60}, Point{300, 180}, testColor::dialog, "Dialog", testScheme);
    }
    // Runs the dialog modally on the desktop with the given events queued first; the fixture
    // destroys it afterwards, as the programs do.
    int run(Dialog* d, std::initializer_list<Event> events) {
        for (const Event& e : events)
            postEvent(e);
        ran.push_back(d);
        return desktop->execView(d);
    }
    void TearDown() override {
        for (Dialog* d : ran)
            destroyView(d);
        AppFixture::TearDown();
    }
    std::vector<Dialog*> ran;
};

TEST_F(DialogTest, EscEndsAModalDialogWithCancelWithoutACancelButton) {
    Dialog* d = makeDialog();
    d->insert(new ListeningView(Point{10, 10}, Point{50, 20}, ofSelectable));
    EXPECT_EQ(run(d, {keyEvent(kbEsc), commandEvent(cmOK)}), cmCancel);
    EXPECT_EQ(eventQueue.size(), 1); // ended before the next event was taken
}

TEST_F(DialogTest, EnterWithNoDefaultViewBecomesAnUnansweredDefaultBroadcast) {
    Dialog* d = makeDialog();
    auto* field = new ListeningView(Point{10, 10}, Point{50, 20}, ofSelectable);
    d->insert(field);
    // The broadcast is queued behind whatever is waiting; end the run once all is taken.
    app->onIdle = [] { postEvent(commandEvent(cmYes)); };
    EXPECT_EQ(run(d, {keyEvent(kbEnter)}), cmYes);
    ASSERT_EQ(field->count(evBroadcast, cmDefault), 1);
    for (const Event& e : field->seen) {
        if (e.what == evBroadcast && e.command == cmDefault) {
            // A taken broadcast names its taker in infoPtr, so null means nobody had answered when
            // the field saw it.
            EXPECT_EQ(e.infoPtr, nullptr);
        }
    }
}

class DialogEndCodeTest : public DialogTest, public testing::WithParamInterface<uint16_t> {};

TEST_P(DialogEndCodeTest, EndsAModalDialogOnly) {
    uint16_t code = GetParam();
    EXPECT_EQ(run(makeDialog(), {commandEvent(code)}), code);

    // Merely inserted and not run modally, the dialog must leave the same command untouched.
    Dialog* open = makeDialog();
    desktop->insert(open);
    Event e = commandEvent(code);
    open->handleEvent(e);
    EXPECT_EQ(e.what, evCommand); // not taken
    EXPECT_EQ(open->endState, 0);
    EXPECT_EQ(open->owner, desktop);
}

INSTANTIATE_TEST_SUITE_P(Codes, DialogEndCodeTest, testing::Values(cmCancel, cmOK, cmYes, cmNo));

TEST_F(DialogTest, OtherCommandsDoNotEndTheDialog) {
    Dialog* d = makeDialog();
    auto* field = new ListeningView(Point{10, 10}, Point{50, 20}, ofSelectable);
    d->insert(field);
    // The first two commands pass without ending the run, so the result comes from the third.
    EXPECT_EQ(run(d, {commandEvent(cmDefault), commandEvent(7), commandEvent(cmNo)}), cmNo);
    EXPECT_EQ(field->count(evCommand, 7), 1);
}

class RefusingDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Refusing cmOK sends the modal loop on to its next event; other codes get the base class's
    // answer.
    bool valid(uint16_t command) override {
        if (command == cmOK) {
            ++refusals;
            return false;
        }
        return Dialog::valid(command);
    }
    int refusals = 0;
};

TEST_F(DialogTest, DialogRefusingOkKeepsRunning) {
    auto* d = makeDialog<RefusingDialog>();
    EXPECT_EQ(run(d, {commandEvent(cmOK), commandEvent(cmNo)}), cmNo);
    EXPECT_EQ(d->refusals, 1);
}

TEST_F(DialogTest, ModalRunLeavesAnUnownedDialogOffTheDesktop) {
    // execView is called directly here, not through run(), so the test must destroy this dialog
    // itself.
    Dialog* d = makeDialog();
    postEvent(commandEvent(cmOK));
    EXPECT_EQ(desktop->execView(d), cmOK);
    EXPECT_EQ(d->owner, nullptr);
    EXPECT_FALSE(d->state & sfModal);
    EXPECT_EQ(modalView, nullptr);
    destroyView(d);

    // A dialog that had an owner before its run stays inserted afterwards.
    Dialog* kept = makeDialog();
    desktop->insert(kept);
    postEvent(commandEvent(cmOK));
    EXPECT_EQ(desktop->execView(kept), cmOK);
    EXPECT_EQ(kept->owner, desktop);
}

} // namespace

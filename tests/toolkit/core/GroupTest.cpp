/*
 * Checks how a Group keeps its list of children and its current child, spreads state bits,
 * delivers events, runs modally, and draws and destroys its tree. Small View subclasses serve as
 * probes: they log what they are handed, end their owner's loop through endState or count
 * destructions, and the tests read those records afterwards. A child inserted later lies above the
 * earlier ones, so the order of the insert calls decides many of the expected results. Modal tests
 * queue their commands before calling execute or execView, because these return only once an end
 * code has been accepted.
 */
#include "ViewFixture.h"

#include "toolkit/core/Group.h"

#include <string>
#include <vector>

namespace {

// Records every event it is handed (and its owner's phase at the time) in a shared log, and
// clears the kinds it is told to take.
class Recorder : public View {
public:
    // The log is held by reference and must outlive the view. The fixture's member does, since
    // root and its children are destroyed in TearDown, before the fixture's own members go.
    Recorder(std::vector<std::string>& log, const char* tag, Point origin = {0, 0},
             Point size = {50, 50})
        : View(origin, size, 0), log(log), tag(tag) {
        // Keys are not part of the default mask; without this bit the group would pass the view
        // over for them.
        eventMask |= evKeyDown;
    }
    void handleEvent(Event& e) override {
        // The digit is the owner's phase: 0 for the pre-process pass, 1 for the focused child, 2
        // for the post-process pass. Mouse events and broadcasts arrive with 1.
        log.push_back(tag + std::to_string(owner->phase));
        // takes is a mask of event kinds. Clearing the event stops it from reaching the children
        // that would come next.
        if (e.what & takes) clearEvent(e);
    }
    std::vector<std::string>& log;
    std::string tag;
    uint16_t takes = 0;
};

// Ends its owner's modal loop with the command it receives.
class Ender : public View {
public:
    // Being selectable makes it the current child when inserted, so commands reach it in the
    // focused phase.
    Ender() : View(Point{0, 0}, Point{20, 20}, 0) { options |= ofSelectable; }
    void handleEvent(Event& e) override {
        if (e.what == evCommand) {
            // Setting endState is what stops the owner's loop. The two pointers below are noted
            // now because they describe the situation during the run, which is gone once execView
            // returns.
            owner->endState = int16_t(e.command);
            seenModal = modalView;
            ownerCurrent = owner->owner ? owner->owner->current : nullptr;
            clearEvent(e);
        }
    }
    View* seenModal = nullptr;
    View* ownerCurrent = nullptr;
};

// A group that refuses to end with cmOK and counts how often it was asked.
class Picky : public Group {
public:
    Picky() : Group(Point{10, 10}, Point{100, 100}, 0) {}
    // cmOK is refused without asking the children, and for other codes the base class decides. The
    // code is recorded first, so refused attempts show up in the list too.
    bool valid(uint16_t c) override {
        asked.push_back(c);
        return c != cmOK && Group::valid(c);
    }
    std::vector<uint16_t> asked;
};

// The count lives outside the objects because it is read after they are gone. A test has to set it
// to zero before relying on it.
int destroyed = 0;
class Counted : public View {
public:
    Counted() : View(Point{0, 0}, Point{10, 10}, 0) {}
    ~Counted() override { ++destroyed; }
};

// Reports a fixed width and appends the x it is given to a list shared with its siblings, so the
// list shows the order of placing as well as the positions.
class StripView : public View {
public:
    StripView(int width, std::vector<int>& places)
        : View(Point{0, 0}, Point{10, 10}, 0), width(width), places(places) {}
    int stripWidth() override { return width; }
    void stripPlace(int x, int) override { places.push_back(x); }
    int width;
    std::vector<int>& places;
};

class GroupTest : public ViewFixture {
protected:
    // The option must be set before the insert, because that is when a selectable child becomes
    // its owner's current one. Each call therefore moves the selection to the view it returns.
    View* selectable(Group* owner, int x, uint16_t color = 1) {
        View* v = new View(Point{int16_t(x), 0}, Point{20, 20}, color);
        v->options |= ofSelectable;
        owner->insert(v);
        return v;
    }
    std::vector<std::string> log;
};

TEST_F(GroupTest, InsertIntoAVisibleGroupSelectsShowsAndDraws) {
    View* v = new View(Point{0, 0}, Point{40, 20}, 6);
    // Selecting and centring both happen during insert, so these options have to be in place
    // before it.
    v->options |= ofSelectable | ofCenterX | ofCenterY;
    root->insert(v);
    EXPECT_EQ(v->owner, root);
    EXPECT_EQ(root->current, v);
    EXPECT_EQ(v->state & (sfSelected | sfVisible), sfSelected | sfVisible);
    EXPECT_EQ(v->origin, (Point{300, 230})); // (639 - 39) >> 1, (479 - 19) >> 1
    // A size is stored as one less than asked for, 40 by 20 becoming 39 by 19, and drawing
    // includes the far edge. The painted corners are therefore (300, 230) and (300 + 39, 230 +
    // 19).
    EXPECT_EQ(pixel(300, 230), 6);
    EXPECT_EQ(pixel(339, 249), 6);

    // Inserting into a group that is not itself on screen selects the child but neither shows nor
    // draws it.
    Group* hidden = new Group(Point{0, 300}, Point{100, 100}, 0);
    View* w = selectable(hidden, 0, 7);
    EXPECT_EQ(hidden->current, w);
    EXPECT_FALSE(w->state & sfVisible);
    EXPECT_EQ(pixel(0, 300), 0);
    root->insert(hidden); // inserting the group shows and draws its children too
    EXPECT_TRUE(w->state & sfVisible);
    EXPECT_EQ(pixel(0, 300), 7);
}

TEST_F(GroupTest, RemovingTheCurrentChildSelectsThePreviousOne) {
    View* a = selectable(root, 0);
    View* b = selectable(root, 30);
    View* plain = new View(Point{60, 0}, Point{20, 20}, 0);
    root->insert(plain);
    View* c = selectable(root, 90);
    ASSERT_EQ(root->current, c);
    root->remove(c);
    // plain lies between b and c but is not selectable, so the search for a new current child goes
    // back past it.
    EXPECT_EQ(root->current, b);
    EXPECT_TRUE(b->state & sfSelected);
    EXPECT_EQ(c->owner, nullptr);
    EXPECT_FALSE(c->state & sfVisible);
    EXPECT_EQ(root->last, plain);
    root->remove(a);
    EXPECT_EQ(root->first, b);
    EXPECT_EQ(b->prev, nullptr);
    root->remove(b);
    root->remove(plain);
    EXPECT_EQ(root->first, nullptr);
    EXPECT_EQ(root->last, nullptr);
    EXPECT_EQ(root->current, nullptr);
    // remove() only unlinks a view. With all four out of root, its teardown no longer reaches
    // them.
    for (View* v : {a, b, c, plain})
        destroyView(v);
}

TEST_F(GroupTest, SelectNextWrapsAndSkipsUnselectableChildren) {
    View* a = selectable(root, 0);
    root->insert(new View(Point{30, 0}, Point{20, 20}, 0));
    View* c = selectable(root, 60);
    // c is current after the inserts. Of the two calls in opposite directions, one has to pass
    // over the middle view and the other has to wrap round an end of the list.
    root->selectNext(true);
    EXPECT_EQ(root->current, a);
    root->selectNext(false);
    EXPECT_EQ(root->current, c);
    EXPECT_FALSE(a->state & sfSelected);
}

// The two flags say whether the previous and the new current child should carry sfSelected after
// setCurrent was called with this mode.
struct CurrentCase {
    int mode;
    bool oldSelected, newSelected;
};

class SetCurrentTest : public GroupTest, public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(SetCurrentTest, ModesDecideWhoIsMarkedSelected) {
    const CurrentCase& c = GetParam();
    // Set before the first insert, so that a receives the focus along with the selection and there
    // is a focus to move.
    root->state |= sfFocused;
    View* a = selectable(root, 0);
    // Not selectable, so inserting it leaves a as the current child; setCurrent accepts it all the
    // same.
    View* b = new View(Point{30, 0}, Point{20, 20}, 0);
    root->insert(b);
    ASSERT_TRUE(a->state & sfFocused);
    root->setCurrent(b, c.mode);
    EXPECT_EQ(root->current, b);
    EXPECT_EQ(bool(a->state & sfSelected), c.oldSelected);
    EXPECT_EQ(bool(b->state & sfSelected), c.newSelected);
    EXPECT_FALSE(a->state & sfFocused); // the focus always moves
    EXPECT_TRUE(b->state & sfFocused);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetCurrentTest,
                         ::testing::Values(CurrentCase{normalSelect, false, true},
                                           CurrentCase{keepSelect, true, true},
                                           CurrentCase{noSelect, false, false}));

TEST_F(GroupTest, StatesReachChildrenByTheirOwnRules) {
    Group* g = new Group(Point{0, 0}, Point{100, 100}, 0);
    root->insert(g);
    View* a = selectable(g, 0);
    View* b = new View(Point{30, 0}, Point{20, 20}, 0);
    g->insert(b);
    g->setState(sfActive, true, false);
    EXPECT_TRUE(a->state & sfActive);
    EXPECT_TRUE(b->state & sfActive);
    g->setState(sfFocused, true, false);
    EXPECT_TRUE(a->state & sfFocused); // the current child only
    EXPECT_FALSE(b->state & sfFocused);
    root->setState(sfVisible, false, false); // down through every level
    EXPECT_FALSE(a->state & sfVisible);
    // Hiding root cleared these bits. Writing them directly brings them back without the other
    // effects of setState.
    b->state |= sfVisible;
    a->state |= sfVisible;
    g->setState(sfExposed, true, false);
    EXPECT_TRUE(a->state & sfExposed);
    EXPECT_TRUE(b->state & sfExposed);
    g->setState(sfSelected, true, false);
    // Selection marks the group within its own owner and must not spread to a child that is not
    // current.
    EXPECT_FALSE(b->state & sfSelected);
}

// --- event delivery ------------------------------------------------------------------------

struct PhaseCase {
    const char* what;
    uint16_t eventKind;
    const char* taker; // tag of the child that clears the event, or ""
    std::vector<std::string> expected;
};

class DeliveryTest : public GroupTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(DeliveryTest, KeysAndCommandsGoPreFocusedPost) {
    const PhaseCase& c = GetParam();
    auto* post = new Recorder(log, "post");
    post->options |= ofPostProcess;
    auto* focused = new Recorder(log, "focused");
    focused->options |= ofSelectable;
    auto* pre = new Recorder(log, "pre");
    pre->options |= ofPreProcess;
    // This one has neither process option and is not current, and the next one is disabled, so
    // neither may turn up in a log.
    auto* bystander = new Recorder(log, "bystander");
    auto* off = new Recorder(log, "off");
    off->options |= ofPreProcess | ofPostProcess;
    off->state |= sfDisabled;
    for (View* v : std::initializer_list<View*>{post, focused, pre, bystander, off})
        root->insert(v);
    // Made current explicitly, so the result does not depend on what the inserts left selected.
    root->setCurrent(focused, normalSelect);
    for (Recorder* r : {post, focused, pre})
        if (r->tag == c.taker) r->takes = c.eventKind;
    Event e = c.eventKind == evKeyDown ? keyEvent(0x1E61) : commandEvent(100);
    root->handleEvent(e);
    EXPECT_EQ(log, c.expected);
}

// Where a child takes the event the log ends with that child: a key cleared by pre in phase 0
// never gets to the focused or post pass, leaving just "pre0".
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryTest,
    ::testing::Values(PhaseCase{"key", evKeyDown, "", {"pre0", "focused1", "post2"}},
                      PhaseCase{"command", evCommand, "", {"pre0", "focused1", "post2"}},
                      PhaseCase{"keyTakenByPreProcess", evKeyDown, "pre", {"pre0"}},
                      PhaseCase{
                          "commandTakenByFocused", evCommand, "focused", {"pre0", "focused1"}}),
    [](const auto& info) { return info.param.what; });

TEST_F(GroupTest, ChildrenWithoutKeysInTheirMaskGetNoKeys) {
    auto* r = new Recorder(log, "r");
    r->options |= ofSelectable;
    // Takes away the key bit added by the constructor. The view is still current, so the mask
    // alone keeps the key from it, and the single "r1" comes from the command.
    r->eventMask = evDefaultMask;
    root->insert(r);
    Event e = keyEvent(0x1E61);
    root->handleEvent(e);
    Event c = commandEvent(100);
    root->handleEvent(c);
    EXPECT_EQ(log, (std::vector<std::string>{"r1"}));
}

TEST_F(GroupTest, TheMouseGoesToTheTopmostVisibleChildUnderThePointer) {
    auto* lower = new Recorder(log, "lower", Point{0, 0}, Point{100, 100});
    auto* upper = new Recorder(log, "upper", Point{50, 50}, Point{100, 100});
    root->insert(lower);
    root->insert(upper);
    // Stored sizes are 99 and containment leaves out the far edge, so upper covers 50 up to but
    // not including 149 and lower covers 0 up to 99. Hence 148 still hits upper, while 149 hits
    // nobody. At (60, 60) both lie under the pointer and the later one wins.
    struct Case {
        int16_t x, y;
        const char* who;
    } cases[] = {{60, 60, "upper1"}, {20, 20, "lower1"}, {148, 148, "upper1"}, {149, 149, ""}};
    for (const Case& c : cases) {
        log.clear();
        Event e = mouseEvent(meLeftPressed, c.x, c.y, mbLeftButton);
        root->handleEvent(e);
        EXPECT_EQ(log.empty() ? "" : log[0], std::string(c.who)) << c.x << "," << c.y;
        // Even where the two overlap, no more than one child may see the press.
        EXPECT_LE(log.size(), 1u);
    }
    // A disabled child takes the press from those below and does nothing with it; a hidden one
    // lets it through.
    upper->state |= sfDisabled;
    log.clear();
    Event e = mouseEvent(meLeftPressed, 60, 60, mbLeftButton);
    root->handleEvent(e);
    EXPECT_TRUE(log.empty());
    upper->state &= uint16_t(~sfDisabled);
    upper->hide();
    // The same event can be sent again because the disabled child left it uncleared.
    root->handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"lower1"}));
}

TEST_F(GroupTest, BroadcastsReachEveryChildTopToBottomUntilTaken) {
    auto* a = new Recorder(log, "a");
    auto* b = new Recorder(log, "b");
    // Neither this bit nor the pre-process option on c changes a broadcast: both views are visited
    // once, in their place in the stack and with phase 1.
    b->state |= sfDisabled;
    auto* c = new Recorder(log, "c");
    c->options |= ofPreProcess;
    for (View* v : std::initializer_list<View*>{a, b, c})
        root->insert(v);
    Event e;
    e.what = evBroadcast;
    e.command = 500;
    root->handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"c1", "b1", "a1"}));
    log.clear();
    b->takes = evBroadcast;
    // Delivery may change the event it is given, so the second round works on a copy.
    Event again = e;
    root->handleEvent(again);
    EXPECT_EQ(log, (std::vector<std::string>{"c1", "b1"}));
    // Clearing an event leaves the taker in infoPtr, which tells the sender who answered.
    EXPECT_EQ(again.infoPtr, b);
}

TEST_F(GroupTest, ForEachAndFirstThatWalkTopToBottom) {
    auto* a = new Recorder(log, "a");
    auto* b = new Recorder(log, "b");
    auto* c = new Recorder(log, "c");
    for (View* v : std::initializer_list<View*>{a, b, c})
        root->insert(v);
    std::vector<std::string> order;
    root->forEach(
        [](View* v, void* arg) {
            // The cast to Recorder holds because root has no other kind of child in this test.
            static_cast<std::vector<std::string>*>(arg)->push_back(static_cast<Recorder*>(v)->tag);
        },
        &order);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
    // c is handed through as arg, so the condition reads "not c". The walk starts at c on top,
    // which makes b the first match; when nothing matches the result is null.
    View* notC = root->firstThat([](View* v, void* arg) { return v != arg; }, c);
    EXPECT_EQ(notC, b);
    EXPECT_EQ(root->firstThat([](View*, void*) { return false; }, nullptr), nullptr);
}

// --- modal execution -------------------------------------------------------------------------

TEST_F(GroupTest, ExecuteKeepsLoopingWhileValidRefusesTheEndCode) {
    auto* g = new Picky;
    root->insert(g);
    g->insert(new Ender);
    postEvent(commandEvent(cmOK));
    postEvent(commandEvent(cmCancel));
    // Ender first sets cmOK, which valid() refuses, so the loop drops that code and takes the next
    // event. cmCancel is accepted and returned, and asked holds both in that order.
    EXPECT_EQ(g->execute(), cmCancel);
    EXPECT_EQ(g->asked, (std::vector<uint16_t>{cmOK, cmCancel}));
}

TEST_F(GroupTest, ExecViewRunsAnUnownedViewInsertedAndRemovesItAgain) {
    View* before = selectable(root, 0);
    auto* dialog = new Group(Point{100, 100}, Point{200, 100}, 0);
    dialog->options |= ofCenterX;
    auto* ender = new Ender;
    dialog->insert(ender);
    postEvent(commandEvent(cmYes));
    EXPECT_EQ(root->execView(dialog), cmYes);
    EXPECT_EQ(ender->seenModal, dialog);
    // Although dialog is not selectable, execView made it root's current child for the length of
    // the run.
    EXPECT_EQ(ender->ownerCurrent, dialog);
    EXPECT_EQ(dialog->owner, nullptr);
    EXPECT_EQ(dialog->options, ofCenterX);
    EXPECT_FALSE(dialog->state & sfModal);
    EXPECT_EQ(modalView, nullptr);
    // The former current child is selected again, and the dialog no longer sits at the end of the
    // list.
    EXPECT_EQ(root->current, before);
    EXPECT_EQ(root->last, before);
    EXPECT_TRUE(root->state & sfVisible);
    destroyView(dialog);
    // Running nothing is allowed and gives 0.
    EXPECT_EQ(root->execView(nullptr), 0);
}

TEST_F(GroupTest, ExecViewLeavesAnOwnedViewInPlace) {
    View* before = selectable(root, 0);
    auto* dialog = new Group(Point{100, 100}, Point{200, 100}, 0);
    root->insert(dialog);
    dialog->insert(new Ender);
    postEvent(commandEvent(cmNo));
    EXPECT_EQ(root->execView(dialog), cmNo);
    EXPECT_EQ(dialog->owner, root);
    // The dialog stays in the list, but the selection goes back to the child that had it before
    // the run.
    EXPECT_EQ(root->current, before);
}

TEST_F(GroupTest, ExecViewGivesEachChildBackItsVisibility) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "unowned");
        View* shown = selectable(root, 0);
        View* hidden = selectable(root, 30);
        // Hidden before the run, this one must not come back visible when execView restores its
        // siblings.
        hidden->hide();
        auto* dialog = new Group(Point{100, 100}, Point{200, 100}, 0);
        if (owned) root->insert(dialog);
        dialog->insert(new Ender);
        postEvent(commandEvent(cmOK));
        EXPECT_EQ(root->execView(dialog), cmOK);
        EXPECT_TRUE(shown->state & sfVisible);
        EXPECT_FALSE(hidden->state & sfVisible);
        // A dialog that was inserted for the run is taken out again and so ends up hidden; one
        // that had an owner stays on screen.
        EXPECT_EQ(bool(dialog->state & sfVisible), owned);
        EXPECT_TRUE(root->state & sfVisible);
        // root serves both passes, so each pass has to destroy its own children.
        destroyView(dialog);
        destroyView(shown);
        destroyView(hidden);
    }
}

// The views of a tree whose parts are hidden at several depths, as a dialog leaves them when it
// shows one of its pages: a hidden child, a visible group whose own bit was set back directly
// while its children stay hidden, and a hidden group whose child's bit is still on.
struct LayeredTree {
    // The order of the add() calls fixes the order of visibility(): shown, hiddenTop, page, part,
    // client, credit, text, folded, inner.
    explicit LayeredTree(Group* root) {
        shown = add(root, new View(Point{0, 0}, Point{20, 20}, 1));
        hiddenTop = add(root, new View(Point{30, 0}, Point{20, 20}, 1));
        hiddenTop->hide();
        page = add(root, new Group(Point{60, 60}, Point{300, 200}, 1));
        part = add(page, new View(Point{0, 0}, Point{20, 20}, 1));
        part->hide();
        client = add(page, new Group(Point{0, 30}, Point{200, 100}, 1));
        credit = add(client, new View(Point{0, 0}, Point{20, 20}, 1));
        // setState hides client and passes that down to credit. Writing the bit back by hand
        // afterwards affects client alone, leaving a visible group with a hidden child.
        client->setState(sfVisible, false, false);
        client->state |= sfVisible;
        text = add(page, new View(Point{0, 150}, Point{20, 20}, 1));
        folded = add(root, new Group(Point{400, 0}, Point{100, 100}, 1));
        inner = add(folded, new View(Point{0, 0}, Point{20, 20}, 1));
        // Clearing the bit directly, not through hide(), leaves inner's own bit on inside a hidden
        // group.
        folded->state &= uint16_t(~sfVisible);
    }
    // Inserts first, then notes the view in all. That list owns nothing: the views belong to their
    // groups, and the test destroys the top ones.
    template <class V> V* add(Group* owner, V* v) {
        owner->insert(v);
        all.push_back(v);
        return v;
    }
    std::vector<bool> visibility() const {
        std::vector<bool> seen;
        for (View* v : all)
            seen.push_back(v->state & sfVisible);
        return seen;
    }
    View *shown, *hiddenTop, *part, *credit, *text, *inner;
    Group *page, *client, *folded;
    std::vector<View*> all;
};

// From inside a modal run, runs a box of its own on the desktop (as a dialog does to show a
// message or a critical error), notes what the tree looks like right after it, and ends its
// owner's run.
class BoxRunner : public View {
public:
    // The tree is kept by reference, so it has to outlive the run.
    BoxRunner(Group* desktop, const LayeredTree& tree)
        : View(Point{100, 150}, Point{20, 20}, 1), desktop(desktop), tree(tree) {
        options |= ofSelectable;
    }
    void handleEvent(Event& e) override {
        if (e.what != evCommand) return;
        auto* box = new Group(Point{200, 200}, Point{100, 50}, 0);
        box->insert(new Ender);
        // The outer command has already left the queue, so this one is the next to be taken and
        // ends the nested run.
        postEvent(commandEvent(cmYes));
        EXPECT_EQ(desktop->execView(box), cmYes);
        destroyView(box);
        // Noted before the outer run is told to end, so it shows what the nested execView restored
        // by itself.
        afterBox = tree.visibility();
        owner->endState = int16_t(e.command);
        clearEvent(e);
    }
    Group* desktop;
    const LayeredTree& tree;
    std::vector<bool> afterBox;
};

TEST_F(GroupTest, ExecViewGivesEveryViewAtEveryDepthBackItsVisibility) {
    enum Run { unownedDialog, ownedDialog, boxFromInsideARun };
    for (Run run : {unownedDialog, ownedDialog, boxFromInsideARun}) {
        SCOPED_TRACE(run);
        LayeredTree tree(root);
        const std::vector<bool> before = tree.visibility();
        // Makes sure of the starting state. The four false entries are hiddenTop, part, credit and
        // folded; inner, the last, is true although its group is hidden.
        ASSERT_EQ(before,
                  (std::vector<bool>{true, false, true, false, true, false, true, false, true}));
        Group* modal = tree.page;
        BoxRunner* runner = nullptr;
        if (run == boxFromInsideARun) {
            // Here the tree's own page is the modal group, and the runner inside it starts a
            // second run from within the first.
            runner = new BoxRunner(root, tree);
            tree.page->insert(runner);
        } else {
            modal = new Group(Point{100, 100}, Point{200, 100}, 0);
            if (run == ownedDialog) root->insert(modal);
            modal->insert(new Ender);
        }
        postEvent(commandEvent(cmOK));
        EXPECT_EQ(root->execView(modal), cmOK);
        if (runner) {
            EXPECT_EQ(runner->afterBox, before);
        }
        EXPECT_EQ(tree.visibility(), before);
        EXPECT_TRUE(root->state & sfVisible);
        // When page was the modal group it is among the top views destroyed below, and must not be
        // destroyed twice.
        if (modal != tree.page) destroyView(modal);
        for (View* top : {static_cast<View*>(tree.shown), tree.hiddenTop,
                          static_cast<View*>(tree.page), static_cast<View*>(tree.folded)})
            destroyView(top);
    }
}

// --- questions, sizes, strips and teardown ---------------------------------------------------

TEST_F(GroupTest, ValidHelpAndMinSizeAskTheChildren) {
    auto* g = new Group(Point{0, 0}, Point{300, 300}, 0);
    root->insert(g);
    auto* picky = new Picky;
    g->insert(picky);
    // The group asks its children, so a single refusing child makes the whole group refuse.
    EXPECT_TRUE(g->valid(cmYes));
    EXPECT_FALSE(g->valid(cmOK));

    g->helpCtx = 7;
    View* child = selectable(g, 0);
    // The child has no help context of its own yet, so the group's value counts. Once the current
    // child has one, it goes first.
    EXPECT_EQ(g->getHelpCtx(), 7);
    child->helpCtx = 12;
    EXPECT_EQ(g->getHelpCtx(), 12);

    struct Big : View {
        Big() : View(Point{0, 0}, Point{10, 10}, 0) {}
        Point minSize() override { return Point{50, 5}; }
    };
    g->insert(new Big);
    // The larger demand wins on each axis: Big sets the width with 50, but its height of 5 falls
    // short of the 20 that applies otherwise.
    EXPECT_EQ(g->minSize(), (Point{50, 20}));
}

TEST_F(GroupTest, SizeToGrowsAndMovesChildrenByTheirModes) {
    auto* g = new Group(Point{10, 10}, Point{300, 200}, 0);
    root->insert(g);
    View* grower = new View(Point{0, 0}, Point{100, 100}, 0);
    // Growing and moving are chosen per axis. With both grow flags set this view takes on the
    // whole change: 99 + 10 = 109 and 99 + 20 = 119. The next one moves in x alone, from 50 to 60.
    grower->growX = grower->growY = 1;
    View* mover = new View(Point{50, 50}, Point{40, 40}, 0);
    mover->moveX = 1;
    View* still = new View(Point{60, 60}, Point{40, 40}, 0);
    for (View* v : {grower, mover, still})
        g->insert(v);
    // 300 by 200 is stored as 299 by 199, so the new size is 309 by 219.
    g->sizeTo(g->size.x + 10, g->size.y + 20);
    EXPECT_EQ(g->size, (Point{309, 219}));
    EXPECT_EQ(grower->size, (Point{109, 119}));
    EXPECT_EQ(mover->origin, (Point{60, 50}));
    EXPECT_EQ(mover->size, (Point{39, 39}));
    EXPECT_EQ(still->origin, (Point{60, 60}));
}

TEST_F(GroupTest, StripPlacesChildrenSideBySideFromTheTop) {
    std::vector<int> places;
    root->insert(new StripView(10, places));
    root->insert(new StripView(20, places));
    root->insert(new StripView(30, places));
    EXPECT_EQ(root->stripWidth(), 60);
    root->stripPlace(100, 0);
    // The last inserted child, 30 wide, is placed first at 100, the next at 100 + 30 = 130 and the
    // first one at 130 + 20 = 150.
    EXPECT_EQ(places, (std::vector<int>{100, 130, 150}));
}

TEST_F(GroupTest, DestroyViewTearsDownTheWholeTree) {
    destroyed = 0;
    auto* outer = new Group(Point{0, 0}, Point{300, 300}, 0);
    auto* inner = new Group(Point{0, 0}, Point{100, 100}, 0);
    inner->options |= ofSelectable | ofTopSelect;
    outer->insert(inner);
    // The first of these goes into outer and two go into inner; with the one in topSelect that
    // makes the four destructions expected below.
    for (int i = 0; i < 3; ++i) {
        auto* c = new Counted;
        c->options |= ofSelectable;
        (i == 0 ? outer : inner)->insert(c);
    }
    auto* topSelect = new Group(Point{0, 0}, Point{100, 100}, 0);
    topSelect->options |= ofSelectable | ofTopSelect;
    outer->insert(topSelect);
    topSelect->insert(new Counted);
    root->insert(outer);
    destroyView(outer);
    EXPECT_EQ(destroyed, 4);
    // Destroying a view also unlinks it from its owner.
    EXPECT_EQ(root->first, nullptr);
}

// --- drawing ---------------------------------------------------------------------------------

TEST_F(GroupTest, DraggingGroupShowsOnlyADottedOutlineThatErasesItself) {
    auto* g = new Group(Point{100, 100}, Point{64, 40}, 0);
    root->insert(g);
    g->insert(new View(Point{0, 0}, Point{64, 40}, 2));
    ASSERT_EQ(pixel(110, 110), 2);
    g->setState(sfDragging, true, true);
    g->drawView();
    // 0xF0F0 from bit 15: four pixels on, four off, along the top edge from (101, 101).
    const int onX[] = {101, 104, 109, 112};
    // Counting from 101, pixels 101 to 104 are on, 105 to 108 off, 109 to 112 on, and 113 starts
    // the next gap. The two lists probe the ends of these runs.
    const int offX[] = {105, 108, 113};
    for (int x : onX)
        EXPECT_EQ(pixel(x, 101), 2 ^ 15) << x;
    for (int x : offX)
        EXPECT_EQ(pixel(x, 101), 2) << x;
    EXPECT_EQ(pixel(110, 110), 2); // the children are not drawn over it
    // The outline lies one pixel inside the group, so the corner itself keeps its colour.
    EXPECT_EQ(pixel(100, 100), 2);
    // The first pass turned colour 2 into 2 ^ 15 = 13. Drawing the same outline again gives 13 ^
    // 15 = 2, which restores the screen.
    g->drawView();
    for (int x : onX)
        EXPECT_EQ(pixel(x, 101), 2) << x;
}

TEST_F(GroupTest, DrawSubViewsStopsAtTheGivenChild) {
    View* a = new View(Point{0, 0}, Point{10, 10}, 1);
    View* b = new View(Point{20, 0}, Point{10, 10}, 2);
    View* c = new View(Point{40, 0}, Point{10, 10}, 3);
    // With root hidden the inserts draw nothing, so any pixel found later comes from drawSubViews.
    root->state &= uint16_t(~sfVisible);
    for (View* v : {a, b, c})
        root->insert(v);
    // Written directly, so that making the children visible does not draw them yet.
    for (View* v : {a, b, c})
        v->state |= sfVisible;
    root->drawSubViews(b, a); // b, c, then wraps to a and stops
    EXPECT_EQ(pixel(0, 0), 0);
    EXPECT_EQ(pixel(20, 0), 2);
    EXPECT_EQ(pixel(40, 0), 3);
}

} // namespace

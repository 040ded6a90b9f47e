/*
 * Tests a single View and the drawing helpers around it: geometry, moving, sizing, dragging,
 * selection, command enabling, messages and copying between screen pages. Results are read from
 * the view's fields and from screen pixels. dragView keeps control until the drag ends, so key
 * presses are queued or steps are scripted on root before the call. root runs one step each time
 * the drag asks it for an event, which lets a step look at the state in the middle of a drag.
 * Sizes are stored as one less than asked for, which explains many of the expected numbers.
 */
#include "ViewFixture.h"
#include "host/keyboard/biosKeys.h"

#include "toolkit/common/bevel.h"
#include "toolkit/core/View.h"
#include "toolkit/core/drawing.h"
#include "toolkit/core/message.h"

#include <vector>

namespace {

// A plain group that records how often it was drawn: the thing being dragged, or an owner
// whose redraws are counted.
class DrawCounter : public Group {
public:
    using Group::Group;
    void draw() override {
        ++draws;
        Group::draw();
    }
    int draws = 0;
};

// Answers command enabling itself, as the application does.
class CommandRoot : public Group {
public:
    CommandRoot() : Group(Point{0, 0}, Point{640, 480}, 0) {}
    // Requests are recorded but do not influence commandEnabled(). There 77 is the one command
    // reported as disabled, so getting false for it proves that the question arrived here.
    void disableCommand(uint16_t c) override { disabled.push_back(c); }
    bool commandEnabled(uint16_t c) override { return c != 77; }
    std::vector<uint16_t> disabled;
};

class ClearingView : public View {
public:
    using View::View;
    // Takes command 42 and leaves anything else untouched, which gives message() one case of each
    // outcome.
    void handleEvent(Event& e) override {
        if (e.what == evCommand && e.command == 42) clearEvent(e);
    }
};

using ViewTest = ViewFixture;

TEST_F(ViewTest, ContainmentIsHalfOpenAlthoughDrawFillsTheLastColumn) {
    View* v = add<View>(nullptr, Point{10, 20}, Point{100, 50}, 4);
    EXPECT_EQ(v->size, (Point{99, 49}));
    // Columns run from 10 up to but not including 10 + 99 = 109, and rows from 20 up to 20 + 49 =
    // 69. So (108, 68) is the last point inside.
    struct Case {
        int16_t x, y;
        bool inside;
    } cases[] = {{10, 20, true},  {108, 68, true}, {109, 20, false},
                 {10, 69, false}, {9, 20, false},  {10, 19, false}};
    for (const Case& c : cases)
        EXPECT_EQ(v->containsPoint(Point{c.x, c.y}), c.inside) << c.x << "," << c.y;
    // The last column and row are painted all the same.
    EXPECT_EQ(pixel(109, 20), 4);
    EXPECT_EQ(pixel(10, 69), 4);
    EXPECT_EQ(pixel(110, 20), 0);
    // The point still lies within the bounds, but a hidden view does not count as being under the
    // mouse.
    v->hide();
    EXPECT_FALSE(v->mouseInView(Point{10, 20}));
}

TEST_F(ViewTest, NestedViewsConvertAndClipThroughTheirOwners) {
    Group* g = add<Group>(nullptr, Point{600, 100}, Point{200, 100}, 0);
    View* v = add<View>(g, Point{10, 5}, Point{50, 20}, 3);
    // The origins add up along the chain of owners: 600 + 10 + 1 = 611 and 100 + 5 + 2 = 107.
    EXPECT_EQ(v->makeGlobal(Point{1, 2}), (Point{611, 107}));
    EXPECT_EQ(v->makeLocal(Point{611, 107}), (Point{1, 2}));
    v->calcClip();
    // The view starts at 600 + 10 and would end at 610 + 49 = 659, beyond the screen. Vertically
    // nothing is cut: 105 + 19 = 124.
    EXPECT_EQ(v->clip.left, 610);
    EXPECT_EQ(v->clip.right, 639); // cut to the owner, which is cut to the screen
    EXPECT_EQ(v->clip.top, 105);
    EXPECT_EQ(v->clip.bottom, 124);
}

// target and expected are relative to the owner, while ownerOrigin places the owner on the screen.
struct MoveCase {
    const char* what;
    Point ownerOrigin;
    Point target;
    Point expected;
};

class MoveToTest : public ViewFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveToTest, MovesOnlyTheAxesThatStayInRange) {
    const MoveCase& c = GetParam();
    Group* owner = add<Group>(nullptr, c.ownerOrigin, Point{200, 200}, 0);
    // Every case starts from (10, 10), so a 10 in the expected origin marks an axis whose move was
    // refused while the other one went ahead.
    View* v = add<View>(owner, Point{10, 10}, Point{100, 50}, 1);
    v->moveTo(c.target);
    EXPECT_EQ(v->origin, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveToTest,
    ::testing::Values(
        // maxOrigin is the owner's size - 20 = (179, 179); minOrigin is 20 - size = (-79, -29).
        MoveCase{"beyondMaxX", {0, 0}, {180, 40}, {10, 40}},
        MoveCase{"atMax", {0, 0}, {179, 179}, {179, 179}},
        MoveCase{"belowMinY", {0, 0}, {30, -30}, {30, 10}},
        MoveCase{"atMin", {0, 0}, {-79, -29}, {-79, -29}},
        // The owner reaches past the screen's right edge: only 10 columns would show.
        MoveCase{"tooLittleVisible", {600, 0}, {50, 30}, {10, 30}}),
    [](const auto& info) { return info.param.what; });

TEST_F(ViewTest, SizeToRefusesTooLargeWithoutClearingZoomed) {
    Group* owner = add<Group>(nullptr, Point{0, 0}, Point{200, 200}, 0);
    View* v = add<View>(owner, Point{10, 10}, Point{100, 50}, 1);
    v->state |= sfZoomed;
    // One more than the owner's width less the margin is just too wide. The request is refused,
    // and since nothing changed sfZoomed stays.
    v->sizeTo(owner->size.x - v->sizeMargin.x + 1, v->size.y);
    EXPECT_EQ(v->size, (Point{99, 49}));
    EXPECT_TRUE(v->state & sfZoomed);
    // A negative margin lets the view exceed its owner: 199 + 6 = 205 is now allowed. The axes are
    // judged separately, so the refused height stays at 49 and the accepted width is enough to
    // clear sfZoomed.
    v->sizeMargin = Point{-6, -6};
    v->sizeTo(owner->size.x + 6, 5); // within the margin; the height is below minSize
    EXPECT_EQ(v->size, (Point{205, 49}));
    EXPECT_FALSE(v->state & sfZoomed);

    View* loose = new View(Point{0, 0}, Point{30, 30}, 1);
    loose->sizeTo(50, 50); // an unowned view keeps its size
    EXPECT_EQ(loose->size, (Point{29, 29}));
    destroyView(loose);
}

// --- dragging ------------------------------------------------------------------------------

struct KeyDragCase {
    // The deltas are those of a single key press.
    const char* what;
    uint16_t keyCode;
    uint16_t shift;
    Point originDelta;
    Point sizeDelta;
};

class KeyDragTest : public ViewFixture, public ::testing::WithParamInterface<KeyDragCase> {};

TEST_P(KeyDragTest, EnterPlacesTheView) {
    const KeyDragCase& c = GetParam();
    auto* w = add<DrawCounter>(nullptr, Point{100, 100}, Point{200, 100}, 0);
    // Posted twice to show that steps add up: CtrlLeft takes x from 100 to 100 - 2 * 5 = 90, and
    // ShiftRight takes the stored width from 199 to 201. Enter then ends the drag and keeps the
    // result.
    postEvent(keyEvent(c.keyCode, c.shift));
    postEvent(keyEvent(c.keyCode, c.shift));
    postEvent(keyEvent(kbEnter));
    Event start = commandEvent(cmMove);
    w->dragView(start, dmMove);
    EXPECT_EQ(w->origin,
              (Point{int16_t(100 + 2 * c.originDelta.x), int16_t(100 + 2 * c.originDelta.y)}));
    EXPECT_EQ(w->size, (Point{int16_t(199 + 2 * c.sizeDelta.x), int16_t(99 + 2 * c.sizeDelta.y)}));
    EXPECT_FALSE(w->state & sfDragging);
    EXPECT_EQ(root->draws, 1); // the owner redraws once the view moved
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDragTest,
    ::testing::Values(KeyDragCase{"Up", kbUp, 0, {0, -1}, {0, 0}},
                      KeyDragCase{"PgUp", kbPgUp, 0, {0, -5}, {0, 0}},
                      KeyDragCase{"Down", kbDown, 0, {0, 1}, {0, 0}},
                      KeyDragCase{"PgDn", kbPgDn, 0, {0, 5}, {0, 0}},
                      KeyDragCase{"Left", kbLeft, 0, {-1, 0}, {0, 0}},
                      KeyDragCase{"CtrlLeft", kbCtrlLeft, kbCtrlShift, {-5, 0}, {0, 0}},
                      KeyDragCase{"Right", kbRight, 0, {1, 0}, {0, 0}},
                      KeyDragCase{"CtrlRight", kbCtrlRight, kbCtrlShift, {5, 0}, {0, 0}},
                      KeyDragCase{"ShiftRight", 0x4D36, kbLeftShift, {0, 0}, {1, 0}},
                      KeyDragCase{"ShiftPgDn", 0x5133, kbRightShift, {0, 0}, {0, 5}}),
    [](const auto& info) { return info.param.what; });

TEST_F(ViewTest, KeyboardDragEndedWithEscRestoresAndLeavesTheOwnerAlone) {
    auto* w = add<DrawCounter>(nullptr, Point{100, 100}, Point{200, 100}, 0);
    add<View>(w, Point{0, 0}, Point{200, 100}, 5);
    // A copy of the whole page, to be compared with the screen after the drag.
    std::vector<uint8_t> before(Host::get().video.page(0),
                                Host::get().video.page(0) + VideoMemory::pageBytes);
    uint16_t helpWhileDragging = 0;
    // Runs when the drag asks for its first event. The special help context holds only while
    // dragging, so it has to be read from inside.
    root->steps.push_back([&] { helpWhileDragging = w->getHelpCtx(); });
    // One step right, one down and one of widening, so Esc has both an origin and a size to
    // restore.
    for (uint16_t code : {uint16_t(kbRight), uint16_t(kbDown), uint16_t(0x4D36)})
        postEvent(keyEvent(code, code == 0x4D36 ? kbLeftShift : 0));
    postEvent(keyEvent(kbEsc));
    Event start = commandEvent(cmMove);
    w->dragView(start, dmMove);
    EXPECT_EQ(helpWhileDragging, hcKeyDragging);
    EXPECT_EQ(w->origin, (Point{100, 100}));
    EXPECT_EQ(w->size, (Point{199, 99}));
    EXPECT_EQ(root->draws, 0);
    EXPECT_FALSE(w->state & sfDragging);
    // Every outline drawn in exclusive-or was drawn again: the screen is as it was.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Host::get().video.page(0)));
}

TEST_F(ViewTest, MouseDragLimitsThePointerAndGivesTheScreenBack) {
    auto* w = add<DrawCounter>(nullptr, Point{100, 100}, Point{200, 100}, 0);
    MouseDriver& m = Host::get().mouse;
    Host::get().pointerMoved(150, 120);
    // The press goes through the host and is then taken from the queue, so the driver really holds
    // the button down. A drag that finds the button up ends without doing anything.
    Host::get().buttonChanged(MouseDriver::left, true);
    Host::get().pump();
    Event press;
    takeEvent(press);
    ASSERT_EQ(press.what, evMouse);

    struct Seen {
        int16_t minX, maxX, minY, maxY, mickeyX, mickeyY;
        uint16_t help;
    } seen{};
    root->steps.push_back([&] {
        // Read during the drag, because the pointer limits and mickey settings differ from the
        // ordinary ones just for that time.
        seen = {m.minX(), m.maxX(), m.minY(), m.maxY(), m.mickeyX(), m.mickeyY(), w->getHelpCtx()};
        Host::get().pointerMoved(170, 130);
    });
    root->steps.push_back([&] { Host::get().pointerMoved(200, 150); });
    root->steps.push_back([&] { Host::get().buttonChanged(MouseDriver::left, false); });
    w->dragView(press, dmMove);

    // The pointer went from (150, 120) to (200, 150), and the view follows by the same (50, 30).
    EXPECT_EQ(w->origin, (Point{150, 130}));
    EXPECT_EQ(seen.minX, 0);
    EXPECT_EQ(seen.maxX, 638);
    EXPECT_EQ(seen.minY, 0);
    EXPECT_EQ(seen.maxY, 478);
    EXPECT_EQ(seen.mickeyX, 16);
    EXPECT_EQ(seen.mickeyY, 32);
    EXPECT_EQ(seen.help, hcDragging);
    // The drag had doubled both values, which makes the pointer slower; afterwards the ordinary
    // ones must be back.
    EXPECT_EQ(m.mickeyX(), 8);
    EXPECT_EQ(m.mickeyY(), 16);
    // Row 479 was out of reach during the drag, whose limit was 478, so getting there shows that
    // the limits were lifted.
    Host::get().pointerMoved(0, 479);
    EXPECT_EQ(mousePosition(), (Point{0, 479}));
    EXPECT_EQ(root->draws, 1);
}

TEST_F(ViewTest, MouseResizeKeepsThePointerRightOfTheMinimumSize) {
    auto* w = add<DrawCounter>(nullptr, Point{100, 60}, Point{200, 100}, 0);
    MouseDriver& m = Host::get().mouse;
    // This is the view's lower right corner: 100 + 199 and 60 + 99.
    Host::get().pointerMoved(299, 159);
    Host::get().buttonChanged(MouseDriver::left, true);
    Host::get().pump();
    Event press;
    takeEvent(press);
    int16_t minX = 0, minY = 0;
    root->steps.push_back([&] {
        minX = m.minX();
        minY = m.minY();
        Host::get().pointerMoved(279, 169);
    });
    root->steps.push_back([&] { Host::get().buttonChanged(MouseDriver::left, false); });
    w->dragView(press, dmResize);
    // The pointer may not come closer to the origin than the minimum size of 20.
    EXPECT_EQ(minX, 100 + 20);
    EXPECT_EQ(minY, 60 + 20);
    // The pointer moved by (-20, 10) from the corner, which gives 199 - 20 = 179 and 99 + 10 =
    // 109.
    EXPECT_EQ(w->size, (Point{179, 109}));
    EXPECT_EQ(w->origin, (Point{100, 60}));
}

TEST_F(ViewTest, MouseDragWithTheButtonAlreadyUpDoesNothing) {
    auto* w = add<DrawCounter>(nullptr, Point{100, 100}, Point{200, 100}, 0);
    // Inserting the view has already drawn it, so the count starts afresh.
    w->draws = 0;
    // The event claims a press, but the driver has no button down. No step is scripted, since the
    // drag must return without waiting for input.
    Event press = mouseEvent(meLeftPressed, 150, 120, mbLeftButton);
    w->dragView(press, dmMove);
    EXPECT_EQ(w->draws, 0);
    EXPECT_FALSE(w->state & sfDragging);
}

// --- selection, order and commands -----------------------------------------------------------

TEST_F(ViewTest, BringToFrontRaisesSelectsAndKeepsThePlace) {
    View* a = add<View>(nullptr, Point{5, 5}, Point{30, 30}, 1);
    View* b = add<View>(nullptr, Point{10, 10}, Point{30, 30}, 2);
    // Set after the inserts, so a has not been centred yet and neither view was selected by being
    // inserted. If raising a treated it as a fresh insert, its origin would change.
    a->options |= ofSelectable | ofCenterX;
    b->options |= ofSelectable;
    root->setCurrent(b, normalSelect);
    a->bringToFront();
    EXPECT_EQ(root->last, a);
    EXPECT_EQ(root->first, b);
    EXPECT_EQ(root->current, a);
    EXPECT_TRUE(a->state & sfSelected);
    EXPECT_FALSE(b->state & sfSelected);
    EXPECT_EQ(a->origin, (Point{5, 5})); // not centred again
    EXPECT_EQ(a->options, ofSelectable | ofCenterX);
    EXPECT_EQ(pixel(20, 20), 1); // drawn on top where the two overlap
}

TEST_F(ViewTest, LeftPressSelectsAndTakesTheClickUnlessFirstClick) {
    for (uint16_t extra : {uint16_t(0), ofFirstClick}) {
        View* v = add<View>(nullptr, Point{0, 0}, Point{30, 30}, 1);
        v->options |= ofSelectable | extra;
        Event press = mouseEvent(meLeftPressed, 5, 5, mbLeftButton);
        v->handleEvent(press);
        EXPECT_EQ(root->current, v);
        // Without ofFirstClick the press is used up by selecting the view. With it the event
        // survives, so the same click can also act on the view.
        EXPECT_EQ(press.what, extra ? evMouse : evNothing);
        // Once selected the view leaves presses alone.
        Event again = mouseEvent(meLeftPressed, 5, 5, mbLeftButton);
        v->handleEvent(again);
        EXPECT_EQ(again.what, evMouse);
    }
    View* off = add<View>(nullptr, Point{0, 0}, Point{30, 30}, 1);
    // The option comes after the insert, so the view does not start out as the current one and the
    // press would have to select it.
    off->options |= ofSelectable;
    off->state |= sfDisabled;
    Event press = mouseEvent(meLeftPressed, 5, 5, mbLeftButton);
    off->handleEvent(press);
    EXPECT_NE(root->current, off);
}

TEST_F(ViewTest, CommandEnablingAsksUpTheChainThenTheApplication) {
    auto* app = new CommandRoot;
    Group* g = new Group(Point{0, 0}, Point{100, 100}, 0);
    // Builds the chain from v through g to app, with no global application set yet.
    app->insert(g);
    View* v = new View(Point{0, 0}, Point{10, 10}, 0);
    g->insert(v);
    v->disableCommand(12);
    EXPECT_FALSE(v->commandEnabled(77));
    EXPECT_TRUE(v->commandEnabled(12));
    View* loose = new View(Point{0, 0}, Point{10, 10}, 0);
    EXPECT_TRUE(loose->commandEnabled(77)); // no application: everything is enabled
    // The global is the fallback for a view without an owner. Command 12 got to app through the
    // chain of owners, 13 gets there this way.
    applicationView = app;
    loose->disableCommand(13);
    EXPECT_FALSE(loose->commandEnabled(77));
    // Reset before app is destroyed, so the global does not keep pointing at a dead object.
    applicationView = nullptr;
    EXPECT_EQ(app->disabled, (std::vector<uint16_t>{12, 13}));
    destroyView(loose);
    destroyView(app);
}

TEST_F(ViewTest, MessageReturnsTheHandlerOnlyWhenTheEventWasTaken) {
    auto* v = add<ClearingView>(nullptr, Point{0, 0}, Point{10, 10}, 0);
    int sender = 0;
    EXPECT_EQ(message(v, evCommand, 42, &sender), v);
    EXPECT_EQ(message(v, evCommand, 43, &sender), nullptr);
    EXPECT_EQ(message(nullptr, evCommand, 42, &sender), nullptr);
}

TEST_F(ViewTest, NamesAreHeapCopiesThatCanBeReplaced) {
    View* v = add<View>(nullptr, Point{0, 0}, Point{10, 10}, 0);
    EXPECT_STREQ(v->name, "View");
    // root is a TestRoot, which sets no name of its own and so keeps the one Group gives.
    EXPECT_STREQ(root->name, "Group");
    char text[] = "Probe";
    v->setName(text);
    // Changing the caller's buffer must not show in the view's name.
    text[0] = 'X';
    EXPECT_STREQ(v->name, "Probe");
    EXPECT_TRUE(v->valid(0));
}

// --- shared drawing routines -----------------------------------------------------------------

TEST_F(ViewTest, LabelWidthCountsAllButTheMarker) {
    // Four characters less two markers leave 2. A null text counts as empty.
    EXPECT_EQ(labelWidth("O~K~", '~'), 2);
    EXPECT_EQ(labelWidth("~C~ancel", '~'), 6);
    EXPECT_EQ(labelWidth("", '~'), 0);
    EXPECT_EQ(labelWidth(nullptr, '~'), 0);
}

TEST_F(ViewTest, SelectFontHeightReappliesThePointerShape) {
    MouseDriver::Shape other{};
    other.hotX = 9;
    // Set on the driver without telling mousePointer, so agreement between the two afterwards must
    // come from selectFontHeight.
    Host::get().mouse.setShape(other);
    selectFontHeight(8);
    EXPECT_EQ(gfxGetFontHeight(), 8);
    EXPECT_EQ(Host::get().mouse.shape().hotX, mousePointer.currentShape().hotX);
    EXPECT_EQ(Host::get().mouse.shape().screenMask[0], mousePointer.currentShape().mask[0]);
}

struct BevelPixel {
    int x, y;
    uint8_t raised; // colour in the raised style; the sunken style swaps 15 and 10
};

TEST_F(ViewTest, DrawBevelPaintsNestedFramesInTwoColours) {
    // The outer frame runs from (10, 10) to (30, 20) and the second one lies a pixel further in.
    // Of the shared corners, the upper right and lower left are settled by the horizontal edges:
    // (30, 10) has the top colour and (10, 20) the bottom one. The last four points lie inside or
    // outside the frames and must stay unpainted.
    const BevelPixel expected[] = {
        {10, 10, 15}, {30, 10, 15}, {10, 19, 15}, {30, 11, 10}, {10, 20, 10}, {30, 20, 10},
        {11, 11, 15}, {29, 11, 15}, {11, 18, 15}, {29, 12, 10}, {11, 19, 10}, {29, 19, 10},
        {12, 12, 0},  {28, 18, 0},  {9, 10, 0},   {31, 20, 0},
    };
    for (int style : {bevelRaised, bevelSunken}) {
        // Both styles paint the same place, so the screen is cleared first to hide nothing left
        // from the previous one.
        gfxSetColor(0);
        gfxFillRect(0, 639, 0, 479);
        drawBevel(uint16_t(15), uint16_t(10), style, 10, 10, 30, 20, 2);
        for (const BevelPixel& p : expected) {
            uint8_t want = p.raised;
            // 0 stands for an unpainted pixel and is not swapped.
            if (style == bevelSunken && want) want = want == 15 ? 10 : 15;
            EXPECT_EQ(pixel(p.x, p.y), want) << "style " << style << " at " << p.x << "," << p.y;
        }
    }
}

// --- copyToScreen ------------------------------------------------------------------------------

struct CopyCase {
    // The source rectangle includes x2 and y2. dx and dy say where its upper left corner lands,
    // and clip is in screen coordinates.
    const char* what;
    int x1, y1, x2, y2, dx, dy;
    ClipRect clip;
};

class CopyToScreenTest : public ViewFixture, public ::testing::WithParamInterface<CopyCase> {
protected:
    // Yields 1 to 15 and never 0, so a copied pixel always differs from the blank target.
    // Neighbouring columns differ as well, which exposes a copy shifted by one. At (3, 5) it gives
    // 36 % 15 + 1 = 7.
    static uint8_t pattern(int x, int y) { return uint8_t((x * 7 + y * 3) % 15 + 1); }
};

TEST_P(CopyToScreenTest, CopiesExactlyTheColumnsAskedForInsideTheClip) {
    const CopyCase& c = GetParam();
    // Fills page 1, the source. Page 0 stays blank, so whatever appears there was copied.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            setPixel(x, y, pattern(x, y), 1);
    View v(Point{0, 0}, Point{10, 10}, 0);
    // The view is never inserted, so its clip is set by hand.
    v.clip = c.clip;
    gfxSetPage(0);
    copyToScreen(&v, c.x1, c.y1, c.x2, c.y2, c.dx, c.dy, 1, 0);
    // The copy must leave the selected page as it found it.
    EXPECT_EQ(gfxGetPage(), 0);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Works back from a target pixel to its source: with x1 = 3 and dx = 203, column 204
            // comes from column 4.
            int sx = c.x1 + (x - c.dx);
            int sy = c.y1 + (y - c.dy);
            // The source is cut to the screen as well as to the rectangle. In negativeStart x1 is
            // -6 and dx is 300, so source column 0 lands on 306 and columns 300 to 305 stay blank.
            bool inside = sx >= std::max(c.x1, 0) && sx <= std::min(c.x2, 639) &&
                          sy >= std::max(c.y1, 0) && sy <= std::min(c.y2, 479) &&
                          x >= c.clip.left && x <= c.clip.right && y >= c.clip.top &&
                          y <= c.clip.bottom;
            uint8_t want = inside ? pattern(sx, sy) : 0;
            // Counts all wrong pixels but reports just the first five.
            if (pixel(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << int(pixel(x, y)) << " not "
                              << int(want);
        }
    EXPECT_EQ(wrong, 0);
}

constexpr ClipRect wholeScreen{0, 0, 639, 479};

// Mode 18 packs eight pixels into a byte, so the cases vary how the ends fall within such groups.
// 3 to 5 stays in one group, 8 to 23 fills two exactly, and 5 to 12 touches two without filling
// either. Columns 3 and 203 have the same place in their groups (203 % 8 = 3), but 206 has not
// (206 % 8 = 6), so outOfStep needs its bits shifted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyToScreenTest,
    ::testing::Values(CopyCase{"withinOneGroup", 3, 5, 5, 20, 203, 50, wholeScreen},
                      CopyCase{"alignedEnds", 8, 0, 23, 18, 208, 100, wholeScreen},
                      CopyCase{"partialBothEnds", 3, 5, 37, 20, 203, 50, wholeScreen},
                      CopyCase{"headAndTailOnly", 5, 5, 12, 9, 101, 40, wholeScreen},
                      CopyCase{"negativeStart", -6, -4, 20, 10, 300, 200, wholeScreen},
                      CopyCase{"pastScreenEnd", 620, 470, 700, 500, 620, 0, wholeScreen},
                      CopyCase{"cutToClip", 2, 0, 100, 18, 202, 60, ClipRect{210, 65, 280, 70}},
                      CopyCase{"outOfStep", 3, 5, 37, 20, 206, 50, wholeScreen},
                      CopyCase{"clipMissed", 3, 5, 37, 20, 203, 50, ClipRect{300, 0, 310, 10}}),
    [](const auto& info) { return info.param.what; });

TEST_F(ViewTest, CopyToScreenScrollsUpOnOnePage) {
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            setPixel(x, y, uint8_t((x * 5 + y) % 15 + 1));
    // The copy overwrites part of its own source, so the expected pixels come from this snapshot.
    std::vector<uint8_t> before(Host::get().video.page(0),
                                Host::get().video.page(0) + VideoMemory::pageBytes);
    View v(Point{0, 0}, Point{10, 10}, 0);
    v.clipToScreen();
    // Rows 20 to 60 move up by 16 to rows 4 to 44. The two ranges overlap, so upper rows must be
    // copied before lower ones, or source rows would be overwritten before they are read.
    copyToScreen(&v, 3, 20, 45, 60, 3, 4, 0, 0);
    for (int y = 4; y <= 44; ++y)
        for (int x = 3; x <= 45; ++x)
            ASSERT_EQ(pixel(x, y), before[size_t((y + 16) * 640 + x)]) << x << "," << y;
    // Columns 2 and 46 share their bytes with the first and last copied columns and must keep
    // their old pixels.
    EXPECT_EQ(pixel(2, 4), before[4 * 640 + 2]);
    EXPECT_EQ(pixel(46, 4), before[4 * 640 + 46]);
}

} // namespace

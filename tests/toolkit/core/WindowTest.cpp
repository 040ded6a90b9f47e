/*
 * Drives toolkit windows with simulated mouse and keyboard input and checks the result in object
 * state, in geometry and in single screen pixels. Mouse tests usually build a window on the
 * fixture's desktop, supply press and release, and then call dispatchPending to have the
 * application handle them. Where the pointer has to move during one tracked press, the moves are
 * given as a script to restart, before the window is created. Other tests call the window's own
 * methods directly. Expected pixels and offsets all derive from one standard window placement, so
 * changing its origin or size invalidates the literal coordinates further down.
 */
#include "AppFixture.h"
#include "host/keyboard/biosKeys.h"

#include "toolkit/core/Client.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/Window.h"

#include <ostream>
#include <string>

namespace {

// The test window: at (100, 50) on a desktop at (0, 30), so at (100, 80) on the screen, 300 x
// 200. Its frame starts one pixel in, at (101, 81), and is 299 x 199.
constexpr Point windowOrigin{100, 50};
constexpr Point windowSize{300, 200};
// The box is 15 pixels square and starts 8 right of and 9 below the frame's corner, so adding 7
// gives its middle: (116, 97) on the screen, with corners (109, 90) and (123, 104).
constexpr Point closeBoxCentre{101 + 8 + 7, 81 + 9 + 7};
// Mirrors the close box from the frame's right edge: 101 + 298 is the last column, 399, and 8 and
// 7 less gives 384. The box therefore spans columns 377 to 391.
constexpr Point zoomBoxCentre{101 + 298 - 8 - 7, 81 + 9 + 7};
// On the title bar between the two boxes, in screen coordinates.
constexpr Point titlePoint{250, 100};
constexpr Point clientPoint{250, 200};

class WindowTest : public AppFixture {
protected:
    // Sets the flags before insertion, so the desktop receives the window with its final set of
    // boxes and abilities. The origin is relative to the desktop, which puts it 30 rows lower on
    // the screen.
    Window* addWindow(uint16_t flags, Point origin = windowOrigin, const char* title = "Test") {
        auto* w = new Window(origin, windowSize, testColor::window, title, testScheme);
        w->windowFlags = flags;
        desktop->insert(w);
        return w;
    }
    // Compares addresses along the desktop's child list and does not dereference v, so it can be
    // asked about a window that may already have been closed and destroyed.
    bool onDesktop(View* v) {
        for (View* c = desktop->first; c; c = c->next)
            if (c == v) return true;
        return false;
    }
};

struct CloseCase {
    // Becomes the suffix of the generated test name, so it must be unique within its suite and use
    // just letters, digits and underscores.
    const char* name;
    bool movedOutFirst; // the pointer leaves the box while the button is still down
    // Screen coordinates, like those given to press and release.
    Point releasedAt;
    bool closes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name in its
// messages, not as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowCloseBoxTest : public WindowTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(WindowCloseBoxTest, ClosesOnlyWhenReleasedOverTheBox) {
    const CloseCase& c = GetParam();
    std::string at = std::to_string(c.releasedAt.x) + " " + std::to_string(c.releasedAt.y);
    // Both the move and the release come from the script here, so the window sees the pointer
    // leave while it is still tracking the press.
    if (c.movedOutFirst) restart({"move " + at, "release " + at});
    Window* w = addWindow(wfClose | wfZoom);
    press(closeBoxCentre.x, closeBoxCentre.y);
    // In the scripted case the release is already supplied, and a second one here would be
    // surplus.
    if (!c.movedOutFirst) release(c.releasedAt.x, c.releasedAt.y);
    dispatchPending(app);

    // After a successful close w is used just as an address. The pixel checks below are confined
    // to the cases where the window is still there.
    EXPECT_EQ(onDesktop(w), !c.closes);
    if (!c.closes) {
        // Unpressed: the filled square in the middle and the raised bevel's light corner.
        EXPECT_EQ(pixel(closeBoxCentre.x, closeBoxCentre.y), testColor::box);
        // This is (111, 95), offset (2, 5) in the box: clear of the middle square, so it must show
        // the frame's own colour.
        EXPECT_EQ(pixel(closeBoxCentre.x - 5, closeBoxCentre.y - 2), testColor::window);
        EXPECT_EQ(pixel(109, 90), testColor::light);
        EXPECT_EQ(pixel(123, 104), testColor::dark);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, WindowCloseBoxTest,
    testing::Values(CloseCase{"MovedOutThenReleased", true, {250, 200}, false},
                    CloseCase{"ReleasedOutsideAtOnce", false, {250, 200}, false},
                    CloseCase{"ReleasedOnTheBox", false, closeBoxCentre, true}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

struct DoubleClickCase {
    const char* name;
    // Where the second click's button comes up; the first click is the same in both cases.
    Point releasedAt;
    bool zooms;
};

void PrintTo(const DoubleClickCase& c, std::ostream* os) {
    *os << c.name;
}

class TitleDoubleClickTest : public WindowTest,
                             public testing::WithParamInterface<DoubleClickCase> {};

// The second press lands one pixel beside the first and must still count as a double click. From
// then on the zoom box is tracked although the pointer is on the title bar, so the place of the
// release decides: over the box it zooms, on the bar it does not.
TEST_P(TitleDoubleClickTest, DoubleClickOnTitleBarTracksTheZoomBox) {
    Window* w = addWindow(wfClose | wfZoom);
    press(titlePoint.x, titlePoint.y);
    release(titlePoint.x, titlePoint.y);
    press(titlePoint.x + 1, titlePoint.y);
    release(GetParam().releasedAt.x, GetParam().releasedAt.y);
    dispatchPending(app);

    EXPECT_EQ((w->state & sfZoomed) != 0, GetParam().zooms);
    // Checks the geometry as well as the flag, so a state bit set without an actual resize would
    // fail.
    EXPECT_EQ(w->size == desktop->size, GetParam().zooms);
}

INSTANTIATE_TEST_SUITE_P(Releases, TitleDoubleClickTest,
                         testing::Values(DoubleClickCase{"OverZoomBox", zoomBoxCentre, true},
                                         DoubleClickCase{"OnTitleBar", titlePoint, false}),
                         [](const testing::TestParamInfo<DoubleClickCase>& info) {
                             return info.param.name;
                         });

// A modal run must end with cmClose when the close box is clicked, without destroying the window,
// since the caller still holds the pointer. A plain window and a dialog have to behave alike.
TEST_F(WindowTest, CloseBoxEndsAModalRunAndLeavesTheWindowToItsCaller) {
    const std::string at =
        std::to_string(closeBoxCentre.x) + " " + std::to_string(closeBoxCentre.y);
    for (bool isDialog : {false, true}) {
        SCOPED_TRACE(isDialog ? "dialog" : "window");
        // Restarted in each pass so that both kinds of window get a full script. The pointer first
        // goes to (600, 400), outside the window, and then clicks the box at (116, 97).
        restart({"move 600 400", "click " + at});
        Window* w =
            isDialog ? new Dialog(windowOrigin, windowSize, testColor::window, "Test", testScheme)
                     : new Window(windowOrigin, windowSize, testColor::window, "Test", testScheme);
        w->windowFlags = wfClose;
        // The window was not inserted beforehand; execView puts it up and takes it off again,
        // which the checks below confirm.
        EXPECT_EQ(desktop->execView(w), cmClose);
        // Still the caller's: off the desktop, no longer modal, and destroyed here once.
        EXPECT_EQ(w->owner, nullptr);
        EXPECT_FALSE(w->state & sfModal);
        EXPECT_FALSE(onDesktop(w));
        destroyView(w);
    }
}

// Parts of its own: a client 20 rows lower than the usual one, counted by the factory.
class LowClientParts : public WindowParts {
public:
    // For the 300 x 200 window this gives a client of 288 x 141 at (6, 53), leaving 6 pixels free
    // on the left, right and bottom.
    Client* initClient(Window& window) const override {
        ++clients;
        return new Client(Point{6, 53},
                          Point{int16_t(window.size.x - 12), int16_t(window.size.y - 59)},
                          window.color);
    }
    // Mutable because the factory method that counts is const.
    mutable int clients = 0;
};

// The count of 2 shows that each constructor asked the given factory for a client exactly once.
// Neither window is put on the desktop, so the test destroys both itself.
TEST_F(WindowTest, TheConstructorTakesItsPartsFromTheFactoryItIsGiven) {
    LowClientParts parts;
    Window* w = new Window(windowOrigin, windowSize, testColor::window, "Test", testScheme, parts);
    Window* d = new Dialog(windowOrigin, windowSize, testColor::dialog, "Test", testScheme, parts);
    EXPECT_EQ(parts.clients, 2);
    for (Window* made : {w, d}) {
        // An assertion, not an expectation, because the lines below dereference the client.
        ASSERT_NE(made->client, nullptr);
        EXPECT_EQ(made->client->origin, (Point{6, 53}));
        // The title height and the minimum size follow the client that was made.
        EXPECT_EQ(made->titleHeight, 60); // 20 more than the usual parts give
        EXPECT_TRUE(made->valid(0));
        auto* child = new View(Point{0, 0}, Point{10, 10}, 1);
        made->insert(child);
        // Inserting into the window passes the child on to the client, and this must also hold for
        // a client from a custom factory.
        EXPECT_EQ(child->owner, made->client);
        destroyView(made);
    }
}

// Counterpart of the double click test: the same release over the zoom box after a single press
// must do nothing. Without wfMove the drag from column 250 to 384 must not shift the window
// either.
TEST_F(WindowTest, SinglePressOnTitleBarOfFixedWindowDoesNotZoom) {
    Window* w = addWindow(wfClose | wfZoom);
    press(titlePoint.x, titlePoint.y);
    release(zoomBoxCentre.x, zoomBoxCentre.y);
    dispatchPending(app);
    EXPECT_FALSE(w->state & sfZoomed);
    EXPECT_EQ(w->origin, windowOrigin);
}

TEST_F(WindowTest, FirstClickRaisesTheWindowAndStartsItsMove) {
    // The scripted point is 30 right of and 20 below titlePoint, which is the distance the window
    // is expected to travel.
    restart({"move 280 120", "release 280 120"});
    Window* bottom = addWindow(wfMove | wfClose, Point{100, 50});
    Window* top = addWindow(wfMove | wfClose, Point{200, 120});
    // The window inserted last is the current one. This and the next line establish that the
    // bottom window starts inactive, without which the raise would prove nothing.
    ASSERT_EQ(desktop->current, top);
    ASSERT_FALSE(bottom->frame->state & sfActive);

    // The top window begins at screen row 150, so a press at row 100 can reach just the bottom
    // one. A single press must both raise it and begin the drag.
    press(titlePoint.x, titlePoint.y); // the bottom window's bar, clear of the top window
    dispatchPending(app);

    // The last child in the desktop's list is the frontmost, so raising a window moves it to the
    // end.
    EXPECT_EQ(desktop->last, bottom);
    EXPECT_EQ(desktop->current, bottom);
    EXPECT_TRUE(bottom->frame->state & sfActive);
    EXPECT_FALSE(top->state & (sfActive | sfSelected));
    EXPECT_EQ(bottom->origin, (Point{100 + 30, 50 + 20}));
    // The scripted release must end the drag and clear its flag.
    EXPECT_FALSE(bottom->state & sfDragging);
}

class WindowResizeTest : public WindowTest, public testing::WithParamInterface<uint16_t> {};

TEST_P(WindowResizeTest, LowerRightCornerResizesOnlyAResizableWindow) {
    // Exactly 20 pixels right of and below the press at (396, 276), so a resizable window goes
    // from 300 x 200 to 320 x 220.
    restart({"move 416 296", "release 416 296"});
    Window* w = addWindow(GetParam());
    Point oldSize = w->size;
    press(396, 276); // within 6 pixels of the frame's lower-right corner (399, 279)
    dispatchPending(app);
    int16_t grown = GetParam() & wfGrow ? 20 : 0;
    EXPECT_EQ(w->size, (Point{int16_t(oldSize.x + grown), int16_t(oldSize.y + grown)}));
    // The frame must follow the window at one pixel less in width: 319 when grown, 299 when not.
    EXPECT_EQ(w->frame->size.x, w->size.x - 1);
    EXPECT_EQ(w->origin, windowOrigin);
}

INSTANTIATE_TEST_SUITE_P(Flags, WindowResizeTest, testing::Values(uint16_t(0), wfGrow));

struct MoveCase {
    const char* name;
    uint16_t flags;
    // Horizontal distance in pixels; each Right key moves the window by one.
    int16_t movedBy;
    // Keys still waiting afterwards: none if the move consumed them, all three if it never began.
    int leftQueued;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowMoveCommandTest : public WindowTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(WindowMoveCommandTest, MovesWithTheKeysOnlyWhenMovable) {
    Window* w = addWindow(GetParam().flags);
    // The keys are queued before the command because the move reads them inside handleEvent. The
    // casts give the braced list a single element type, which the loop needs to deduce it.
    for (uint16_t code : {uint16_t(kbRight), uint16_t(kbRight), kbEnter}) // Right, Right, Enter
        postEvent(keyEvent(code));
    Event e = commandEvent(cmMove);
    w->handleEvent(e);
    // Holds in both cases: the command is consumed even by a window that cannot move, while its
    // keys stay queued.
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(w->origin.x, windowOrigin.x + GetParam().movedBy);
    EXPECT_EQ(eventQueue.size(), GetParam().leftQueued);
}

INSTANTIATE_TEST_SUITE_P(Flags, WindowMoveCommandTest,
                         testing::Values(MoveCase{"Fixed", 0, 0, 3},
                                         MoveCase{"Movable", wfMove, 2, 0}),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return info.param.name;
                         });

// An origin other than zero is used so that restoring it can be told apart from staying at the
// zoomed position (0, 0).
TEST_F(WindowTest, ZoomingTwiceRestoresOriginAndSize) {
    Window* w = addWindow(wfZoom, Point{37, 23});
    Point oldSize = w->size;
    w->zoom();
    EXPECT_EQ(w->origin, (Point{0, 0}));
    EXPECT_EQ(w->size, desktop->size);
    EXPECT_TRUE(w->state & sfZoomed);
    // The client must be resized along with the window, keeping the title's height free; after
    // restoring, that is 200 - 40 = 160 rows.
    EXPECT_EQ(w->client->size.y, desktop->size.y - w->titleHeight);
    w->zoom();
    EXPECT_EQ(w->origin, (Point{37, 23}));
    EXPECT_EQ(w->size, oldSize);
    EXPECT_FALSE(w->state & sfZoomed);
    EXPECT_EQ(w->client->size.y, oldSize.y - w->titleHeight);

    w->zoom();
    // The size given equals the one before zooming, but differs from the zoomed size, so it counts
    // as a change.
    w->sizeTo(300, 200); // any change of size leaves the zoomed state
    EXPECT_FALSE(w->state & sfZoomed);
}

// Sixty wide letters cannot fit the 239 columns between the boxes. The text must be clipped to
// that strip, reach both of its ends and leave the bevel and the boxes undamaged.
TEST_F(WindowTest, LongTitleIsCutAtTheTitleBar) {
    std::string title(60, 'M');
    addWindow(wfClose | wfZoom, windowOrigin, title.c_str());
    // The strip inside the sunken bar of an active window with both boxes: x 131 to 369, y 90
    // to 108 (bar bevel 128..372, close box up to 123, zoom box from 377).
    int inStrip = 0, firstColumns = 0, lastColumns = 0;
    // Scans the frame's full width over the title rows, beyond the strip on all sides, so that
    // text spilling over is found.
    for (int y = 84; y <= 115; ++y)
        for (int x = 101; x <= 399; ++x) {
            bool text = pixel(x, y) == testColor::titleText;
            bool strip = x >= 131 && x <= 369 && y >= 90 && y <= 108;
            if (!strip) {
                EXPECT_FALSE(text) << "title text outside the bar at " << x << ", " << y;
            }
            inStrip += text;
            // Counts text pixels in the strip's first eight columns, 131 to 138; the next line
            // does the same for the last eight, 362 to 369.
            firstColumns += text && x < 131 + 8;
            lastColumns += text && x > 369 - 8;
        }
    EXPECT_GT(inStrip, 0);
    EXPECT_GT(firstColumns, 0); // too wide a title fills the strip from end to end
    EXPECT_GT(lastColumns, 0);
    // A sunken bevel is dark at the top left and light at the bottom right, the reverse of a
    // raised box.
    EXPECT_EQ(pixel(128, 87), testColor::dark); // the bar's sunken bevel is intact
    EXPECT_EQ(pixel(372, 111), testColor::light);
    EXPECT_EQ(pixel(384, 95), testColor::box); // and so is the zoom box's dot
}

TEST_F(WindowTest, TabAndShiftTabCycleTheFocusInTheClient) {
    Window* w = addWindow(0);
    View* views[3];
    for (int i = 0; i < 3; ++i) {
        views[i] = new ListeningView(Point{int16_t(10 + 40 * i), 10}, Point{30, 20}, ofSelectable);
        w->insert(views[i]);
    }
    ASSERT_EQ(views[0]->owner, w->client);
    // Each inserted selectable view becomes current, so the last one holds the focus. Tab from
    // there must wrap round to the first, and Shift+Tab must wrap back.
    ASSERT_EQ(w->client->current, views[2]);
    Event tab = keyEvent(kbTab);
    w->handleEvent(tab);
    EXPECT_EQ(tab.what, evNothing);
    EXPECT_EQ(w->client->current, views[0]);
    Event back = keyEvent(kbShiftTab);
    w->handleEvent(back);
    EXPECT_EQ(w->client->current, views[2]);
    EXPECT_TRUE(views[2]->state & sfSelected);
    EXPECT_FALSE(views[0]->state & sfSelected);
}

// Insert and remove on a window act on its client's children, except for the window's own frame,
// which remove takes off the window itself.
TEST_F(WindowTest, FrameAndClientStayTheWindowsOwn) {
    Window* w = addWindow(0);
    ASSERT_EQ(w->titleHeight, 40);
    EXPECT_EQ(w->frame->owner, w);
    EXPECT_EQ(w->client->owner, w);
    auto* v = new ListeningView(Point{0, 0}, Point{10, 10});
    w->insert(v);
    EXPECT_EQ(v->owner, w->client);
    w->remove(v);
    EXPECT_EQ(v->owner, nullptr);
    EXPECT_EQ(w->client->first, nullptr);
    delete v;
    // Kept in a local because the frame has to be destroyed after it has left the window.
    Frame* frame = w->frame;
    w->remove(frame);
    EXPECT_EQ(frame->owner, nullptr);
    // With the frame gone, the client is the first child left.
    EXPECT_EQ(w->first, w->client);
    destroyView(frame);
    // The frame no longer exists, so the window must not keep a pointer to it.
    w->frame = nullptr;
}

struct LimitCase {
    uint16_t flags;
    // Smallest size allowed for the flags. Each box adds 27 to the width (20, 47, 74), while the
    // height stays at 60.
    Point least;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << "flags " << c.flags;
}

class WindowLimitTest : public WindowTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(WindowLimitTest, MinimumSizeMakesRoomForBoxesAndTitle) {
    Window* w = addWindow(GetParam().flags);
    EXPECT_EQ(w->minSize(), GetParam().least);
}

INSTANTIATE_TEST_SUITE_P(Boxes, WindowLimitTest,
                         testing::Values(LimitCase{0, {20, 60}}, LimitCase{wfClose, {47, 60}},
                                         LimitCase{wfClose | wfZoom, {74, 60}}));

// Tests both sides of the limit: -10 is accepted as it is, and -11 is held at -10.
TEST_F(WindowTest, WindowMayGoTenPixelsAboveItsOwner) {
    Window* w = addWindow(wfMove);
    w->moveTo(100, -10);
    EXPECT_EQ(w->origin.y, -10);
    w->moveTo(100, -11);
    EXPECT_EQ(w->origin.y, -10);
}

struct BoxFigure {
    const char* name;
    bool zoomBox;
    bool pressed;
    // Whether the window counts as zoomed, which changes the zoom box's figure but not the close
    // box cases here.
    bool zoomed;
    std::vector<Point> black;  // offsets from the box's top-left corner
    // Many of these points are black in another figure, so they reveal pixels left over from it.
    std::vector<Point> filled; // in the frame's colour
    // Light for a raised box, dark for a pressed one; the opposite corner is expected to have the
    // other colour.
    uint16_t topLeft;          // the bevel's outer top-left pixel
};

void PrintTo(const BoxFigure& c, std::ostream* os) {
    *os << c.name;
}

class FrameBoxFigureTest : public WindowTest, public testing::WithParamInterface<BoxFigure> {};

// Each figure drawn over the other three leaves exactly its own pixels; offsets are from the
// box's top-left corner (close box (109, 90), zoom box (377, 90)).
TEST_P(FrameBoxFigureTest, DrawsTheFigureOfItsState) {
    const BoxFigure& f = GetParam();
    Window* w = addWindow(wfClose | wfZoom);
    // Sets the flag directly instead of calling zoom, so the window keeps its size and the box
    // stays at (377, 90).
    if (f.zoomed) w->state |= sfZoomed;
    Point corner = f.zoomBox ? Point{377, 90} : Point{109, 90};
    // The draw methods are called here outside a normal redraw, so the clip is set up first.
    w->frame->setClip();
    // Draws the opposite state first and the wanted one over it. For ClosePressed, the raised
    // figure's middle square blackens (5, 7), and the pressed figure must turn it back to the
    // frame's colour.
    for (bool pressed : {!f.pressed, f.pressed}) {
        if (f.zoomBox)
            w->frame->drawZoomBox(pressed);
        else
            w->frame->drawCloseBox(pressed);
    }
    for (Point p : f.black)
        EXPECT_EQ(pixel(corner.x + p.x, corner.y + p.y), testColor::box) << p.x << ", " << p.y;
    for (Point p : f.filled)
        EXPECT_EQ(pixel(corner.x + p.x, corner.y + p.y), testColor::window) << p.x << ", " << p.y;
    EXPECT_EQ(pixel(corner.x, corner.y), f.topLeft);
    // Offset 14 is the last row and column of the 15-pixel box.
    EXPECT_EQ(pixel(corner.x + 14, corner.y + 14),
              f.topLeft == testColor::light ? testColor::dark : testColor::light);
}

// Zoom box offsets: r - 14 is the corner, so the box's x = 14 - (r - x).
INSTANTIATE_TEST_SUITE_P(Figures, FrameBoxFigureTest,
                         testing::Values(BoxFigure{"CloseUp",
                                                   false,
                                                   false,
                                                   false,
                                                   {{5, 5}, {9, 9}, {7, 7}},
                                                   {{2, 2}, {12, 12}, {4, 7}},
                                                   testColor::light},
                                         BoxFigure{"ClosePressed",
                                                   false,
                                                   true,
                                                   false,
                                                   {{2, 2}, {12, 12}, {12, 2}, {2, 12}, {7, 7}},
                                                   {{5, 7}, {9, 7}},
                                                   testColor::dark},
                                         BoxFigure{"ZoomUp",
                                                   true,
                                                   false,
                                                   false,
                                                   {{5, 7}, {9, 9}, {6, 6}, {8, 6}, {7, 5}},
                                                   {{7, 4}, {5, 6}, {7, 10}},
                                                   testColor::light},
                                         BoxFigure{"ZoomUpZoomed",
                                                   true,
                                                   false,
                                                   true,
                                                   {{5, 5}, {9, 7}, {6, 8}, {8, 8}, {7, 9}},
                                                   {{7, 4}, {5, 8}, {7, 10}},
                                                   testColor::light},
                                         BoxFigure{"ZoomPressed",
                                                   true,
                                                   true,
                                                   false,
                                                   {{7, 2}, {7, 12}, {7, 6}, {3, 6}, {11, 6}},
                                                   {{3, 10}, {11, 10}},
                                                   testColor::dark},
                                         BoxFigure{"ZoomPressedZoomed",
                                                   true,
                                                   true,
                                                   true,
                                                   {{7, 12}, {7, 2}, {7, 8}, {3, 9}, {11, 9}},
                                                   {{3, 4}, {11, 4}},
                                                   testColor::dark}),
                         [](const testing::TestParamInfo<BoxFigure>& info) {
                             return info.param.name;
                         });

} // namespace

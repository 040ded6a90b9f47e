#include "AppFixture.h"

#include "tests/support/testFiles.h"

#include "toolkit/core/Dialog.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Window.h"
#include "toolkit/core/drawing.h"

#include <string>
#include <vector>

namespace {

using DesktopTest = AppFixture;

std::vector<View*> order(Group* g) {
    std::vector<View*> views;
    for (View* v = g->first; v; v = v->next)
        views.push_back(v);
    return views;
}

TEST_F(DesktopTest, NextAndPrevCycleTheSelectedWindow) {
    Window* w[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = new Window(Point{int16_t(20 + 30 * i), int16_t(20 + 30 * i)}, Point{200, 150},
                          testColor::window, "W", testScheme);
        desktop->insert(w[i]);
    }
    Event next = commandEvent(cmNext);
    desktop->handleEvent(next);
    EXPECT_EQ(next.what, evNothing);
    EXPECT_EQ(desktop->current, w[0]);
    EXPECT_EQ(order(desktop), (std::vector<View*>{w[1], w[2], w[0]}));
    EXPECT_TRUE(w[0]->frame->state & sfActive);
    EXPECT_FALSE(w[2]->frame->state & sfActive);

    Event prev = commandEvent(cmPrev);
    desktop->handleEvent(prev);
    EXPECT_EQ(prev.what, evNothing);
    EXPECT_EQ(desktop->current, w[2]);
    EXPECT_EQ(order(desktop), (std::vector<View*>{w[1], w[0], w[2]}));
}

// Two overlapping windows (the lower one zoomed and inactive, the upper one active with both
// boxes) and a modal dialog over them, checked at the pixels the frame rules fix while the
// dialog runs, and once more after it has gone.
TEST_F(DesktopTest, DrawsWindowsAndDialog) {
    auto* lower =
        new Window(Point{20, 20}, Point{300, 200}, testColor::window, "Zoomed", testScheme);
    lower->windowFlags = wfClose | wfZoom | wfMove | wfGrow;
    desktop->insert(lower);
    lower->zoom();
    auto* upper =
        new Window(Point{200, 100}, Point{320, 220}, testColor::window, "Active", testScheme);
    upper->windowFlags = wfClose | wfZoom | wfMove | wfGrow;
    desktop->insert(upper);
    desktop->drawView(); // inserting a window does not redraw the one it deselects
    auto* dialog =
        new Dialog(Point{1, 1}, Point{240, 140}, testColor::dialog, "Dialog", testScheme);
    dialog->options |= ofCenterX | ofCenterY;

    bool checked = false;
    app->onIdle = [&] {
        if (checked) return;
        checked = true;
        // The desktop shows where the zoomed window's frame leaves its first column.
        EXPECT_EQ(pixel(0, 200), testColor::desktop);
        // Zoomed lower window: frame (1, 31)-(639, 449), inactive: a double rule, no boxes.
        EXPECT_EQ(pixel(1, 31), testColor::light);
        EXPECT_EQ(pixel(639, 449), testColor::dark);
        EXPECT_EQ(pixel(3, 300), testColor::light);
        EXPECT_EQ(pixel(4, 300), testColor::window);
        EXPECT_EQ(pixel(7, 60), testColor::inactive);
        EXPECT_EQ(pixel(7, 61), testColor::inactive);
        EXPECT_EQ(pixel(6, 61), testColor::window);
        EXPECT_EQ(pixel(7, 62), testColor::window);
        EXPECT_EQ(pixel(9, 40), testColor::window);  // no close box while inactive
        EXPECT_EQ(pixel(16, 47), testColor::window); // nor a title background
        // Upper window: frame (201, 131)-(519, 349), active.
        EXPECT_EQ(pixel(201, 131), testColor::light);
        EXPECT_EQ(pixel(519, 349), testColor::dark);
        EXPECT_EQ(pixel(203, 250), testColor::light);
        EXPECT_EQ(pixel(517, 250), testColor::dark);
        // Its close box at (209, 140), zoom box at (497, 140), both raised.
        EXPECT_EQ(pixel(209, 140), testColor::light);
        EXPECT_EQ(pixel(216, 147), testColor::box);
        EXPECT_EQ(pixel(211, 142), testColor::window);
        EXPECT_EQ(pixel(497, 140), testColor::light);
        EXPECT_EQ(pixel(504, 145), testColor::box);
        EXPECT_EQ(pixel(504, 147), testColor::box);
        EXPECT_EQ(pixel(504, 146), testColor::box);
        EXPECT_EQ(pixel(504, 144), testColor::window);
        // The sunken title bar (228, 137)-(492, 161) and its strip x 231-489, y 140-158.
        EXPECT_EQ(pixel(228, 137), testColor::dark);
        EXPECT_EQ(pixel(492, 161), testColor::light);
        EXPECT_EQ(pixel(231, 140), testColor::titleBack);
        EXPECT_EQ(pixel(489, 158), testColor::titleBack);
        EXPECT_EQ(pixel(231, 159), testColor::light);  // the bar's inner bottom edge
        EXPECT_EQ(pixel(225, 150), testColor::window); // between close box and bar
        int text = 0;
        for (int x = 231; x <= 489; ++x)
            for (int y = 140; y <= 158; ++y)
                text += pixel(x, y) == testColor::titleText;
        EXPECT_GT(text, 0);
        // Dialog centred on the desktop at (200, 170): frame (201, 171)-(439, 309), active,
        // no boxes: its title bar spans (207, 177)-(433, 201).
        EXPECT_EQ(pixel(201, 171), testColor::light);
        EXPECT_EQ(pixel(439, 309), testColor::dark);
        EXPECT_EQ(pixel(207, 177), testColor::dark);
        EXPECT_EQ(pixel(433, 201), testColor::light);
        EXPECT_EQ(pixel(210, 180), testColor::titleBack);
        EXPECT_EQ(pixel(300, 250), testColor::dialog);
        EXPECT_TRUE(Host::get().screenshot(testOutputFile("desktop-windows.png")));
        postEvent(keyEvent(kbEsc));
    };
    EXPECT_EQ(desktop->execView(dialog), cmCancel);
    EXPECT_TRUE(checked);
    destroyView(dialog);
    // The desktop redrew itself without the dialog.
    EXPECT_EQ(pixel(300, 250), testColor::window);
    EXPECT_EQ(pixel(210, 180), testColor::window);
}

TEST_F(DesktopTest, RealModeChangeReinstallsTheInput) {
    postEvent(commandEvent(50));
    setVideoMode(-1, 0); // taking over keeps the hooks and the queue
    EXPECT_EQ(eventQueue.size(), 1);
    EXPECT_TRUE(eventQueue.installed());

    setVideoMode(18, 14);
    EXPECT_TRUE(eventQueue.installed());
    EXPECT_EQ(eventQueue.size(), 0);
    EXPECT_EQ(screen.currentMode, 18);
    EXPECT_EQ(screen.maxX, 639);
    EXPECT_EQ(screen.maxY, 479);
    EXPECT_EQ(screen.charHeight, 14);
    EXPECT_GT(mousePointer.buttonCount(), 0);
    press(100, 100);
    EXPECT_EQ(eventQueue.size(), 1);
}

TEST_F(DesktopTest, NoMouseChoiceLeavesNoMouseEvents) {
    toolkitNoMouse = true;
    setVideoMode(18, 0);
    EXPECT_TRUE(eventQueue.installed());
    EXPECT_EQ(mousePointer.buttonCount(), 0);
    press(100, 100);
    release(100, 100);
    EXPECT_EQ(eventQueue.size(), 0);
}

TEST_F(DesktopTest, ScreenObjectPutsTheStartModeBack) {
    setVideoMode(3, 0);
    {
        Screen kept;
        EXPECT_EQ(kept.startMode, 3);
        setVideoMode(18, 0);
        EXPECT_EQ(gfxGetMode(), 18);
    }
    EXPECT_EQ(gfxGetMode(), 3);
}

} // namespace

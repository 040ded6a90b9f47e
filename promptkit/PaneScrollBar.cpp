/*
 * Holds a scroll position and turns keys, presses and drags into changes of it, leaving the
 * arithmetic to the shared scroll helpers. clickAt asks scrollPressAt which part was hit, then
 * keeps control until the button comes up, in dragThumb for the thumb and in stepWhileHeld for the
 * rest. Both report changes through notifyPane, which does nothing while pane is null; after
 * handleScrollKey and setMax, telling the pane is left to the caller. Hit test, picture and
 * outline all work from shape(), so they agree on the geometry.
 */
#include "promptkit/PaneScrollBar.h"

#include "gfx/gfx.h"
#include "promptkit/ScrollPane.h"
#include "promptkit/screen.h"
#include "toolkit/common/heldScrollPress.h"
#include "toolkit/common/scrollBarPicture.h"

namespace {

bool selectHeld(int buttons) {
    return (buttons & selectButton) != 0;
}

} // namespace

PaneScrollBar::PaneScrollBar(int x1, int y1, int x2, int y2, const uint16_t* colors)
    : x1(int16_t(x1)), x2(int16_t(x2)), y1(int16_t(y1)), y2(int16_t(y2)) {
    for (int i = 0; i < 7; ++i)
        this->colors[i] = colors ? colors[i] : 0;
}

ScrollBarShape PaneScrollBar::shape() const {
    // The bar's size counts both edges: the sunken frame lies on (x1, y1)-(x2 + 1, y2 + 1).
    return ScrollBarShape{x1, y1, int16_t(x2 - x1 + 1), int16_t(y2 - y1 + 1)};
}

bool PaneScrollBar::setMax(int m) {
    int16_t before = value;
    maxValue = int16_t(m < 0 ? 0 : m);
    // A smaller maximum can pull value down, but a larger one never raises it: value 40 with m 25
    // becomes 25 and the result is true.
    if (value > maxValue) value = maxValue;
    draw();
    return value != before;
}

void PaneScrollBar::setSteps(int arrow, int page) {
    arrowStep = int16_t(arrow);
    pageStep = int16_t(page);
}

bool PaneScrollBar::contains(int x, int y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

bool PaneScrollBar::handleScrollKey(uint16_t key) {
    ScrollKeyResult r = scrollKey(key, value, maxValue, pageStep);
    if (!r.handled) return false;
    value = r.value;
    return true;
}

void PaneScrollBar::notifyPane() {
    if (pane) pane->scrollDraw();
}

void PaneScrollBar::draw() {
    ScrollBarShape bar = shape();
    if (scrollBarTooShort(bar)) return;
    int oldColour = gfxGetColor();
    hidePointer();
    drawScrollBarPicture(bar, colors[0], colors + 1, value, maxValue, tracking == 0);
    gfxSetColor(oldColour);
    showPointer();
}

bool PaneScrollBar::clickAt(int x, int y) {
    if (maxValue == 0) return false;
    ScrollPress press = scrollPressAt(shape(), value, maxValue, arrowStep, pageStep, x, y);
    if (press.part == ScrollPart::none) return false;
    // Stays 1 until the press has been followed to its end, so a draw() made meanwhile, for
    // instance by the pane, passes false as the picture's last argument.
    tracking = 1;
    bool result = true;
    if (press.part == ScrollPart::thumb)
        result = dragThumb(x, y);
    else
        stepWhileHeld(int(press.part), press.step, x, y);
    tracking = 0;
    return result;
}

// The mouse is polled: each look reads the pointer, after letting the host wait when asked to.
void PaneScrollBar::stepWhileHeld(int part, int step, int x, int y) {
    HeldScrollPressHooks hooks;
    hooks.clock = [] { return clockTicks(); };
    hooks.look = [](uint32_t wakeTick, int& px, int& py) {
        // The wait comes before the read, so the state handed back is the one after the wake-up.
        if (wakeTick != noWait) waitForInput(wakeTick);
        return selectHeld(pointerState(&px, &py));
    };
    hooks.stepped = [this] { notifyPane(); };
    hooks.showArrowPressed = [this, part](bool pressed) { showArrowPressed(part, pressed); };
    hooks.settleEachTurn = true;
    followHeldScrollPress(shape(), ScrollPart(part), int16_t(step), value, maxValue, repeatDelay, x,
                          y, hooks);
}

void PaneScrollBar::showArrowPressed(int part, bool pressed) {
    ScrollBarShape bar = shape();
    int a = scrollArrowSize(bar);
    int bottom = bar.y + bar.extentY;
    // Each box lies one pixel inside the bar and is a pixels high. With bar.y 100, extentY 101 and
    // a 14, the upper box covers rows 101 to 114 and the lower one 187 to 200. Every part other
    // than upArrow gets the lower box.
    ScrollRect box = ScrollPart(part) == ScrollPart::upArrow
                         ? ScrollRect{int16_t(bar.x + 1), int16_t(bar.y + 1), int16_t(bar.x + a),
                                      int16_t(bar.y + a)}
                         : ScrollRect{int16_t(bar.x + 1), int16_t(bottom - a), int16_t(bar.x + a),
                                      int16_t(bottom - 1)};
    int oldColour = gfxGetColor();
    hidePointer();
    drawScrollArrowBevel(box, colors + 1, pressed);
    gfxSetColor(oldColour);
    showPointer();
}

void PaneScrollBar::showOutline(int top) {
    ScrollBarShape bar = shape();
    int oldColour = gfxGetColor();
    hidePointer();
    drawThumbOutline(bar.x + 1, top, bar.extentX - 2);
    gfxSetColor(oldColour);
    showPointer();
}

bool PaneScrollBar::dragThumb(int pressX, int pressY) {
    ScrollBarShape bar = shape();
    // The distance from the thumb's top to the pressed row keeps the outline from jumping to the
    // pointer: a press at row 60 on a thumb starting at 52 gives 8, and with the pointer at 70 the
    // outline's top is 62.
    int grabOffset = pressY - scrollThumbTop(bar, value, maxValue);
    int x = pressX;
    int y = pressY;
    ThumbOutlineTrail trail;
    auto toggle = [this](int top) { showOutline(top); };
    for (;;) {
        trail.follow(contains(x, y), y - grabOffset, toggle);
        int nx = 0;
        int ny = 0;
        int buttons = pointerState(&nx, &ny);
        bool moved = nx != x || ny != y;
        // Taken over before the button test, so that after the loop x and y hold the release
        // position.
        x = nx;
        y = ny;
        if (!selectHeld(buttons)) break;
        if (!moved) waitForInput();
    }
    trail.finish(toggle);
    // A release where the press was is a click on the thumb, not a drop.
    if (!contains(x, y) || y == pressY) return false;
    int16_t before = value;
    // The release row itself sets the value, counted from the bar's top edge; grabOffset serves
    // only to place the outline.
    value = scrollReleaseValue(bar, y - y1, maxValue);
    if (value == before) return false;
    notifyPane();
    return true;
}

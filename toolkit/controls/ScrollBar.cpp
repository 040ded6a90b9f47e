/*
 * Turns scrolling keys and left presses into a new value and reports the change to the owner by
 * broadcast. A press passes from handleEvent to clickAt, which finds the part that was hit and
 * hands over to stepWhileHeld or dragThumb; each of these takes events itself until the button is
 * up. Positions are worked out in screen pixels from shape(), and draw reads tracking to know that
 * a press is being followed.
 */
#include "toolkit/controls/ScrollBar.h"

#include "gfx/gfx.h"
#include "toolkit/common/heldScrollPress.h"
#include "toolkit/common/hostLink.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/drawing.h"
#include "toolkit/core/message.h"

namespace {

constexpr Point leastSize{14, 14};

uint32_t clockTicks() {
    return hostServices().timer.ticks();
}

// The end of a press: its release, or an empty queue while the driver already reports the
// button up (the release itself was lost to a full queue; waiting for it would never end).
bool endsPress(const Event& event) {
    if (event.what == evMouse) return event.mouseEvents & meLeftReleased;
    return event.what == evNothing && !(event.buttons & mbLeftButton);
}

// Where the pointer is as of this event: mouse events and empty answers carry it.
Point pointerOf(const Event& event) {
    if (event.what == evMouse || event.what == evNothing) return event.where;
    return mousePosition();
}

} // namespace

ScrollBar::ScrollBar(Point origin, Point size, uint16_t color, const uint16_t* colors)
    : View(origin, size, color), colors{} {
    setName("ScrollBar");
    // A null scheme copies nothing, so the entries then keep the zeros set by the initialiser.
    copyColors(this->colors, colors);
    growY = 1;
    moveX = 1;
}

ScrollBar::~ScrollBar() = default;

Point ScrollBar::minSize() {
    return leastSize;
}

Point ScrollBar::maxOrigin() {
    if (!owner) return size;
    // The furthest place at which the bar still lies wholly inside its owner: 320 wide with a bar
    // of 16 gives x = 304.
    return Point{int16_t(owner->size.x - size.x), int16_t(owner->size.y - size.y)};
}

Point ScrollBar::minOrigin() {
    return Point{0, 0};
}

ScrollBarShape ScrollBar::shape() {
    Point p = screenPosition();
    return ScrollBarShape{p.x, p.y, size.x, size.y};
}

void ScrollBar::notifyOwner() {
    message(owner, evBroadcast, cmScrollBarChanged, this);
}

void ScrollBar::handleEvent(Event& event) {
    View::handleEvent(event);
    if (scrollBarTooShort(shape())) return;
    if (event.what == evKeyDown) {
        ScrollKeyResult key = scrollKey(event.keyCode, value, maxValue, pageStep);
        // A key that does not scroll is left uncleared so that other views can still use it.
        if (!key.handled) return;
        value = key.value;
        if (key.notify) notifyOwner();
        clearEvent(event);
    } else if (event.what == evMouse && (event.mouseEvents & meLeftPressed) && maxValue > 0) {
        bool changed = clickAt(event.where);
        clearEvent(event);
        if (changed) notifyOwner();
    }
}

bool ScrollBar::clickAt(Point where) {
    ScrollPress press =
        scrollPressAt(shape(), value, maxValue, arrowStep, pageStep, where.x, where.y);
    if (press.part == ScrollPart::none) return false;
    // The owner may redraw the bar while a press is followed. With tracking set, draw leaves the
    // arrow boxes alone, so an arrow shown pressed stays that way.
    tracking = 1;
    setClip();
    bool result = true;
    if (press.part == ScrollPart::thumb)
        result = dragThumb(where.y, int16_t(where.y - press.thumbTop));
    else
        stepWhileHeld(press, where);
    tracking = 0;
    return result;
}

// Each look at the input takes the next event; the queue waits for one.
void ScrollBar::stepWhileHeld(const ScrollPress& press, Point where) {
    // The hooks refer to this bar and to the caller's press, so they must not be kept beyond this
    // call.
    HeldScrollPressHooks hooks;
    hooks.clock = [] { return clockTicks(); };
    hooks.look = [this](uint32_t, int& x, int& y) {
        Event next;
        getEvent(next);
        Point p = pointerOf(next);
        x = p.x;
        y = p.y;
        return !endsPress(next);
    };
    hooks.stepped = [this] { notifyOwner(); };
    hooks.showArrowPressed = [this, &press](bool pressed) {
        showArrowPressed(press.target, pressed);
    };
    followHeldScrollPress(shape(), press.part, press.step, value, maxValue, uint32_t(repeatDelay),
                          where.x, where.y, hooks);
}

bool ScrollBar::dragThumb(int16_t pressY, int16_t grabOffset) {
    ScrollBarShape bar = shape();
    int16_t before = value;
    // The press was on the thumb, so the drag starts with the pointer inside the bar.
    Point where{int16_t(bar.x + 1), pressY};
    ThumbOutlineTrail trail;
    auto toggle = [this](int top) { showOutline(top); };
    Event next;
    for (;;) {
        trail.follow(containsPoint(where), where.y - grabOffset, toggle);
        getEvent(next);
        where = pointerOf(next);
        if (endsPress(next)) break;
    }
    // Finishing comes before the test of where the release was, so that the outline is also
    // removed when the pointer has left the bar and the value stays as it was.
    trail.finish(toggle);
    if (!containsPoint(where)) return false;
    // The thumb goes where its outline was dropped.
    value = scrollDropValue(bar, where.y - grabOffset, value, maxValue);
    if (value == before) return false;
    notifyOwner();
    return true;
}

void ScrollBar::setMax(int16_t max) {
    // A negative maximum counts as 0, and at 0 handleEvent ignores mouse presses.
    maxValue = max < 0 ? int16_t(0) : max;
    if (value > maxValue) {
        value = maxValue;
        Event changed;
        changed.what = evBroadcast;
        changed.command = cmScrollBarChanged;
        changed.infoPtr = this;
        // The broadcast is queued, so the owner hears of it after setMax has returned. It carries
        // a plain pointer to the bar, which must still exist when the event is taken.
        putEvent(changed);
    }
    drawView();
}

void ScrollBar::setSteps(int16_t arrow, int16_t page) {
    arrowStep = arrow;
    pageStep = page;
}

void ScrollBar::draw() {
    ScrollBarShape bar = shape();
    if (scrollBarTooShort(bar)) return;
    int oldColor = beginViewDrawing(0);
    setClip();
    drawScrollBarPicture(bar, color, colors, value, maxValue, tracking == 0);
    endViewDrawing(oldColor, 0);
}

void ScrollBar::showArrowPressed(const ScrollRect& box, bool pressed) {
    int oldColor = beginViewDrawing(0);
    setClip();
    drawScrollArrowBevel(box, colors, pressed);
    endViewDrawing(oldColor, 0);
}

void ScrollBar::showOutline(int top) {
    ScrollBarShape bar = shape();
    int oldColor = beginViewDrawing(0);
    setClip();
    // The outline stays one pixel inside each side: a bar 16 wide at x = 300 gets an outline 14
    // wide from x = 301.
    drawThumbOutline(bar.x + 1, top, bar.extentX - 2);
    endViewDrawing(oldColor, 0);
}

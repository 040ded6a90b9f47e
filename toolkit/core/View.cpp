/*
 * Implements the rectangle that the view tree is built from: geometry, clipping, event and command
 * forwarding, selection and dragging. Origins are relative to the owner, so screen positions and
 * clips are found by walking up the owner chain, and events and command questions climb the same
 * way. Drawing recomputes the clip through setClip first, because moving an owner does not refresh
 * its children's clips. moveTo and sizeTo check a proposed change and take back each axis that
 * fails; dragging is a loop that turns pointer or key steps into those calls.
 */
#include "toolkit/core/View.h"

#include "gfx/gfx.h"
#include "toolkit/common/hotLabel.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <new>

View* applicationView = nullptr;

namespace {

Point add(Point p, Point q) {
    return Point{int16_t(p.x + q.x), int16_t(p.y + q.y)};
}
Point subtract(Point p, Point q) {
    return Point{int16_t(p.x - q.x), int16_t(p.y - q.y)};
}

} // namespace

// The parameter size hides the field in the initializer, so a 100 x 50 view stores (99, 49), the
// offset of its last column and row.
View::View(Point origin, Point size, uint16_t color)
    : origin(origin), size{int16_t(size.x - 1), int16_t(size.y - 1)}, color(color) {
    name = copyText("View");
}

View::~View() {
    delete[] name;
}

void View::getEvent(Event& event) {
    if (owner)
        owner->getEvent(event);
    else
        event = Event{};
}

void View::getEventOfKind(Event& event, uint16_t what) {
    if (owner)
        owner->getEventOfKind(event, what);
    else
        event = Event{};
}

Point View::minSize() {
    return Point{20, 20};
}

// Mode 18 shows 30 rows of the 16-line ROM font; another mode has the kit's current rows.
int View::charHeight() {
    return gfxGetMode() == 18 ? 16 : gfxRowsToPixels(1);
}

// A failed copyText leaves name null, which refuses command 0; other codes pass here.
bool View::valid(uint16_t command) {
    return command != 0 || name != nullptr;
}

void View::setName(const char* newName) {
    delete[] name;
    name = newName ? copyText(newName) : nullptr;
}

bool View::handlesEnter() {
    return false;
}

uint16_t View::getHelpCtx() {
    if (state & sfDragging) return (state & sfKeyDrag) ? hcKeyDragging : hcDragging;
    return helpCtx;
}

// origin is in the owner's coordinates, hence the owner's makeGlobal. The owner's clip is
// refreshed first, recursively up to the root, and then cut with this view. With no overlap, left
// ends up beyond right or top beyond bottom, and the clip is empty.
void View::calcClip() {
    if (!owner) {
        clipToScreen();
        return;
    }
    Point p = owner->makeGlobal(origin);
    owner->calcClip();
    const ClipRect& outer = owner->clip;
    clip.left = std::max(p.x, outer.left);
    clip.top = std::max(p.y, outer.top);
    clip.right = std::min(int16_t(p.x + size.x), outer.right);
    clip.bottom = std::min(int16_t(p.y + size.y), outer.bottom);
}

void View::clipToScreen() {
    clip = ClipRect{0, 0, screenRight, screenBottom};
}

void View::bringToFront() {
    if (!owner) return;
    Group* group = owner;
    if (View* selected = group->current) {
        selected->setState(sfSelected, false, false);
        if ((selected->state & sfVisible) && (state & sfVisible)) selected->drawView();
    }
    uint16_t oldOptions = options;
    // The view counts as unselectable only while it is taken out. insert gets the selectable bit
    // back, so it can make the view current, but not the centring bits, so the position stays.
    options &= uint16_t(~ofSelectable);
    group->remove(this);
    options = oldOptions & uint16_t(~(ofCenterX | ofCenterY));
    group->insert(this);
    options = oldOptions;
}

Point View::maxOrigin() {
    if (!owner) return size;
    return Point{int16_t(owner->size.x - 20), int16_t(owner->size.y - 20)};
}

// Keeps a strip of the view inside the owner: with size.x 99 the lowest origin is -79, which puts
// the last column at 20.
Point View::minOrigin() {
    if (!owner) return Point{0, 0};
    return Point{int16_t(20 - size.x), int16_t(20 - size.y)};
}

int View::stripWidth() {
    return 0;
}
void View::stripPlace(int, int) {}
void View::stripPlaceAlt(int, int) {}

void View::getExtent(Rect& r) {
    r = Rect{Point{0, 0}, size};
}
void View::getBounds(Rect& r) {
    r = Rect{origin, add(origin, size)};
}

void View::hide() {
    setState(sfVisible, false, true);
}
void View::show() {
    setState(sfVisible, true, true);
}

void View::shutDown() {
    hide();
    // remove runs before the links are cleared, as it unlinks the view from its neighbours.
    if (owner) owner->remove(this);
    next = prev = nullptr;
    owner = nullptr;
}

Point View::makeGlobal(Point p) {
    for (View* v = this; v; v = v->owner)
        p = add(p, v->origin);
    return p;
}

void View::reserved() {}

Point View::makeLocal(Point p) {
    for (View* v = this; v; v = v->owner)
        p = subtract(p, v->origin);
    return p;
}

int View::execute() {
    return 0;
}

void View::clearEvent(Event& event) {
    event.what = evNothing;
    event.infoPtr = this;
}

void View::putEvent(const Event& event) {
    if (owner) owner->putEvent(event);
}

void View::select() {
    if (options & ofTopSelect)
        bringToFront();
    else if (owner)
        owner->setCurrent(this, normalSelect);
}

void View::handleEvent(Event& event) {
    if (event.what != evMouse || !(event.mouseEvents & meLeftPressed)) return;
    if ((state & (sfSelected | sfDisabled)) || !(options & ofSelectable)) return;
    select();
    // A press that selects is used up by that, unless ofFirstClick leaves it for further handling.
    if (!(options & ofFirstClick)) clearEvent(event);
}

Point View::ownerLimit() {
    return owner ? owner->size : size;
}

Point View::screenPosition() {
    return owner ? owner->makeGlobal(origin) : origin;
}

void View::draw() {
    int oldColor = beginViewDrawing(0);
    setClip();
    Point p = screenPosition();
    gfxSetColor(color);
    gfxFillRectClipped(p.x, p.x + size.x, p.y, p.y + size.y);
    endViewDrawing(oldColor, 0);
}

void View::drawView() {
    if (state & sfVisible) draw();
}

void View::setClip() {
    calcClip();
    gfxSetClip(clip.left, clip.right, clip.top, clip.bottom);
}

View* View::topView() {
    if (modalView) return modalView;
    for (View* v = this; v; v = v->owner)
        if (v->state & sfModal) return v;
    return nullptr;
}

void View::moveTo(Point p) {
    moveTo(p.x, p.y);
}
void View::moveBy(Point d) {
    moveBy(d.x, d.y);
}
void View::moveBy(int dx, int dy) {
    moveTo(origin.x + dx, origin.y + dy);
}
void View::growBy(int dx, int dy) {
    sizeTo(size.x + dx, size.y + dy);
}
void View::growBy(Point d) {
    growBy(d.x, d.y);
}

void View::moveTo(int x, int y) {
    Point old = origin;
    Point high = maxOrigin();
    Point low = minOrigin();
    // Each axis is tried on its own, so a drag blocked sideways can still move up or down.
    if (low.x <= x && x <= high.x) origin.x = int16_t(x);
    if (low.y <= y && y <= high.y) origin.y = int16_t(y);
    calcClip();
    Point least = minSize();
    if (std::abs(clip.right - clip.left + 1) < least.x) origin.x = old.x;
    if (std::abs(clip.bottom - clip.top + 1) < least.y) origin.y = old.y;
}

void View::sizeTo(Point s) {
    sizeTo(s.x, s.y);
}

// w and h are size fields: an owner size of 639 with margin 0 allows w up to 639. A refused axis
// falls back alone, and a real change ends the zoomed state.
void View::sizeTo(int w, int h) {
    if (!owner) return;
    Point old = size;
    size = Point{int16_t(w), int16_t(h)};
    Point least = minSize();
    calcClip();
    if (std::abs(clip.right - clip.left + 1) < least.x || owner->size.x - sizeMargin.x < w)
        size.x = old.x;
    if (std::abs(clip.bottom - clip.top + 1) < least.y || owner->size.y - sizeMargin.y < h)
        size.y = old.y;
    if (!(size == old)) setState(sfZoomed, false, true);
}

// The redraw flag is ignored here, so hide and show change just the state bit unless a subclass
// overrides this.
void View::setState(uint16_t flags, bool on, bool) {
    if (on)
        state |= flags;
    else
        state &= uint16_t(~flags);
}

View* View::nextView() {
    if (owner && owner->last == this) return owner->first;
    return next;
}

View* View::prevView() {
    if (owner && owner->first == this) return owner->last;
    return prev;
}

// The test against this stops endless recursion when the application itself, having no owner, gets
// here.
void View::disableCommand(uint16_t command) {
    if (owner)
        owner->disableCommand(command);
    else if (applicationView && applicationView != this)
        applicationView->disableCommand(command);
}

void View::enableCommand(uint16_t command) {
    if (owner)
        owner->enableCommand(command);
    else if (applicationView && applicationView != this)
        applicationView->enableCommand(command);
}

bool View::commandEnabled(uint16_t command) {
    if (owner) return owner->commandEnabled(command);
    if (applicationView && applicationView != this) return applicationView->commandEnabled(command);
    return true;
}

bool View::containsPoint(Point p) {
    Rect extent;
    getExtent(extent);
    return extent.contains(makeLocal(p));
}

bool View::mouseInView(Point p) {
    return (state & sfVisible) && containsPoint(p);
}

// --- dragging ------------------------------------------------------------------------------

namespace {

constexpr uint8_t scanOf(uint16_t keyCode) {
    return uint8_t(keyCode >> 8);
}

// The driver's mickeys per 8 pixels while dragging (halved speed) and normally.
constexpr int16_t dragMickeyX = 16, dragMickeyY = 32;
constexpr int16_t normalMickeyX = 8, normalMickeyY = 16;

// Scan codes are compared, so the character part of the key code does not matter. Ctrl raises the
// left and right steps to 5; up and down stay at 1 and have Page Up and Page Down for 5.
Point keyDelta(const Event& key) {
    bool ctrl = key.shiftState & kbCtrlShift;
    int16_t step = ctrl ? 5 : 1;
    switch (scanOf(key.keyCode)) {
    case scanOf(kbUp):
        return Point{0, -1};
    case scanOf(kbPgUp):
        return Point{0, -5};
    case scanOf(kbDown):
        return Point{0, 1};
    case scanOf(kbPgDn):
        return Point{0, 5};
    case scanOf(kbLeft):
    case scanOf(kbCtrlLeft):
        return Point{int16_t(-step), 0};
    case scanOf(kbRight):
    case scanOf(kbCtrlRight):
        return Point{step, 0};
    default:
        return Point{0, 0};
    }
}

bool isLeftRelease(const Event& event) {
    if (event.what == evMouse) return event.mouseEvents & meLeftReleased;
    // An empty queue while the driver reports the button up means the release itself was lost
    // (a full queue drops events); waiting for it would never end.
    return event.what == evNothing && !(event.buttons & mbLeftButton);
}

} // namespace

void View::dragView(Event& event, uint16_t mode) {
    // Limits, movement and events all come through the owner.
    if (!owner) return;
    Point oldOrigin = origin;
    Point oldSize = size;
    if (event.what == evMouse) {
        if (!(mouseButtons() & mbLeftButton)) return;
        dragWithMouse(event, mode);
    } else if (dragWithKeys()) {
        moveTo(oldOrigin);
        sizeTo(oldSize);
    }
    // Cleared before the owner redraws, so the final picture is drawn with the view no longer
    // marked as dragged.
    setState(sfDragging, false, true);
    if (!(origin == oldOrigin) || !(size == oldSize)) owner->drawView();
}

void View::limitPointer(uint16_t mode) {
    Point least = minSize();
    owner->calcClip();
    const ClipRect& area = owner->clip;
    bool resizing = !(mode & dmMove);
    int16_t minX = area.left;
    int16_t minY = area.top;
    // While resizing, the pointer stays at least the minimum size away from the origin: area.left
    // 0, origin.x 50 and least.x 20 give 70.
    if (resizing && origin.x > 0) minX = int16_t(minX + origin.x + least.x);
    if (resizing && origin.y > 0) minY = int16_t(minY + origin.y + least.y);
    // The - 1 keeps the pointer off the owner's last column and row, which containsPoint counts as
    // outside.
    setPointerRange(minX, int16_t(area.right - 1), minY, int16_t(area.bottom - 1));
}

void View::dragWithMouse(Event& event, uint16_t mode) {
    setState(sfKeyDrag, false, false);
    setState(sfDragging, true, true);
    drawView();
    if (mode & (dmMove | dmResize)) {
        limitPointer(mode);
        setPointerSpeed(dragMickeyX, dragMickeyY);
        Point last = event.where;
        Point now = mousePosition();
        Event next;
        do {
            if (!(now == last) && owner->containsPoint(now)) {
                // Together with the drawView calls before and after the loop, each position is
                // drawn twice, once on arrival and once on leaving, so a drawing that inverts
                // pixels cancels out. dmMove wins when both modes are set.
                drawView();
                int dx = now.x - last.x;
                int dy = now.y - last.y;
                if (mode & dmMove)
                    moveBy(dx, dy);
                else
                    growBy(dx, dy);
                drawView();
            }
            getEvent(next);
            last = now;
            now = mousePosition();
        } while (!isLeftRelease(next));
        // Speed and range belong to the driver, not to this view, so they must be put back on
        // leaving.
        setPointerSpeed(normalMickeyX, normalMickeyY);
        resetPointerRange();
    }
    drawView();
}

// Polls until Enter or Esc. Other events are taken and dropped; Shift with an arrow resizes and an
// arrow alone moves. Drawing follows the same twice-per-position pattern as dragWithMouse.
bool View::dragWithKeys() {
    HotKeyPause arrowsMoveTheView;
    setState(sfKeyDrag, true, false);
    setState(sfDragging, true, true);
    drawView();
    Event key;
    for (;;) {
        getEvent(key);
        if (key.what == evNothing) continue;
        drawView();
        bool isKey = key.what == evKeyDown;
        if (isKey) {
            Point d = keyDelta(key);
            if (d.x != 0 || d.y != 0) {
                if (key.shiftState & (kbLeftShift | kbRightShift))
                    growBy(d.x, d.y);
                else
                    moveBy(d.x, d.y);
            }
        }
        drawView();
        if (isKey && (key.keyCode == kbEsc || key.keyCode == kbEnter)) break;
    }
    drawView();
    return key.keyCode == kbEsc;
}

/*
 * Builds a window out of a frame and a client, then routes views, events and state changes between
 * them. The constructor takes both parts from a factory and tolerates null for either, so later
 * methods test the client before using it and valid(0) reports the failure. Events go through the
 * group first; what is left is handled as focus keys or window commands. Closing destroys the
 * object itself, so nothing may touch the window afterwards.
 */
#include "toolkit/core/Window.h"

#include "toolkit/common/hotLabel.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Frame.h"

#include <new>

namespace {

// The client's place in the window and how much smaller than the window it is.
constexpr Point clientOrigin{6, 33};
// The width leaves 6 pixels on each side and the height 33 above and 6 below: a 200 by 100 window
// gets a 188 by 61 client and a titleHeight of 39.
constexpr int16_t clientWidthLess = 12;
constexpr int16_t clientHeightLess = 39;
// Room in the title bar for each of the two boxes.
constexpr int16_t boxWidth = 27;

} // namespace

const WindowParts defaultWindowParts;

Frame* WindowParts::initFrame(Window& window, Point, Point size, const uint16_t* scheme) const {
    return new (std::nothrow)
        Frame(Point{1, 1}, Point{int16_t(size.x - 1), int16_t(size.y - 1)}, window.color, scheme);
}

Client* WindowParts::initClient(Window& window) const {
    return new (std::nothrow) Client(
        clientOrigin,
        Point{int16_t(window.size.x - clientWidthLess), int16_t(window.size.y - clientHeightLess)},
        window.color);
}

Window::Window(Point origin, Point size, uint16_t color, const char* title, const uint16_t* scheme,
               const WindowParts& parts)
    : Group(origin, size, color) {
    setName("Window");
    dragMode = 0;
    windowFlags = 0;
    frame = parts.initFrame(*this, origin, size, scheme);
    Group::insert(frame);
    this->title = copyText(title ? title : "");
    client = parts.initClient(*this);
    if (client) {
        client->options |= ofCenterX;
        // Must be Group::insert: the client is already set, so the window's own insert would put
        // the client into itself.
        Group::insert(client);
        titleHeight = int16_t(this->size.y - client->size.y);
    }
    options |= ofSelectable | ofFirstClick | ofTopSelect;
}

Window::~Window() {
    delete[] title;
}

bool Window::valid(uint16_t command) {
    if (command == 0 && (!frame || !client || !title)) return false;
    return Group::valid(command);
}

Point Window::minSize() {
    Point least = Group::minSize();
    // With both boxes the minimum grows by 54 pixels.
    if (windowFlags & wfClose) least.x = int16_t(least.x + boxWidth);
    if (windowFlags & wfZoom) least.x = int16_t(least.x + boxWidth);
    least.y = int16_t(least.y + titleHeight);
    return least;
}

Point Window::minOrigin() {
    Point least = View::minOrigin();
    least.y = -10;
    return least;
}

void Window::handleEvent(Event& event) {
    // An event cleared in here becomes evNothing, so neither branch below runs for it.
    Group::handleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyCode == kbTab || event.keyCode == kbShiftTab) {
            if (client) client->selectNext(event.keyCode == kbTab);
            clearEvent(event);
        }
    } else if (event.what == evCommand) {
        switch (event.command) {
        case cmClose:
            clearEvent(event);
            // A modal run ends with cmClose and its caller destroys the window; destroying it
            // here would free it under its own execute.
            if (state & sfModal) {
                endState = int16_t(cmClose);
                return;
            }
            close(); // the window is gone now
            return;
        case cmMove:
            if (windowFlags & wfMove) dragView(event, dragMode);
            clearEvent(event);
            break;
        case cmZoom:
            zoom();
            clearEvent(event);
            break;
        default:
            break;
        }
    }
}

void Window::setState(uint16_t flags, bool on, bool redraw) {
    Group::setState(flags, on, redraw);
    // Re-enters this method once; sfActive lacks the sfSelected bit, which ends the recursion.
    if (flags & sfSelected) setState(sfActive, on, redraw);
}

void Window::insert(View* v) {
    if (client)
        client->insert(v);
    else
        Group::insert(v); // still owned, so destroyed with the window
}

void Window::remove(View* v) {
    if (!v) return;
    // Mirrors insert: without a client, views were put directly into the group.
    if (v == frame || v == client || !client)
        Group::remove(v);
    else
        client->remove(v);
}

void Window::close() {
    // Read first, because the field is gone once the window is destroyed.
    Group* formerOwner = owner;
    destroyView(this);
    if (formerOwner) formerOwner->drawView();
}

void Window::getClientBounds(Rect& r) {
    if (client)
        client->getBounds(r);
    else
        r = Rect{};
}

void Window::zoom() {
    if (!owner) return;
    Group* container = owner;
    if (state & sfZoomed) {
        moveTo(zoomRect.a);
        sizeTo(zoomRect.b);
        setState(sfZoomed, false, true);
    } else {
        // Saved before moving. A 200 by 100 window at (40, 30) keeps b = (200, 100), a size and
        // not a corner.
        zoomRect = Rect{origin, size};
        moveTo(0, 0);
        sizeTo(container->size);
        setState(sfZoomed, true, true);
    }
    container->drawView();
}

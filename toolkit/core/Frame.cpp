/*
 * Turns left presses on a window's border into commands or drags, and draws that border.
 * handleEvent sorts a press by its position and the window's flags: one on a box is followed in
 * trackBox until the release and then rewritten in place as a command, while one on the bar or the
 * corner goes to dragWindow. draw reads the same flags and the same active state, so the boxes on
 * show are the ones that answer. Hit tests work in frame-local coordinates, drawing in screen
 * pixels.
 */
#include "toolkit/core/Frame.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/Window.h"
#include "toolkit/core/drawing.h"

#include <algorithm>
#include <cstring>

namespace {

// The title bar takes frame rows 0 to 32; presses below it can only resize.
constexpr int16_t titleBarBottom = 32;
// Each box sits in a 15 x 15 square, 8 pixels in from the frame's side and 9 from its top.
constexpr int16_t boxInset = 8;
constexpr int16_t boxTop = 9;
constexpr int16_t boxSpan = 14;
// The lower-right square that resizes.
constexpr int16_t resizeCorner = 6;
// The title strip is composed in rows 0 to 18 of page 1.
constexpr int titleStripBottom = 18;

// Both ends count, so the close box covers local x 8 to 22 and y 9 to 23.
bool insideBox(int16_t x, int16_t y) {
    return x >= boxInset && x <= boxInset + boxSpan && y >= boxTop && y <= boxTop + boxSpan;
}

void fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    int16_t points[6] = {int16_t(x1), int16_t(y1), int16_t(x2),
                         int16_t(y2), int16_t(x3), int16_t(y3)};
    gfxFillPolygon(points, 3);
}

void line(int x1, int y1, int x2, int y2) {
    gfxMoveTo(x1, y1);
    gfxLineTo(x2, y2);
}

} // namespace

// With null colors the scheme stays zero; otherwise schemeSize entries are read, so the array must
// hold at least that many. The grow marks make Group::sizeTo pass on the window's change of size,
// which keeps the frame in step with it.
Frame::Frame(Point origin, Point size, uint16_t color, const uint16_t* colors)
    : View(origin, size, color) {
    setName("Frame");
    if (colors) std::copy(colors, colors + schemeSize, scheme);
    options |= ofFirstClick;
    growX = growY = 1;
}

Frame::~Frame() = default;

// The cast is unchecked, so a frame must be inserted only into a Window. Without an owner the
// result is null.
Window* Frame::window() {
    return static_cast<Window*>(owner);
}

bool Frame::closeBoxHit(Point p) {
    return insideBox(p.x, p.y);
}

// Measuring from the right side mirrors the close box test: in a frame 200 wide, local x 178 to
// 192 turns into 22 to 8 and hits.
bool Frame::zoomBoxHit(Point p) {
    return insideBox(int16_t(size.x - p.x), p.y);
}

bool Frame::resizeHit(Point p) {
    return p.x >= size.x - resizeCorner && p.y >= size.y - resizeCorner;
}

void Frame::handleEvent(Event& event) {
    // The base handler may change the event, so the tests come after it.
    View::handleEvent(event);
    if (event.what != evMouse || !(event.mouseEvents & meLeftPressed) || !(state & sfActive))
        return;
    Window* win = window();
    if (!win) return;
    uint16_t flags = win->windowFlags;
    Point p = makeLocal(event.where);
    // A box pressed and released over it turns the press into the box's command for the window.
    auto pressBox = [&](bool (Frame::*hit)(Point), void (Frame::*drawBox)(bool), uint16_t command) {
        // trackBox returns only once the left button is up. After a release elsewhere the press is
        // used up and must not travel on.
        if (!trackBox(hit, drawBox)) {
            clearEvent(event);
            return;
        }
        // The press is overwritten in the caller's own event, so whoever delivered it finds a
        // command there afterwards.
        event.what = evCommand;
        event.command = command;
        event.infoPtr = win;
    };
    if (p.y >= 0 && p.y <= titleBarBottom) {
        // The order settles overlaps: a double click on the close box closes instead of zooming,
        // and the place of a box whose flag is missing counts as plain bar.
        if ((flags & wfClose) && closeBoxHit(p)) {
            pressBox(&Frame::closeBoxHit, &Frame::drawCloseBox, cmClose);
        } else if ((flags & wfZoom) && (zoomBoxHit(p) || event.doubleClick)) {
            pressBox(&Frame::zoomBoxHit, &Frame::drawZoomBox, cmZoom);
        } else if (flags & wfMove) {
            dragWindow(event, dmMove);
        }
    } else if (resizeHit(p) && (flags & wfGrow)) {
        dragWindow(event, dmResize);
    }
}

void Frame::showBox(void (Frame::*drawBox)(bool), bool pressed) {
    int oldColor = gfxGetColor();
    setClip();
    mouseHide();
    (this->*drawBox)(pressed);
    gfxSetColor(oldColor);
    mouseShow();
}

bool Frame::trackBox(bool (Frame::*hit)(Point), void (Frame::*drawBox)(bool)) {
    bool inside = true;
    bool shown = false;
    Event e;
    do {
        // Draws only when the pointer has crossed the box's edge; the first pass draws the box
        // pressed because the two flags start out different.
        if (inside != shown) {
            showBox(drawBox, inside);
            shown = inside;
        }
        getEventOfKind(e, evMouse);
        // The wait may end without a mouse event, and movement queues none, so the pointer is read
        // afresh on each pass.
        inside = (this->*hit)(makeLocal(mousePosition()));
    } while (!(e.what == evMouse && (e.mouseEvents & meLeftReleased)));
    // Released elsewhere while still shown pressed: nothing happens, so the box must not look
    // as if something were about to.
    if (shown && !inside) showBox(drawBox, false);
    return inside;
}

// The window's own dragMode bits are added to the requested mode. The event is cleared even when
// there is no window.
void Frame::dragWindow(Event& event, uint16_t mode) {
    if (Window* win = window()) win->dragView(event, uint16_t(mode | win->dragMode));
    clearEvent(event);
}

void Frame::drawCloseBox(bool pressed) {
    Point b = screenPosition();
    b.x = int16_t(b.x + boxInset);
    b.y = int16_t(b.y + boxTop);
    gfxSetColor(color);
    // The fill takes its x range first, then its y range.
    gfxFillRectClipped(b.x + 2, b.x + 12, b.y + 2, b.y + 12);
    gfxSetColor(0);
    if (pressed) {
        line(b.x + 2, b.y + 2, b.x + 12, b.y + 12);
        line(b.x + 12, b.y + 2, b.x + 2, b.y + 12);
    } else {
        gfxFillRectClipped(b.x + 5, b.x + 9, b.y + 5, b.y + 9);
    }
    drawBevel(scheme[0], scheme[1], pressed ? bevelSunken : bevelRaised, b.x, b.y, b.x + boxSpan,
              b.y + boxSpan, 2);
}

void Frame::drawZoomBox(bool pressed) {
    Point p = screenPosition();
    // Everything is measured leftwards from the box's right edge, so the box follows the frame's
    // width: at screen x 0 and width 200, r is 192 and the box starts at 178, just what zoomBoxHit
    // accepts.
    int r = p.x + size.x - boxInset;
    int t = p.y + boxTop;
    bool zoomed = owner && (owner->state & sfZoomed);
    gfxSetColor(color);
    gfxFillRectClipped(r - 12, r - 2, t + 2, t + 12);
    gfxSetColor(0);
    if (pressed && zoomed) { // an arrow pointing down: back to the old size
        fillTriangle(r - 12, t + 9, r - 7, t + 12, r - 2, t + 9);
        line(r - 7, t + 2, r - 7, t + 8);
        gfxPoint(r - 7, t + 12);
    } else if (pressed) { // an arrow pointing up: fill the owner
        fillTriangle(r - 13, t + 6, r - 7, t + 2, r - 1, t + 6);
        line(r - 7, t + 12, r - 7, t + 6);
        gfxPoint(r - 7, t + 2);
    } else if (!zoomed) {
        gfxFillRectClipped(r - 9, r - 5, t + 7, t + 9);
        line(r - 8, t + 6, r - 6, t + 6);
        gfxPoint(r - 7, t + 5);
    } else {
        gfxFillRectClipped(r - 9, r - 5, t + 5, t + 7);
        line(r - 8, t + 8, r - 6, t + 8);
        gfxPoint(r - 7, t + 9);
    }
    drawBevel(scheme[0], scheme[1], pressed ? bevelSunken : bevelRaised, r - boxSpan, t, r,
              t + boxSpan, 2);
}

void Frame::draw() {
    int oldColor = gfxGetColor();
    View::draw();
    mouseHide();
    // drawTitle relies on this setting to centre its text on the point it moves to.
    gfxSetTextJustify(0, 0);
    Point p = screenPosition();
    Point s = size;
    drawBevel(scheme[0], scheme[1], bevelRaised, p.x, p.y, p.x + s.x, p.y + s.y, 3);

    bool active = (state & sfActive) != 0;
    uint16_t flags = owner ? window()->windowFlags : 0;
    p = Point{int16_t(p.x + 6), int16_t(p.y + 6)};
    s = Point{int16_t(s.x - 12), int16_t(s.y - 12)};
    if (active && (flags & wfClose)) {
        // Moving the start and shortening the width together keeps the right end in place. A frame
        // 200 wide at x 0 starts with 6 and 188; with both boxes it ends with 27 and 146, a bar
        // from 27 to 173 between them.
        p.x = int16_t(p.x + 21);
        drawCloseBox(false);
        s.x = int16_t(s.x - 21);
    }
    if (active && (flags & wfZoom)) {
        drawZoomBox(false);
        s.x = int16_t(s.x - 21);
    }
    if (active) {
        drawBevel(scheme[0], scheme[1], bevelSunken, p.x, p.y, p.x + s.x, p.y + 24, 3);
    } else {
        gfxSetColor(scheme[4]);
        line(p.x, p.y + 24, p.x + s.x, p.y + 24);
        line(p.x, p.y + 23, p.x + s.x, p.y + 23);
    }
    // The title goes inside the 3-pixel bevel: the bar takes frame rows 6 to 30, so the strip's 19
    // rows fill 9 to 27.
    drawTitle(Point{int16_t(p.x + 3), int16_t(p.y + 3)}, Point{int16_t(s.x - 6), s.y}, active);
    gfxSetColor(oldColor);
    mouseShow();
}

// Composes the title strip on page 1, cut to the bar, and copies it into the bar.
void Frame::drawTitle(Point p, Point s, bool active) {
    clipToScreen();
    gfxSetPage(1);
    // The strip keeps its screen x and changes only its y, so this clip cuts a long title at the
    // ends of the bar.
    gfxSetClip(p.x, p.x + s.x, 0, screenBottom);
    gfxSetColor(active ? scheme[3] : color);
    gfxFillRectClipped(std::max(int(p.x), 0), std::min(p.x + s.x, int(screenRight)), 0,
                       titleStripBottom);
    gfxSetColor(active ? scheme[2] : scheme[4]);
    gfxMoveTo(p.x + s.x / 2, 9);
    const char* text = owner && window()->title ? window()->title : "";
    gfxText(text, int(std::strlen(text)));
    setClip();
    copyToScreen(this, p.x, 0, p.x + s.x, titleStripBottom, p.x, p.y, 1, 0);
    // Without this, later drawing would land on page 1.
    gfxSetPage(0);
}

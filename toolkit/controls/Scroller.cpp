/*
 * Keeps delta in step with the values of the bars. A bar's broadcast leads to scrollDraw, which
 * takes the new delta and then either redraws or sets drawPending; draw() clears that flag again.
 */
#include "toolkit/controls/Scroller.h"

Scroller::Scroller(Point origin, Point size, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
                   uint16_t color)
    : View(origin, size, color), vScrollBar(vScrollBar), hScrollBar(hScrollBar) {
    setName("Scroller");
}

Scroller::~Scroller() = default;

void Scroller::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what != evBroadcast || event.command != cmScrollBarChanged) return;
    // A missing bar is a null pointer, so a null infoPtr would otherwise pass for it below.
    if (event.infoPtr == nullptr) return;
    if (event.infoPtr == hScrollBar || event.infoPtr == vScrollBar) scrollDraw();
}

void Scroller::draw() {
    View::draw();
    drawPending = 0;
}

void Scroller::scrollTo(int16_t x, int16_t y) {
    Point to{x, y};
    if (to == delta) return;
    delta = to;
    drawPending = 1;
}

Point Scroller::barDelta() const {
    return Point{hScrollBar ? hScrollBar->value : int16_t(0),
                 vScrollBar ? vScrollBar->value : int16_t(0)};
}

bool Scroller::onShow() const {
    return state & (sfVisible | sfSelected | sfActive);
}

void Scroller::redrawBars() {
    if (hScrollBar) hScrollBar->drawView();
    if (vScrollBar) vScrollBar->drawView();
}

void Scroller::scrollDraw() {
    Point next = barDelta();
    if (next == delta) return;
    // delta moves even while the view is off show, so the next draw starts from the right place.
    delta = next;
    if (!onShow()) {
        drawPending = 1;
        return;
    }
    redrawBars();
    drawView();
}

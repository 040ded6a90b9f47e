/*
 * Keeps a scrolled area's offset in step with up to two optional bars. scrollTo stores an offset
 * and leaves the drawing for later, while scrollDraw takes the offset from the bars and repaints
 * at once.
 */
#include "promptkit/ScrollPane.h"

#include "promptkit/PaneScrollBar.h"

ScrollPane::ScrollPane(int x1, int y1, int x2, int y2, PaneScrollBar* hScrollBar,
                       PaneScrollBar* vScrollBar)
    : vScrollBar(vScrollBar), hScrollBar(hScrollBar), x1(int16_t(x1)), x2(int16_t(x2)),
      y1(int16_t(y1)), y2(int16_t(y2)) {}

void ScrollPane::scrollTo(int x, int y) {
    if (delta.x == x && delta.y == y) return;
    delta = PanePoint{int16_t(x), int16_t(y)};
    drawPending = 1;
}

void ScrollPane::draw() {
    drawPending = 0;
}

PanePoint ScrollPane::deltaOfBars() const {
    return PanePoint{hScrollBar ? hScrollBar->value : int16_t(0),
                     vScrollBar ? vScrollBar->value : int16_t(0)};
}

void ScrollPane::drawBars() {
    if (vScrollBar) vScrollBar->draw();
    if (hScrollBar) hScrollBar->draw();
}

void ScrollPane::scrollDraw() {
    PanePoint next = deltaOfBars();
    if (next.x == delta.x && next.y == delta.y) return;
    // Stored before the drawing below, so that an override of draw already works from the new
    // offset.
    delta = next;
    drawBars();
    draw();
}

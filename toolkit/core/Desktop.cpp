/*
 * Offers an event to its views first, and switches windows only on a cmPrev or cmNext they left
 * uncleared.
 */
#include "toolkit/core/Desktop.h"

Desktop* desktop = nullptr;

Desktop::Desktop(Point origin, Point size, uint16_t color) : Group(origin, size, color) {
    setName("Desktop");
    options = ofSelectable | ofTopSelect | ofCenterX | ofCenterY;
}

void Desktop::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.what != evCommand) return;
    if (event.command == cmPrev) {
        selectNext(false);
        clearEvent(event);
    } else if (event.command == cmNext) {
        selectNext(true);
        clearEvent(event);
    }
}

void Desktop::draw() {
    View::draw();
    drawSubViews(first, nullptr);
}

int Desktop::execView(View* v) {
    int result = Group::execView(v);
    // The owner is read after the run, so v must still exist then; the caller destroys it
    // afterwards.
    if (v && v->owner != this) drawView();
    return result;
}

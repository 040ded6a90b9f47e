/*
 * Adds a filled background to a group and tracks one default view through insert, remove and
 * focusCurrent, so that its look can follow the focus.
 */
#include "toolkit/core/Client.h"

Client::Client(Point origin, Point size, uint16_t color) : Group(origin, size, color) {
    setName("Client");
    options = ofSelectable | ofTopSelect;
    growX = growY = 1;
    sizeMargin = Point{-6, -6};
    defaultView = nullptr;
}

Client::~Client() = default;

Point Client::ownerLimit() {
    return owner ? owner->size : size;
}

void Client::draw() {
    View::draw();
    Group::draw();
}

void Client::insert(View* v) {
    Group::insert(v);
    // A later default view replaces an earlier one, which does not come back when the later one is
    // removed.
    if (v && (v->options & ofDefault)) defaultView = v;
}

void Client::remove(View* v) {
    Group::remove(v);
    if (v && v == defaultView) defaultView = nullptr;
}

void Client::focusCurrent(View* old, bool on) {
    Group::focusCurrent(old, on);
    if (defaultView && defaultView != old) defaultView->drawView();
}

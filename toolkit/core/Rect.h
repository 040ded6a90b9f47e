#pragma once
// A rectangle of two corner points. Containment is half-open: the row and column of b are
// outside, so a view's extent (0, 0)-(size) leaves out its own last column and row.

#include "toolkit/core/Point.h"

struct Rect {
    Point a;
    Point b;

    bool contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
};

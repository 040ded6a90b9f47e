#pragma once
// A point in screen pixels (or in a view's own coordinates, where a view says so).

#include <cstdint>

struct Point {
    int16_t x = 0;
    int16_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

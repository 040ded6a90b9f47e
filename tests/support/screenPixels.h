#pragma once
// The headless machine's video pages read and written pixel by pixel, one byte a pixel in rows
// of 640.

#include "host/Host.h"

#include <cstdint>

inline uint8_t pixel(int x, int y, int page = 0) {
    return Host::get().video.page(page)[y * 640 + x];
}

inline void setPixel(int x, int y, uint8_t c, int page = 0) {
    Host::get().video.page(page)[y * 640 + x] = c;
}

// How many pixels of the rectangle (inclusive) have colour c.
inline int countOf(int c, int x1, int y1, int x2, int y2, int page = 0) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += pixel(x, y, page) == c;
    return n;
}

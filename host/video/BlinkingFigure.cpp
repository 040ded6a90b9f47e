/*
 * Counts the toggles of a blinking figure that have come due by a tick, and reduces two frames to
 * the one rectangle where they differ, with both pictures of it expanded to colours.
 */
#include "host/video/BlinkingFigure.h"

#include <algorithm>
#include <cstring>

TogglesCome togglesBy(uint32_t due, uint32_t period, uint32_t now) {
    // Read as signed, the wrapped difference keeps early and late apart across a wrap of the tick
    // count, while due and now lie less than 2^31 ticks apart.
    const int32_t since = int32_t(now - due);
    if (since < 0 || period == 0) return {};
    // The toggle at due itself counts, hence the + 1: due 100, period 10 and now 125 give 25 / 10
    // + 1 = 3, the last at 120.
    const uint32_t count = uint32_t(since) / period + 1;
    return {count, due + (count - 1) * period};
}

std::optional<BlinkPicture> blinkPicture(const ShownFrame& shown, const ShownFrame& toggled) {
    constexpr int width = ShownFrame::width;
    int left = width, right = 0, top = ShownFrame::height, bottom = 0;
    for (int y = 0; y < ShownFrame::height; ++y) {
        const uint8_t* a = shown.row(y);
        const uint8_t* b = toggled.row(y);
        if (std::memcmp(a, b, width) == 0) continue;
        int first = 0, last = width - 1;
        // The rows are known to differ, so both scans stop inside them without a bounds check.
        while (a[first] == b[first])
            ++first;
        while (a[last] == b[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (right <= left) return std::nullopt;
    BlinkPicture picture;
    picture.left = left;
    picture.top = top;
    picture.columns = right - left;
    picture.rows = bottom - top;
    const size_t size = size_t(picture.columns) * size_t(picture.rows);
    picture.shown.resize(size);
    picture.toggled.resize(size);
    for (int y = top; y < bottom; ++y) {
        const size_t at = size_t(y - top) * size_t(picture.columns);
        expandIndices(shown.row(y) + left, picture.columns, shown.colours(),
                      picture.shown.data() + at);
        expandIndices(toggled.row(y) + left, picture.columns, toggled.colours(),
                      picture.toggled.data() + at);
    }
    return picture;
}

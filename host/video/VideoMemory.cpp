/*
 * Puts both pages, the palette and the row marks into their starting state, and keeps the marks by
 * which a reader finds the rows to compare. Marks gather per page until that page's are taken.
 */
#include "host/video/VideoMemory.h"

#include <algorithm>

namespace {

// The colours a VGA loads at a mode set, in 6-bit levels.
constexpr PaletteEntry vgaStartColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

} // namespace

VideoMemory::VideoMemory() {
    reset();
}

void VideoMemory::reset() {
    for (auto& p : pages)
        p.fill(0);
    for (int i = 0; i < 16; ++i)
        colours[i] = vgaStartColours[i];
    visualPage = 0;
    // Clearing the pages changed them too, so their rows count as written.
    for (auto& w : written)
        w.fill(1);
    ++handedOut;
}

void VideoMemory::markRows(int n, int first, int last) {
    auto& w = written[n & 1];
    ++handedOut;
    // Rows outside the page are clipped, and an empty range marks nothing.
    for (int y = std::max(first, 0); y <= std::min(last, height - 1); ++y)
        w[size_t(y)] = 1;
}

void VideoMemory::takeWrittenRows(int n, std::array<uint8_t, height>& rows) {
    rows = written[n & 1];
    written[n & 1].fill(0);
}

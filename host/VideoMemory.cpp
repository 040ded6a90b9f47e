#include "host/VideoMemory.h"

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
}

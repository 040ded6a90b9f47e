/*
 * Draws a picture computed wholly from fixed formulas, so separate processes show the same one.
 */
#include "probePattern.h"

void drawProbePattern(Host& host) {
    // Levels stay within 0 to 63: entry 15 gets 63, 3 and 8.
    for (int i = 0; i < 16; ++i)
        host.video.setPaletteEntry(i, PaletteEntry{uint8_t((i * 4 + 3) & 63), uint8_t(63 - i * 4),
                                                   uint8_t((i * 13 + 5) & 63)});
    uint8_t* page = host.video.page(0);
    for (int y = 0; y < VideoMemory::height; ++y)
        for (int x = 0; x < VideoMemory::width; ++x)
            page[y * VideoMemory::width + x] = uint8_t((x + 2 * y + ((x * y) >> 5)) & 15);
    host.mouse.reset();
    host.mouse.show();
}

/*
 * Builds the whole shown image in one pass, with no memory of earlier frames: the visual page is
 * copied, the pointer laid over it, and the indices turned into colours as a separate step.
 */
#include "host/video/frame.h"

#include "host/video/ShownFrame.h"

#include <cstring>

void composePointerRow(const MouseDriver::Shape& shape, int row, int left, uint8_t* line) {
    for (int col = 0; col < 16; ++col) {
        int x = left + col;
        if (x < 0 || x >= VideoMemory::width) continue;
        // The highest bit is the leftmost column.
        uint16_t bit = uint16_t(0x8000u >> col);
        uint8_t keep = (shape.screenMask[size_t(row)] & bit) ? 0x0F : 0x00;
        uint8_t flip = (shape.cursorMask[size_t(row)] & bit) ? 0x0F : 0x00;
        // With index 5 below, screen and cursor bits 1, 0 keep 5; 0, 0 give 0; 0, 1 give 15; and
        // 1, 1 invert it to 10.
        line[x] = uint8_t((line[x] & keep) ^ flip);
    }
}

void composeIndices(const VideoMemory& video, const MouseDriver& mouse, uint8_t* out) {
    std::memcpy(out, video.page(video.visualPage), VideoMemory::pageBytes);
    if (!mouse.present() || !mouse.visible()) return;
    const MouseDriver::Shape& shape = mouse.shape();
    MouseDriver::State state = mouse.state();
    int left = state.x - shape.hotX, top = state.y - shape.hotY;
    for (int row = 0; row < 16; ++row) {
        int y = top + row;
        if (y < 0 || y >= VideoMemory::height) continue;
        composePointerRow(shape, row, left, out + y * VideoMemory::width);
    }
}

void expandFrame(const VideoMemory& video, const uint8_t* indices, uint32_t* out) {
    expandIndices(indices, VideoMemory::pageBytes, paletteColours(video.palette()), out);
}

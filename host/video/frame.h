#pragma once
// What the screen shows: the visual page through the palette with the mouse pointer composed
// over it. Shared by the window's presentation and by screenshots, so both show the same pixels.

#include "host/mouse/MouseDriver.h"
#include "host/video/VideoMemory.h"

#include <cstdint>

// Colour indices of the shown image: the visual page with the pointer composed over it.
void composeIndices(const VideoMemory& video, const MouseDriver& mouse, uint8_t* out);

// Composes row (0 to 15) of the pointer's shape over line, a screen row of colour indices whose
// pixel x the shape's column 0 covers at x = left: the screen mask ANDs and the cursor mask XORs,
// each bit standing for all four planes. Columns outside the row are left out.
void composePointerRow(const MouseDriver::Shape& shape, int row, int left, uint8_t* line);

// 640x480 pixels as 0xRRGGBB through the palette.
void expandFrame(const VideoMemory& video, const uint8_t* indices, uint32_t* out);

#pragma once
// What the screen shows: page 0 through the palette with the mouse pointer composed over it.
// Shared by the window's presentation and by screenshots, so both show the same pixels.

#include "host/mouse/MouseDriver.h"
#include "host/video/VideoMemory.h"

#include <cstdint>
#include <string>

// Colour indices of the shown image: page 0 with the pointer applied through its masks (the
// screen mask ANDs, the cursor mask XORs, each bit standing for all four planes).
void composeIndices(const VideoMemory& video, const MouseDriver& mouse, uint8_t* out);

// 640x480 pixels as 0xRRGGBB through the palette.
void expandFrame(const VideoMemory& video, const uint8_t* indices, uint32_t* out);

// Writes 640x480 0xRRGGBB pixels as an RGB PNG; false on failure.
bool writePng(const std::string& path, const uint32_t* pixels, int width = 640, int height = 480);

#pragma once
// PNG files of the host's pictures (screenshots, the test's pictures of the window). The native
// build writes them through libpng (writePngLibpng.cpp); the browser build, which has no libpng,
// through the host's own encoder (writePngEncoder.cpp, pngEncoder.h).

#include <cstdint>
#include <string>

// Writes width x height 0xRRGGBB pixels as an RGB PNG; false on failure.
bool writePng(const std::string& path, const uint32_t* pixels, int width = 640, int height = 480);

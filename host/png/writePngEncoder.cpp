// writePng through the host's own encoder, for the browser build, which has no libpng.

#include "host/png/pngEncoder.h"
#include "host/png/writePng.h"

#include <cstdio>

bool writePng(const std::string& path, const uint32_t* pixels, int width, int height) {
    const std::vector<uint8_t> png = encodePng(pixels, width, height);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

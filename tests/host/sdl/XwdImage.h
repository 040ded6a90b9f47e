#pragma once
// Window dumps in the X window dump format (what xwd writes): true-colour Z pixmaps of 24 or 32
// bits a pixel, read into 0xRRGGBB pixels.

#include <cstdint>
#include <string>
#include <vector>

struct XwdImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, row by row

    // Reads a dump; false with the reason in error when it is not one this reads.
    bool parse(const std::string& bytes, std::string& error);
};

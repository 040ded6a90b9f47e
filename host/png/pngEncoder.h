#pragma once
// A PNG encoder of the host's own, for builds without libpng (the browser's): an 8-bit RGB image
// compressed by the host's small deflate (deflate.h), with the checksums the format asks for
// (CRC-32 over each chunk, Adler-32 over the image data).

#include <cstddef>
#include <cstdint>
#include <vector>

// The PNG file of width x height 0xRRGGBB pixels.
std::vector<uint8_t> encodePng(const uint32_t* pixels, int width, int height);

// The checksums, as the format computes them (crc32 of the bytes, adler32 of the bytes).
uint32_t crc32Of(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32Of(const uint8_t* data, size_t size, uint32_t adler = 1);

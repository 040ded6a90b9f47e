/*
 * Builds a PNG file in memory: the signature, then a header chunk, one chunk with all the image
 * data, and an empty end chunk. The pixels become RGB rows with a filter byte in front, which are
 * deflated and wrapped as a zlib stream with an Adler-32. Each chunk is appended with its length
 * in front and its CRC-32 behind.
 */
#include "host/png/pngEncoder.h"

#include "host/png/deflate.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<uint32_t, 256> crcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Entry n is n after eight shifts of the reflected CRC polynomial, so crc32Of can take a
        // whole byte per step.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crcs = crcTable();

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    putBigEndian(out, uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so start is taken after the length
    // is written.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32Of(out.data() + start, out.size() - start));
}

// The scanlines, each behind filter type 0 (none), compressed in a zlib stream.
std::vector<uint8_t> imageData(const uint32_t* pixels, int width, int height) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(height) * (size_t(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            raw.push_back(uint8_t(p >> 16));
            raw.push_back(uint8_t(p >> 8));
            raw.push_back(uint8_t(p));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01}; // deflate, 32 KB window, no dictionary
    const std::vector<uint8_t> packed = deflateFixed(raw.data(), raw.size());
    z.insert(z.end(), packed.begin(), packed.end());
    // Adler-32 is taken over the uncompressed rows, filter bytes included.
    putBigEndian(z, adler32Of(raw.data(), raw.size()));
    return z;
}

} // namespace

uint32_t crc32Of(const uint8_t* data, size_t size, uint32_t crc) {
    // Inverting on entry and exit lets an earlier result be passed as crc to continue over further
    // bytes.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = crcs[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32Of(const uint8_t* data, size_t size, uint32_t adler) {
    constexpr uint32_t modulus = 65521;
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half.
        a = (a + data[i]) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> encodePng(const uint32_t* pixels, int width, int height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> out(signature, signature + 8);
    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(width));
    putBigEndian(header, uint32_t(height));
    header.insert(header.end(),
                  {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no filter choice, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", imageData(pixels, width, height));
    putChunk(out, "IEND", {});
    return out;
}

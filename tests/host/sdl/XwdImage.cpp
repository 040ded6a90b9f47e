/*
 * Decodes a window dump held in memory into 0xRRGGBB pixels. parse() reads the header into words
 * indexed by Field, rejects formats it does not handle, checks that the rows fit in the data, then
 * assembles each pixel in the dump's byte order and splits it by the colour masks. Width and
 * height are already set when the size check fails, so the result counts only when parse() returns
 * true.
 */
#include "XwdImage.h"

#include <bit>

namespace {

// The header's fields, each a big-endian 32-bit word, in file order.
enum Field {
    headerSize,
    fileVersion,
    pixmapFormat,
    pixmapDepth,
    pixmapWidth,
    pixmapHeight,
    xOffset,
    byteOrder,
    bitmapUnit,
    bitmapBitOrder,
    bitmapPad,
    bitsPerPixel,
    bytesPerLine,
    visualClass,
    redMask,
    greenMask,
    blueMask,
    bitsPerRgb,
    colormapEntries,
    colourCount,
    // Larger than the number of names above: the header's last five words are counted in its size
    // but not used.
    fieldCount = 25
};
constexpr uint32_t zPixmap = 2, trueColor = 4, directColor = 5, colourSize = 12;

uint32_t bigEndian(const std::string& bytes, size_t at) {
    // The cast to uint8_t stops bytes from 0x80 up being sign-extended into the higher bits.
    auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// One colour component scaled to 8 bits.
uint32_t component(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    uint32_t max = mask >> std::countr_zero(mask);
    // Adding max / 2 rounds to the nearest level: for a 10-bit mask, 512 gives (130560 + 511) /
    // 1023 = 128.
    return (value * 255 + max / 2) / max;
}

} // namespace

bool XwdImage::parse(const std::string& bytes, std::string& error) {
    if (bytes.size() < fieldCount * 4) {
        error = "shorter than a header";
        return false;
    }
    uint32_t h[fieldCount];
    for (int i = 0; i < fieldCount; ++i)
        h[i] = bigEndian(bytes, size_t(i) * 4);
    if (h[fileVersion] != 7 || h[pixmapFormat] != zPixmap) {
        error = "not a version 7 Z pixmap";
        return false;
    }
    if ((h[bitsPerPixel] != 24 && h[bitsPerPixel] != 32) ||
        (h[visualClass] != trueColor && h[visualClass] != directColor)) {
        error = "not 24 or 32 bits of true colour";
        return false;
    }
    width = int(h[pixmapWidth]);
    height = int(h[pixmapHeight]);
    // The pixels follow the header and a colour table of 12 bytes an entry, which is skipped.
    size_t start = size_t(h[headerSize]) + size_t(h[colourCount]) * colourSize;
    size_t pixelBytes = h[bitsPerPixel] / 8;
    if (bytes.size() < start + size_t(h[bytesPerLine]) * size_t(height) ||
        size_t(h[bytesPerLine]) < pixelBytes * size_t(width)) {
        error = "image data cut short";
        return false;
    }
    pixels.assign(size_t(width) * size_t(height), 0);
    bool mostFirst = h[byteOrder] != 0;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by bytesPerLine, as they may be padded beyond their pixels.
        size_t row = start + size_t(y) * h[bytesPerLine];
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            for (size_t i = 0; i < pixelBytes; ++i) {
                uint32_t byte = uint8_t(bytes[row + size_t(x) * pixelBytes + i]);
                // The bytes 33 22 11 00 read least significant first give 0x00112233.
                pixel |= mostFirst ? byte << (8 * (pixelBytes - 1 - i)) : byte << (8 * i);
            }
            pixels[size_t(y) * size_t(width) + size_t(x)] = component(pixel, h[redMask]) << 16 |
                                                            component(pixel, h[greenMask]) << 8 |
                                                            component(pixel, h[blueMask]);
        }
    }
    return true;
}

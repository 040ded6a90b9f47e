#include "host/png/pngEncoder.h"

#include "tests/support/readPng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path outputDir = TEST_OUTPUT_DIR;

enum class Fill { pattern, noise, screen };

struct ImageCase {
    const char* name;
    Fill fill;
    int width, height;
};

// Pixels that change in every channel, so that a swapped channel or a shifted row shows; noise,
// which no match shortens; or a screen of the programs' kind: one colour with a few boxes, which
// is nearly all long matches, some reaching back further than the deflate window.
std::vector<uint32_t> pixelsOf(Fill fill, int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    uint32_t random = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t& p = pixels[size_t(y) * size_t(width) + size_t(x)];
            random = random * 1103515245u + 12345u;
            if (fill == Fill::pattern)
                p = uint32_t((x * 7) & 0xFF) << 16 | uint32_t((y * 3) & 0xFF) << 8 |
                    uint32_t((x ^ y) & 0xFF);
            else if (fill == Fill::noise)
                p = random >> 8;
            else
                p = (x / 80 + y / 60) % 3 == 0 ? 0x0000AA : (y % 97 == 0 ? 0xFFFFFF : 0xAAAAAA);
        }
    return pixels;
}

class PngEncoder : public testing::TestWithParam<ImageCase> {};

// The encoder's file read back by libpng holds the very pixels given, whatever the image makes of
// the compressor: no matches at all, short ones, or matches of every length and distance.
TEST_P(PngEncoder, LibpngReadsBackTheSamePixels) {
    const ImageCase& c = GetParam();
    const std::vector<uint32_t> pixels = pixelsOf(c.fill, c.width, c.height);
    const std::vector<uint8_t> png = encodePng(pixels.data(), c.width, c.height);
    std::filesystem::create_directories(outputDir);
    const std::string path = (outputDir / (std::string(c.name) + ".png")).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::vector<uint32_t> read;
    int width = 0, height = 0;
    ASSERT_TRUE(readPng(path, read, width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(read, pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngEncoder,
                         testing::Values(ImageCase{"onePixel", Fill::pattern, 1, 1},
                                         ImageCase{"pattern", Fill::pattern, 640, 480},
                                         ImageCase{"noise", Fill::noise, 200, 150},
                                         ImageCase{"screen", Fill::screen, 640, 480}),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                             return std::string(info.param.name);
                         });

// A screen of the programs' kind is a small file, as a screenshot on the page should be.
TEST(PngEncoderSize, CompressesAScreen) {
    const std::vector<uint32_t> pixels = pixelsOf(Fill::screen, 640, 480);
    EXPECT_LT(encodePng(pixels.data(), 640, 480).size(), 640u * 480u * 3u / 50u);
}

TEST(PngChecksums, MatchTheKnownValues) {
    const std::string text = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(crc32Of(bytes, text.size()), 0xCBF43926u);
    EXPECT_EQ(adler32Of(bytes, text.size()), 0x091E01DEu);
    // Long enough for the Adler sums to pass the modulus many times.
    const std::vector<uint8_t> ones(100000, 0xFF);
    EXPECT_EQ(adler32Of(ones.data(), ones.size()), 0x149A302Cu);
}

} // namespace

#include "host/video/pngEncoder.h"

#include "tests/support/readPng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path outputDir = TEST_OUTPUT_DIR;

struct ImageCase {
    const char* name;
    int width, height;
};

// Pixels that change in every channel, so that a swapped channel or a shifted row shows.
std::vector<uint32_t> pattern(int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t((x * 7) & 0xFF) << 16 |
                                                            uint32_t((y * 3) & 0xFF) << 8 |
                                                            uint32_t((x ^ y) & 0xFF);
    return pixels;
}

class PngEncoder : public testing::TestWithParam<ImageCase> {};

// The encoder's file read back by libpng holds the very pixels given: for an image of one pixel,
// one that fills a stored block to the byte, and the screen, which spans many blocks.
TEST_P(PngEncoder, LibpngReadsBackTheSamePixels) {
    const ImageCase& c = GetParam();
    const std::vector<uint32_t> pixels = pattern(c.width, c.height);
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
                         testing::Values(ImageCase{"onePixel", 1, 1},
                                         // 65535 bytes of scanlines: exactly one full block
                                         ImageCase{"oneFullBlock", 28, 771},
                                         ImageCase{"oneBlockAndARow", 28, 772},
                                         ImageCase{"screen", 640, 480}),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                             return std::string(info.param.name);
                         });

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

#include "host/png/deflate.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// zlib's own inflate of a raw deflate stream into out; false when zlib finds it malformed.
bool inflateRaw(const std::vector<uint8_t>& packed, size_t expected, std::vector<uint8_t>& out) {
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) return false;
    out.assign(expected + 16, 0);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = uInt(packed.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END && stream.avail_in == 0;
}

struct DeflateCase {
    const char* name;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> run(size_t length, uint8_t value) {
    return std::vector<uint8_t>(length, value);
}

// Random bytes, then their first 300 again: a repeat from distance bytes back.
std::vector<uint8_t> repeatFrom(size_t distance) {
    std::vector<uint8_t> data;
    uint32_t random = 7;
    for (size_t i = 0; i < distance; ++i) {
        random = random * 1103515245u + 12345u;
        data.push_back(uint8_t(random >> 16));
    }
    data.insert(data.end(), data.begin(), data.begin() + 300);
    return data;
}

// Runs of lengths at the edges of the length codes, every byte value (the 8- and 9-bit literal
// codes), a repeat reaching back exactly the whole window and one just beyond it.
std::vector<DeflateCase> cases() {
    std::vector<uint8_t> all;
    for (int i = 0; i < 512; ++i)
        all.push_back(uint8_t(i * 37));
    std::vector<uint8_t> runs;
    for (size_t length : {3, 4, 10, 11, 18, 19, 34, 35, 130, 131, 257, 258, 259, 1000})
        runs.insert(runs.end(), length, uint8_t(length));
    return {{"empty", {}},
            {"oneByte", {0xFF}},
            {"everyByte", all},
            {"runs", runs},
            {"run258", run(258 + 1, 9)},
            {"repeatAtWindow", repeatFrom(32768)},
            {"repeatPastWindow", repeatFrom(32769)}};
}

class Deflate : public testing::TestWithParam<DeflateCase> {};

TEST_P(Deflate, InflatesToTheSameBytes) {
    const std::vector<uint8_t>& data = GetParam().data;
    const std::vector<uint8_t> packed = deflateFixed(data.data(), data.size());
    std::vector<uint8_t> back;
    ASSERT_TRUE(inflateRaw(packed, data.size(), back));
    EXPECT_EQ(back, data);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Deflate, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<DeflateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DeflateSize, ARepeatCostsFarLessThanItsBytes) {
    const std::vector<uint8_t> data = run(100000, 0x55);
    EXPECT_LT(deflateFixed(data.data(), data.size()).size(), 1000u);
}

} // namespace

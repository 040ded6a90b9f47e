#include "host/web/codePageText.h"
#include "host/keyboard/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A strict UTF-8 reader: a malformed sequence reads as U+FFFD, which no byte of the code page
// shows.
std::vector<char32_t> codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = uint8_t(utf8[i]);
        const size_t extra = lead < 0x80             ? 0
                             : (lead & 0xE0) == 0xC0 ? 1
                             : (lead & 0xF0) == 0xE0 ? 2
                                                     : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = extra < 3 && i + extra < utf8.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = uint8_t(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : U'\uFFFD');
        i += extra + 1;
    }
    return out;
}

// The page reads byte b of a printout as the b-th character of this text.
TEST(CodePageText, HoldsEachBytesCharacterInOrder) {
    const std::vector<char32_t> characters = codePoints(codePageAsUtf8());
    ASSERT_EQ(characters.size(), 256u);
    EXPECT_EQ(characters[0], U' ');
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_EQ(characters[size_t(byte)], cp437ToUnicode(uint8_t(byte))) << "byte " << byte;
}

} // namespace

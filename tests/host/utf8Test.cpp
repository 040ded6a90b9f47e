// The host's one UTF-8 rule, for the window's text input and the script's type step alike: every
// character of good text read as itself, and each fault one U+FFFD that never swallows the good
// character after it.

#include "host/keyboard/utf8.h"
#include "host/keyboard/typedKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<char32_t> decoded(const std::string& text) {
    std::vector<char32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const size_t before = i;
        codes.push_back(nextCodePoint(text, i));
        if (i <= before) {
            ADD_FAILURE() << "no progress at byte " << before;
            break;
        }
    }
    return codes;
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> codes;
};

constexpr char32_t bad = 0xFFFD;

const Utf8Case cases[] = {
    {"Ascii", "aZ ~", {'a', 'Z', ' ', '~'}},
    {"TwoBytes", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
    {"ThreeBytes", "\xE2\x82\xAC\xE2\x96\x91", {0x20AC, 0x2591}},
    {"FourBytes", "\xF0\x9F\x98\x80!", {0x1F600, '!'}},
    {"StrayContinuationByte",
     "\x80"
     "a\xBF",
     {bad, 'a', bad}},
    {"TwoStrayContinuationBytes", "\xA9\xA9", {bad, bad}},
    {"CutShortBeforeAGoodCharacter",
     "\xE2\x82"
     "A",
     {bad, 'A'}},
    {"CutShortAtTheEnd", "a\xF0\x9F\x98", {'a', bad}},
    {"LeadByteThenAnotherLead", "\xC3\xC3\xA9", {bad, 0xE9}},
    {"OverlongSlash", "\xC0\xAF/", {bad, bad, '/'}},
    {"OverlongThreeBytes", "\xE0\x80\xAF", {bad}},
    {"Surrogate",
     "\xED\xA0\x80"
     "b",
     {bad, 'b'}},
    {"PastTheLastCode", "\xF4\x90\x80\x80", {bad}},
    {"NoSuchLeadByte",
     "\xF8\xFF"
     "c",
     {bad, bad, 'c'}},
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, ReadsEachCharacterAndOneReplacementAFault) {
    EXPECT_EQ(decoded(GetParam().bytes), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Test, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A character a US key makes is that key; another is its code page byte; one the code page lacks
// is nothing.
TEST(TypedKeyTest, KeyOrCodePageByteOrNothing) {
    const std::optional<TypedKey> letter = typedKey('A');
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->stroke.key, HostKey::A);
    EXPECT_EQ(letter->stroke.mods, unsigned(modShift));
    const std::optional<TypedKey> accented = typedKey(0xE9);
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->stroke.key, HostKey::None);
    EXPECT_EQ(accented->character, 0x82);
    EXPECT_FALSE(typedKey(0x20AC));
    EXPECT_FALSE(typedKey(bad));
}

} // namespace

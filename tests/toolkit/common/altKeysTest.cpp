#include "toolkit/common/altKeys.h"
#include "host/keyboard/biosKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KeyCase {
    uint16_t key;
    char letter;
};

class AltKeyToLetter : public testing::TestWithParam<KeyCase> {};

TEST_P(AltKeyToLetter, GivesTheTableLetter) {
    EXPECT_EQ(altKeyToLetter(GetParam().key), GetParam().letter);
}

INSTANTIATE_TEST_SUITE_P(Codes, AltKeyToLetter,
                         testing::Values(KeyCase{0x1E00, 'A'},   // Alt+A
                                         KeyCase{0x1E61, 0},     // plain a carries a character
                                         KeyCase{0x1000, 'Q'},   // first of the letter rows
                                         KeyCase{0x3200, 'M'},   // last letter
                                         KeyCase{0x1A00, 0},     // Alt+[ : a gap in the table
                                         KeyCase{0x3300, 0},     // Alt+, : past the letters
                                         KeyCase{kbShiftTab, 0}, // Shift+Tab: before the table
                                         KeyCase{0x7800, '1'},   // Alt+1
                                         KeyCase{0x8100, '0'},   // Alt+0
                                         KeyCase{0x8300, '='},   // Alt+=, last digit key
                                         KeyCase{0x8400, 0},     // Ctrl+PgUp: past the digits
                                         KeyCase{0x7831, 0}));   // a character: not an Alt key

struct CharCase {
    char ch;
    uint16_t code;
};

class AltCodeOf : public testing::TestWithParam<CharCase> {};

TEST_P(AltCodeOf, GivesTheAltKey) {
    EXPECT_EQ(altCodeOf(GetParam().ch), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Characters, AltCodeOf,
                         testing::Values(CharCase{'=', 0x8300}, CharCase{'a', 0x1E00},
                                         CharCase{'A', 0x1E00}, CharCase{'q', 0x1000},
                                         CharCase{'m', 0x3200}, CharCase{'1', 0x7800},
                                         CharCase{'0', 0x8100}, CharCase{'-', 0x8200},
                                         CharCase{0, 0}, CharCase{'!', 0}, CharCase{'[', 0},
                                         CharCase{' ', 0}));

TEST(AltKeys, EveryLetterAndDigitComesBackFromItsAltKey) {
    const std::string chars = "abcdefghijklmnopqrstuvwxyz1234567890-=";
    for (char ch : chars) {
        char upper = ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
        uint16_t code = altCodeOf(ch);
        EXPECT_NE(code, 0) << ch;
        EXPECT_EQ(code & 0xFF, 0) << ch;
        EXPECT_EQ(altKeyToLetter(code), upper) << ch;
    }
}

class ScanLetter : public testing::TestWithParam<KeyCase> {};

TEST_P(ScanLetter, GivesTheKeysLetter) {
    EXPECT_EQ(scanLetter(GetParam().key), GetParam().letter);
}

INSTANTIATE_TEST_SUITE_P(Codes, ScanLetter,
                         testing::Values(KeyCase{0x1474, 'T'}, // t
                                         KeyCase{0x1454, 'T'}, // T
                                         KeyCase{0x1414, 'T'}, // Ctrl+T
                                         KeyCase{0x1400, 'T'}, // Alt+T
                                         KeyCase{0x1071, 'Q'}, // q, the lowest code in range
                                         KeyCase{0x326D, 0},   // m: above the bound
                                         KeyCase{0x3200, 'M'}, // Alt+M
                                         KeyCase{kbF1, 0},     // F1
                                         KeyCase{kbTab, 0},    // Tab: below the table
                                         KeyCase{0x1A5B, 0})); // [: a gap in the table

} // namespace

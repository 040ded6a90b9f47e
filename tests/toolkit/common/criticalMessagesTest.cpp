/*
 * Runs the critical-error messages through their two steps: criticalFormatIndex picks a format
 * number from an error's locus and code, and formatCriticalMessage fills the chosen text with the
 * code in hex and the drive letter. The number indexes two parallel tables, box and plain, so the
 * tests also hold these tables against each other. The helper formatted() does the filling and
 * checks the returned length each time.
 */
#include "toolkit/common/criticalMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct ChoiceCase {
    uint8_t locus;
    uint16_t code;
    int format;
};

class FormatChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FormatChoice, ByLocusAndCode) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(criticalFormatIndex(c.locus, c.code), c.format)
        << "locus " << int(c.locus) << " code " << c.code;
}

// The same code can give different formats by locus: 19 gives 14 under locus 2, 1 under locus 3, 4
// under locus 4 and 0 under locus 1. Codes 22 and 28 under locus 2 share the fallback 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatChoice,
    testing::Values(ChoiceCase{2, 2, 5}, ChoiceCase{2, 6, 9}, ChoiceCase{2, 15, 10},
                    ChoiceCase{2, 19, 14}, ChoiceCase{2, 21, 16}, ChoiceCase{2, 25, 17},
                    ChoiceCase{2, 29, 20}, ChoiceCase{2, 34, 25},
                    ChoiceCase{2, 22, 3}, // a code without a format of its own
                    ChoiceCase{2, 28, 3}, // out of paper belongs to the printer only
                    ChoiceCase{3, 19, 1}, ChoiceCase{4, 21, 26}, ChoiceCase{4, 28, 27},
                    ChoiceCase{4, 29, 28}, ChoiceCase{4, 19, 4}, ChoiceCase{5, 8, 2},
                    ChoiceCase{1, 19, 0}, ChoiceCase{0, 2, 0}));

std::string formatted(const char* format, uint16_t code, char drive) {
    char buffer[64];
    int n = formatCriticalMessage(buffer, sizeof buffer, format, code, drive);
    EXPECT_EQ(n, int(std::strlen(buffer)));
    return buffer;
}

TEST(CriticalMessages, BoxFormatsAreCentredAndFilled) {
    EXPECT_EQ(formatted(criticalBoxFormats[14], 0x13, 'A'), "\x03"
                                                            "Disk write-protected (13h) - Drive A");
    EXPECT_EQ(formatted(criticalBoxFormats[27], 0x1C, 'A'), "\x03"
                                                            "Printer out of paper (1Ch)");
    // At least two digits wide: a small code is padded with a blank.
    EXPECT_EQ(formatted(criticalBoxFormats[5], 2, 'C'), "\x03"
                                                        "File not found ( 2h) - Drive C");
    for (const char* format : criticalBoxFormats)
        EXPECT_EQ(format[0], '\x03');
}

TEST(CriticalMessages, PlainFormatsDropTheCentringByteAndFormat11sDrive) {
    for (int i = 0; i < criticalFormatCount; ++i) {
        // Format 11 differs in more than its first byte, so both its texts are checked in full
        // below.
        if (i == 11) continue;
        EXPECT_STREQ(criticalPlainFormats[i], criticalBoxFormats[i] + 1) << i;
    }
    EXPECT_EQ(formatted(criticalPlainFormats[11], 0x10, 'B'),
              "Can't remove current directory (10h)");
    EXPECT_EQ(formatted(criticalBoxFormats[11], 0x10, 'B'),
              "\x03"
              "Can't remove current directory (10h) - Drive B");
}

TEST(CriticalMessages, LongestMessageFitsTheTextView) {
    // The measured size includes the centring byte, and 0xFF fills both hex digits.
    size_t longest = 0;
    for (const char* format : criticalBoxFormats)
        longest = std::max(longest, formatted(format, 0xFF, 'Z').size());
    EXPECT_LE(longest, 47u);
}

TEST(CriticalMessages, OutputIsCutToTheBuffer) {
    char small[8];
    // The result counts the characters stored, 8 less the terminator, not the length of the uncut
    // message.
    EXPECT_EQ(formatCriticalMessage(small, sizeof small, criticalBoxFormats[14], 0x13, 'A'), 7);
    EXPECT_EQ(std::strlen(small), 7u);
}

} // namespace

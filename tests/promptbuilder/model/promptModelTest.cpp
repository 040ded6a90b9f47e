#include "promptbuilder/model/promptModel.h"
#include "promptbuilder/model/promptRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The form converted back need not equal the input: letters come out in upper case, and "$E[33m"
// returns as "$E[40;33m" because a sequence is written with both colours, background first.
struct ParseCase {
    const char* name;
    const char* dos;          // null: no PROMPT variable
    std::string expectedText; // promptText
    int foreground, background;
    const char* convertedBack; // toDosPrompt of the result
};

class ParseAndConvert : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAndConvert, GivesTheTextColoursAndDosFormBack) {
    const ParseCase& c = GetParam();
    setDefaultColours();
    std::string text = parseDosPrompt(c.dos);
    EXPECT_EQ(text, c.expectedText);
    EXPECT_EQ(foregroundColour, c.foreground);
    EXPECT_EQ(backgroundColour, c.background);
    char buffer[dosPromptBufferSize] = {};
    std::strcpy(buffer, text.c_str());
    toDosPrompt(buffer);
    EXPECT_STREQ(buffer, c.convertedBack);
    // The colours are globals, so without this the last case's values would reach later tests.
    setDefaultColours();
}

const std::string pathGt = "\x18>";

// Colour sequences are taken out wherever they stand, and the last value of each kind wins:
// "$E[31;32m$E[45mx$E[99;41m" leaves "x" with 32 over 31 and 41 over 45, while 99 sets nothing. An
// unknown letter after "$" ends the prompt, so a sequence behind it is not read. Raw bytes that
// equal a code, and raw line ends, become "?". The exception is 0x1B, which is read as the escape
// and stored as 0x1C, not as the code 0x1B that stands for $_.
INSTANTIATE_TEST_SUITE_P(
    Prompts, ParseAndConvert,
    ::testing::Values(
        ParseCase{"Missing", nullptr, "", 37, 40, ""}, ParseCase{"Empty", "", "", 37, 40, ""},
        ParseCase{"PathGreater", "$P$G", pathGt, 37, 40, "$P$G"},
        ParseCase{"LowerCaseWithBothColours", "$e[44;33m$p$g", pathGt, 33, 44, "$E[44;33m$P$G"},
        ParseCase{"OneDigitNumberIsNoColour", "$E[1;33m", "\x1c[1;33m", 37, 40, "$E[1;33m"},
        ParseCase{"ForegroundOnly", "$E[33m", "", 33, 40, "$E[40;33m"},
        ParseCase{"DefaultsNeedNoSequence", "$E[37;40m", "", 37, 40, ""},
        ParseCase{"LastOfEachKindWins", "$E[31;32m$E[45mx$E[99;41m", "x", 32, 41, "$E[41;32mx"},
        ParseCase{"UnknownLetterEndsThePrompt", "ab$Xcd$E[44m", "ab", 37, 40, "ab"},
        ParseCase{"LoneFinalDollar", "ab$", "ab", 37, 40, "ab"},
        ParseCase{"SpecialCharacters", "$$$L$Q$G$B", "$<=>|", 37, 40, "$$$L$Q$G$B"},
        ParseCase{"EveryCode", "$t$d$p$v$n$_$e$h", "\x16\x17\x18\x19\x1a\x1b\x1c\x1d", 37, 40,
                  "$T$D$P$V$N$_$E$H"},
        ParseCase{"ShortEscapeAtTheEnd", "$E[3", "\x1c[3", 37, 40, "$E[3"},
        // A number takes as many characters as it has digits; what follows the sequence's
        // "m" is text, as DOS shows it.
        ParseCase{"OneDigitNumberLeavesTheNextM", "$E[5mm$G", "m>", 37, 40, "m$G"},
        ParseCase{"OneDigitSecondNumberLeavesTheNextM", "$E[44;3mmX$G", "mX>", 37, 44,
                  "$E[44;37mmX$G"},
        ParseCase{"TwoDigitNumbersLeaveTheNextM", "$E[44;33mm", "m", 33, 44, "$E[44;33mm"},
        ParseCase{"SequenceEndsAtTheFirstM", "$E[5m;44m", ";44m", 37, 40, ";44m"},
        ParseCase{"LeadingZeroIsADigit", "$E[44;07mX", "X", 37, 44, "$E[44;37mX"},
        // Numbers that do not lead to the "m" make no colour sequence: the text stays.
        ParseCase{"LetterAfterTheNumberIsNoColour", "$E[5xm", "\x1c[5xm", 37, 40, "$E[5xm"},
        ParseCase{"LetterAfterTheSecondNumberIsNoColour", "$E[44;3xmA", "\x1c[44;3xmA", 37, 40,
                  "$E[44;3xmA"},
        ParseCase{"MissingNumberIsNoColour", "$E[;4m", "\x1c[;4m", 37, 40, "$E[;4m"},
        // A raw escape is the escape $E gives, colour sequences included.
        ParseCase{"RawEscapeStartsAColourSequence", "\x1b[44m$P", "\x18", 37, 44, "$E[44;37m$P"},
        ParseCase{"RawEscapeIsTheEscapeCode",
                  "a\x1b"
                  "b",
                  "a\x1c"
                  "b",
                  37, 40, "a$Eb"},
        ParseCase{"RawEscapeReadsItsColourNumbersAsDollarE", "\x1b[5mm\x1b[1;33m", "m\x1c[1;33m",
                  37, 40, "m$E[1;33m"},
        ParseCase{"RawCodeBytesAreNoCodes", "a\x1c[44mb\x16", "a?[44mb?", 37, 40, "a?[44mb?"},
        ParseCase{"RawLineEndsCannotSplitTheCommand", "a\rECHO\nb$g", "a?ECHO?b>", 37, 40,
                  "a?ECHO?b$G"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The limit applies to the result, not to the input: 200 times "$G" is 400 characters long, yet
// all 200 come through.
TEST(ParseDosPrompt, LongInputIsCutAt299Characters) {
    std::string input(400, 'a');
    EXPECT_EQ(std::string(parseDosPrompt(input.c_str())), std::string(299, 'a'));
    // Codes count as one character each; the cut never splits a sequence into text.
    std::string codes;
    for (int i = 0; i < 200; ++i)
        codes += "$G";
    EXPECT_EQ(std::string(parseDosPrompt(codes.c_str())), std::string(200, '>'));
    std::string many;
    // This goes over the limit after conversion too: 800 characters would give 400 "$", and 299
    // remain.
    for (int i = 0; i < 400; ++i)
        many += "$$";
    EXPECT_EQ(std::string(parseDosPrompt(many.c_str())), std::string(299, '$'));
}

TEST(ToDosPrompt, NeverWritesPastTheBuffer) {
    setDefaultColours();
    foregroundColour = 31;
    // Each ">" needs two characters; the colour prefix nine.
    char buffer[16];
    std::memset(buffer, '>', sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    toDosPrompt(buffer, sizeof buffer);
    // The prefix takes 9 characters and three "$G" take 6; with the terminator that is exactly 16
    // bytes. The other twelve ">" are dropped, and no "$" is left without its letter.
    EXPECT_STREQ(buffer, "$E[40;31m$G$G$G");
    setDefaultColours();
}

// A fixed time keeps the expected lines constant. Hour, minute, second and hundredths have one
// digit each to show the padding: a blank before the hour, a zero before the others.
DosDateTime sampleTime() {
    // Wednesday 2026-01-07, 9:05:03.04
    return DosDateTime{2026, 1, 7, 3, 9, 5, 3, 4};
}

// Used for both render functions; beeps is the value they return, true when the line was stopped.
struct RenderCase {
    const char* name;
    std::string line;
    std::string expected;
    bool beeps;
};

class PreviewLine : public ::testing::TestWithParam<RenderCase> {};

TEST_P(PreviewLine, ShowsThePromptAsDosWould) {
    const RenderCase& c = GetParam();
    // Zero-filled because the memcpy below brings no terminator. The line has to be shorter than
    // renderBufferSize.
    char buffer[renderBufferSize] = {};
    std::memcpy(buffer, c.line.data(), c.line.size());
    EXPECT_EQ(renderPreviewLine(buffer, sampleTime()), c.beeps);
    EXPECT_EQ(std::string(buffer), c.expected);
}

std::string times(int n) {
    return std::string(size_t(n), char(pcTime));
}
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Plain characters may fill 77 columns, but an expansion may only reach 76; what does not fit is
// replaced by the right arrow 0x1A, and the rest is dropped. A time takes 11 columns, so six make
// 66 and a seventh would reach 77. Likewise 72 characters plus "[ESC]" make 77. A backspace with
// nothing before it gives the left arrow 0x1B and also ends the line. In the output these two
// bytes are arrows, in the input they are codes.
INSTANTIATE_TEST_SUITE_P(
    Lines, PreviewLine,
    ::testing::Values(
        RenderCase{"Samples", "\x16|\x17|\x18|\x19|\x1a|\x1c",
                   " 9:05:03.04|Wed 01-07-2026|C:\\DOS|MS-DOS Version 6.20|C|[ESC]", false},
        RenderCase{"BackspaceRemovesThePreviousCharacter",
                   "ab\x1d"
                   "c",
                   "ac", false},
        RenderCase{"BackspaceAtTheStartShowsTheLeftArrow",
                   "\x1d"
                   "abc",
                   "\x1b", true},
        RenderCase{"BackspaceTakesBackAnExpandedCharacter", "\x1a\x1d\x1d", "\x1b", true},
        RenderCase{"SeventySevenCharactersFit", std::string(77, 'x'), std::string(77, 'x'), false},
        RenderCase{"SeventyEightShowTheRightArrow", std::string(78, 'x'),
                   std::string(77, 'x') + "\x1a", true},
        RenderCase{"SevenTimesShowSixAndTheArrow", times(7), repeated(" 9:05:03.04", 6) + "\x1a",
                   true},
        RenderCase{"ExpansionMayOnlyReach76", std::string(72, 'x') + "\x1c",
                   std::string(72, 'x') + "\x1a", true},
        RenderCase{"LongLineIsCut", std::string(299, 'y'), std::string(77, 'y') + "\x1a", true}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return info.param.name; });

constexpr uint8_t marker = 236;

class InputLine : public ::testing::TestWithParam<RenderCase> {};

// Unlike the preview, codes are not expanded here, so a backspace code removes nothing and shows
// as a letter of its own.
TEST_P(InputLine, ShowsEachCodeAsAMarkedLetter) {
    const RenderCase& c = GetParam();
    char buffer[renderBufferSize] = {};
    std::memcpy(buffer, c.line.data(), c.line.size());
    EXPECT_EQ(renderInputLine(buffer, marker), c.beeps);
    EXPECT_EQ(std::string(buffer), c.expected);
}

// Three bytes for one screen column, so the length of the string is not the width of the line.
std::string marked(char letter) {
    return std::string{char(marker), letter, char(marker)};
}

// The letters are not those of the DOS form: 0x1A ($N) shows as R, 0x1B ($_) as N and 0x1D ($H) as
// B. Only a code can stop the line, and what follows it is dropped as well, like the "z" here.
// Columns count, not bytes: 75 marked letters take 225 bytes and 75 columns, and the 76th is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputLine,
    ::testing::Values(RenderCase{"Letters", "a\x16\x17\x18\x19\x1a\x1b\x1c\x1d$",
                                 "a" + marked('T') + marked('D') + marked('P') + marked('V') +
                                     marked('R') + marked('N') + marked('E') + marked('B') + "$",
                                 false},
                      RenderCase{"PlainCharactersAreNeverStopped", std::string(120, 'x'),
                                 std::string(120, 'x'), false},
                      // 74 columns taken: a code still fits; at 75 it no longer does.
                      RenderCase{"CodeFitsBelowTheStop", std::string(74, 'x') + "\x16",
                                 std::string(74, 'x') + marked('T'), false},
                      RenderCase{"CodeStopsAtTheColumnLimit", std::string(75, 'x') + "\x16z",
                                 std::string(75, 'x'), true},
                      RenderCase{"MarkedLettersCountOneColumn", times(75) + "\x16",
                                 repeated(marked('T'), 75), true}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return info.param.name; });

} // namespace

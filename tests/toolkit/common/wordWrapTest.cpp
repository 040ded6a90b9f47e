/*
 * Checks how a text is cut into lines of a limited width, and how the line tables are updated when
 * it changes. Layout owns the text and the tables and keeps them between passes, so a test can lay
 * out one text, then another, and see which rows were marked dirty. Wrapping itself runs from a
 * table of cases on fresh tables. The remaining tests cover partial passes, failed passes and the
 * highlight state at an offset.
 */
#include "toolkit/common/wordWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Line tables of a fixed size with the text they were laid out for.
struct Layout {
    explicit Layout(int lines)
        : start(size_t(lines)), length(size_t(lines)), dirty(size_t(lines)) {}

    WrapTables tables() {
        return WrapTables{start.data(), length.data(), dirty.data(), int16_t(start.size())};
    }
    // Just the dirty marks are cleared here. Start and length stay from the last pass, since a
    // mark means that a row differs from what it held before.
    bool reflow(const std::string& newText, int columns, int cursorLine = 0,
                int breakByte = noBreakByte) {
        text = newText;
        std::fill(dirty.begin(), dirty.end(), 0);
        return reflowText(text.c_str(), tables(), cursorLine, columns, breakByte, &lastLine);
    }
    // lastLine is an index, so the loop includes it; before the first pass it is -1 and the list
    // comes out empty.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (int i = 0; i <= lastLine; ++i)
            out.push_back(text.substr(size_t(start[size_t(i)]), size_t(length[size_t(i)])));
        return out;
    }

    std::string text;
    std::vector<int16_t> start, length, dirty;
    int16_t lastLine = -1;
};

struct WrapCase {
    const char* name;
    std::string text;
    int columns;
    int maxLines;
    int breakByte;
    std::vector<std::string> lines; // empty when the text must not fit
};

class WrapBreaks : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapBreaks, LaysOutLines) {
    const WrapCase& c = GetParam();
    Layout layout(c.maxLines);
    bool fits = layout.reflow(c.text, c.columns, 0, c.breakByte);
    if (c.lines.empty()) {
        EXPECT_FALSE(fits);
        return;
    }
    ASSERT_TRUE(fits);
    EXPECT_EQ(layout.lines(), c.lines);
    for (int j = layout.lastLine + 1; j < c.maxLines; ++j) {
        EXPECT_EQ(layout.start[size_t(j)], 0);
        EXPECT_EQ(layout.length[size_t(j)], 0);
    }
}

const std::string longWord(40, 'w');

// In 9 columns "three four" is one character too long, so it breaks at the blank, which belongs to
// neither line. A return right after a full line does not save it: "abcd fghij" still breaks at
// its blank, whereas a blank in that place ends the full line. A break byte opens the next line
// instead of being dropped. The literals are split after \xEC because d, e and f would be read as
// further hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapBreaks,
    testing::Values(
        WrapCase{"BreaksAtLastBlank",
                 "one two three four",
                 9,
                 4,
                 noBreakByte,
                 {"one two", "three", "four"}},
        WrapCase{"LongWordCutAfterColumns",
                 longWord,
                 36,
                 4,
                 noBreakByte,
                 {std::string(36, 'w'), std::string(4, 'w')}},
        WrapCase{"CrBreaksEarly", "ab\rcd ef", 10, 4, noBreakByte, {"ab", "cd ef"}},
        WrapCase{"EmptyLineBetweenTwoCrs", "ab\r\rcd", 10, 4, noBreakByte, {"ab", "", "cd"}},
        WrapCase{"CrAtColumnsWrapsAtBlankBefore",
                 "abcd fghij\rxyz",
                 10,
                 4,
                 noBreakByte,
                 {"abcd", "fghij", "xyz"}},
        WrapCase{"CrAtColumnsWithoutBlankIsDropped",
                 "abcdefghij\rxyz",
                 10,
                 4,
                 noBreakByte,
                 {"abcdefghij", "xyz"}},
        WrapCase{"BlankAtColumnsBreaksFullLine", "abcd efgh", 4, 4, noBreakByte, {"abcd", "efgh"}},
        WrapCase{"SecondOfTwoBlanksStartsNextLine", "aaaa  bb", 4, 4, noBreakByte, {"aaaa", " bb"}},
        WrapCase{"BreakByteEndsLineAndStays",
                 "abc\xEC"
                 "defgh",
                 6,
                 4,
                 0xEC,
                 {"abc", "\xEC"
                         "defgh"}},
        WrapCase{"WithoutBreakByteWordIsCut",
                 "abc\xEC"
                 "defgh",
                 6,
                 4,
                 noBreakByte,
                 {"abc\xEC"
                  "de",
                  "fgh"}},
        WrapCase{"TooManyLines", "aaa bbb ccc", 3, 2, noBreakByte, {}},
        WrapCase{"LastLineTooLong", "abcdefg", 5, 1, noBreakByte, {}},
        WrapCase{"CrOnLastLineNeedsOneMore", "ab\r", 5, 1, noBreakByte, {}},
        WrapCase{"EmptyText", "", 5, 2, noBreakByte, {""}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(Reflow, KeepsLinesAboveTheOneBeforeTheCursor) {
    Layout layout(5);
    ASSERT_TRUE(layout.reflow("aa bb cc dd ee", 2));
    ASSERT_EQ(layout.lastLine, 4);
    // Line 0 is left alone when the cursor stands on line 2; line 1 is where the work starts.
    layout.start[0] = 7;
    layout.length[0] = 1;
    // Row 1 keeps its true start, 3, because the pass takes it from the table. Its length is
    // wrong, 9 instead of 2, so correcting it marks the row.
    layout.start[1] = 3;
    layout.length[1] = 9;
    ASSERT_TRUE(layout.reflow(layout.text, 2, 2));
    EXPECT_EQ(layout.start[0], 7);
    EXPECT_EQ(layout.length[0], 1);
    EXPECT_EQ(layout.lines()[1], "bb");
    EXPECT_EQ(layout.dirty[0], 0);
    EXPECT_EQ(layout.dirty[1], 1);
}

TEST(Reflow, MarksOnlyLinesWhoseStartOrLengthChanged) {
    Layout layout(4);
    ASSERT_TRUE(layout.reflow("one two three four", 9));
    // A letter more in "three" moves nothing but that line's length.
    ASSERT_TRUE(layout.reflow("one two threee four", 9, 1));
    // As start/length the rows were 0/7, 8/5 and 14/4 and are now 0/7, 8/6 and 15/4. Row 3 is
    // unused both times.
    EXPECT_EQ(layout.dirty, (std::vector<int16_t>{0, 1, 1, 0}));
    // "four" started one later: its start changed too.
    EXPECT_EQ(layout.lines(), (std::vector<std::string>{"one two", "threee", "four"}));
}

TEST(Reflow, EmptiedLinesAreMarked) {
    Layout layout(4);
    ASSERT_TRUE(layout.reflow("aa bb cc", 2));
    ASSERT_EQ(layout.lastLine, 2);
    ASSERT_TRUE(layout.reflow("aa", 2));
    EXPECT_EQ(layout.lastLine, 0);
    // Rows 1 and 2 fall back to 0/0 and are marked; row 3 was empty already.
    EXPECT_EQ(layout.dirty, (std::vector<int16_t>{0, 1, 1, 0}));
}

TEST(Reflow, FailureLeavesPartialUpdateThatReflowingTheOldTextRepairs) {
    Layout layout(3);
    const std::string fits = "aaa bbb ccc";
    ASSERT_TRUE(layout.reflow(fits, 4));
    std::vector<int16_t> start = layout.start, length = layout.length;
    int16_t last = layout.lastLine;

    // An edit on line 0 that pushes a fourth line out: lines were rewritten before it failed.
    EXPECT_FALSE(layout.reflow("aaaaa bbb ccc", 4));
    // Four columns cut "aaaaa" into "aaaa" and "a", and "bbb" and "ccc" make four lines for three
    // rows. Row 0 has grown from 3 to 4 by then.
    EXPECT_NE(layout.length, length);
    EXPECT_EQ(layout.dirty[0], 1);

    // Laying out the old text from the top restores the rows, so a caller that undoes an edit
    // needs no copy of the tables.
    ASSERT_TRUE(layout.reflow(fits, 4));
    EXPECT_EQ(layout.start, start);
    EXPECT_EQ(layout.length, length);
    EXPECT_EQ(layout.lastLine, last);
}

// The refusal must come from the length itself, 7 against 5 columns, and not from a row having
// changed.
TEST(Reflow, TooLongLastLineStaysRefusedOnTheNextPass) {
    Layout layout(1);
    EXPECT_FALSE(layout.reflow("abcdefg", 5));
    // Same text again: the stored length already matches, the line is still too long.
    EXPECT_FALSE(layout.reflow("abcdefg", 5));
}

TEST(Highlight, StateFollowsDelimitersFromTheTextStart) {
    const char* text = "ab\x01"
                       "cd ef\x01"
                       "gh";
    // A delimiter counts for the offsets after it: at 2, on the first one, the state is still off,
    // 3 and 6 lie between the two, and at 9 the second has ended it.
    EXPECT_FALSE(highlightedAt(text, 0, '\x01'));
    EXPECT_FALSE(highlightedAt(text, 2, '\x01'));
    EXPECT_TRUE(highlightedAt(text, 3, '\x01'));
    EXPECT_TRUE(highlightedAt(text, 6, '\x01'));
    EXPECT_FALSE(highlightedAt(text, 9, '\x01'));
}

} // namespace

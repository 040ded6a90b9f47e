#include "toolkit/common/editKeys.h"
#include "toolkit/common/wordWrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct WordCase {
    const char* text;
    int offset;
    int previous;
    int next;
};

class WordMoves : public testing::TestWithParam<WordCase> {};

TEST_P(WordMoves, FindWordStarts) {
    const WordCase& c = GetParam();
    EXPECT_EQ(previousWordStart(c.text, c.offset), c.previous) << c.text << " @" << c.offset;
    EXPECT_EQ(nextWordStart(c.text, c.offset), c.next) << c.text << " @" << c.offset;
}

INSTANTIATE_TEST_SUITE_P(Cases, WordMoves,
                         testing::Values(
                             // On a first character: the word before; the next word after.
                             WordCase{"one two three", 4, 0, 8},
                             // Inside a word: its own start.
                             WordCase{"one two three", 6, 4, 8},
                             // On the blanks between words.
                             WordCase{"one  two", 3, 0, 5},
                             // At the start of the text nothing comes before.
                             WordCase{"one two", 0, 0, 4},
                             // At the end: the last word's start; nothing after.
                             WordCase{"one two", 7, 4, 7}, WordCase{"one two  ", 9, 4, 9},
                             // Leading blanks stop at offset 0.
                             WordCase{"  one", 2, 0, 5},
                             // Only blanks separate words.
                             WordCase{"a\rb c", 2, 0, 4}));

// Line tables of a text laid out in lines of `columns`.
struct Lines {
    Lines(const char* text, int columns) : text(text) {
        WrapTables t{start, length, dirty, 8};
        EXPECT_TRUE(reflowText(text, t, 0, columns, noBreakByte, &last));
    }
    LineTable table() const { return LineTable{start, length, last}; }
    TextCursor at(int column, int line) const {
        return TextCursor{int16_t(column), int16_t(line), int16_t(start[line] + column)};
    }

    std::string text;
    int16_t start[8] = {}, length[8] = {}, dirty[8] = {};
    int16_t last = 0;
};

struct MoveCase {
    const char* name;
    uint16_t key;
    int column, line; // from
    CursorMove result;
    int toColumn, toLine; // to (the offset follows them)
};

class CursorMoves : public testing::TestWithParam<MoveCase> {};

// "aa" / "bbbbbb" / "cc": a long line between two short ones.
TEST_P(CursorMoves, FollowTheKeyTable) {
    const MoveCase& c = GetParam();
    Lines lines("aa bbbbbb cc", 6);
    ASSERT_EQ(lines.last, 2);
    TextCursor cursor = lines.at(c.column, c.line);
    EXPECT_EQ(moveCursor(c.key, lines.text.c_str(), lines.table(), cursor), c.result);
    EXPECT_EQ(cursor.line, c.toLine);
    EXPECT_EQ(cursor.column, c.toColumn);
    EXPECT_EQ(cursor.offset, lines.start[c.toLine] + c.toColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorMoves,
    testing::Values(MoveCase{"LeftStaysAtTextStart", kbLeft, 0, 0, CursorMove::moved, 0, 0},
                    MoveCase{"LeftFromLineStartGoesToPreviousEnd", kbLeft, 0, 1, CursorMove::moved,
                             2, 0},
                    MoveCase{"RightPastEndGoesToNextLine", kbRight, 2, 0, CursorMove::moved, 0, 1},
                    MoveCase{"RightStaysAtTextEnd", kbRight, 2, 2, CursorMove::moved, 2, 2},
                    MoveCase{"Home", kbHome, 4, 1, CursorMove::moved, 0, 1},
                    MoveCase{"End", kbEnd, 1, 1, CursorMove::moved, 6, 1},
                    MoveCase{"UpCutsColumn", kbUp, 5, 1, CursorMove::moved, 2, 0},
                    MoveCase{"UpOnFirstLineIsBlocked", kbUp, 1, 0, CursorMove::blocked, 1, 0},
                    MoveCase{"DownCutsColumn", kbDown, 5, 1, CursorMove::moved, 2, 2},
                    MoveCase{"DownOnLastLineIsBlocked", kbDown, 1, 2, CursorMove::blocked, 1, 2},
                    MoveCase{"PageUpCutsColumn", kbPgUp, 5, 1, CursorMove::moved, 2, 0},
                    MoveCase{"PageDown", kbPgDn, 1, 0, CursorMove::moved, 1, 2},
                    MoveCase{"OtherKeyIsNoMove", 0x1E61, 1, 1, CursorMove::notAMove, 1, 1}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(CursorMovesOnACutLine, LeftFromTheNextLineReachesTheLastCharacterBefore) {
    // "aaaaaaaaaa" / "BBBBB": a word cut at ten columns, no separator between the lines.
    Lines lines("aaaaaaaaaaBBBBB", 10);
    ASSERT_EQ(lines.last, 1);
    TextCursor cursor = cursorFromOffset(lines.text.c_str(), lines.table(), 10);
    ASSERT_EQ(cursor.line, 1);
    EXPECT_EQ(moveCursor(kbLeft, lines.text.c_str(), lines.table(), cursor), CursorMove::moved);
    EXPECT_EQ(cursor.offset, 9);
    EXPECT_EQ(cursor.line, 0);
    EXPECT_EQ(cursor.column, 9);
}

TEST(CursorFromOffset, EndOfCutLineShowsOnNextLine) {
    Lines lines("abcdefghij", 6);
    TextCursor c = cursorFromOffset(lines.text.c_str(), lines.table(), 6);
    EXPECT_EQ(c.line, 1);
    EXPECT_EQ(c.column, 0);
    // Behind a dropped blank the end of the line stays on its line.
    Lines spaced("abc def", 4);
    c = cursorFromOffset(spaced.text.c_str(), spaced.table(), 3);
    EXPECT_EQ(c.line, 0);
    EXPECT_EQ(c.column, 3);
}

TEST(CursorFromOffset, SkipBytesTakeNoColumn) {
    Lines lines("a\xEC"
                "b\xEC"
                "c",
                10);
    TextCursor c = cursorFromOffset(lines.text.c_str(), lines.table(), 4, 0xEC);
    EXPECT_EQ(c.column, 2);
    EXPECT_EQ(skipPast(lines.text.c_str(), 1, +1, '\xEC'), 2);
    EXPECT_EQ(skipPast(lines.text.c_str(), 3, -1, '\xEC'), 2);
}

TEST(TextChanges, InsertAndRemoveKeepTheTerminator) {
    char text[8] = "abc";
    insertCharAt(text, 1, 'X');
    EXPECT_STREQ(text, "aXbc");
    insertCharAt(text, 4, 'Y');
    EXPECT_STREQ(text, "aXbcY");
    removeCharAt(text, 0);
    EXPECT_STREQ(text, "XbcY");
    removeCharAt(text, 4); // at the end: nothing
    EXPECT_STREQ(text, "XbcY");
}

TEST(TextChanges, CtrlYRemovesTheCursorLine) {
    Lines lines("aaaa bb cccccc dd", 7);
    char text[32];
    std::strcpy(text, lines.text.c_str());
    TextCursor middle = lines.at(3, 1);
    removeCursorLine(text, lines.table(), middle);
    EXPECT_STREQ(text, "aaaa bb dd");
    // Offset 11 (column 3 of the removed line) lies beyond the 10 characters left.
    EXPECT_EQ(middle.offset, 10);

    std::strcpy(text, lines.text.c_str());
    TextCursor lastLine = lines.at(1, 2);
    removeCursorLine(text, lines.table(), lastLine);
    EXPECT_STREQ(text, "aaaa bb cccccc ");
    EXPECT_EQ(lastLine.offset, 15);
    EXPECT_EQ(lastLine.column, 0);
}

} // namespace

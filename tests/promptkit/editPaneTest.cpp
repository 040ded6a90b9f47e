/*
 * Exercises the text edit pane on the emulated screen: a test sets a text, places the cursor,
 * sends key codes or clicks, and then looks at the text, the cursor, the beeps recorded by tones()
 * or the pixels. Marker bytes in the buffer switch the highlight on and off and take no room on
 * the screen, so a buffer offset and a shown column are different numbers and the tables give
 * both. Drawing is checked by comparison, of one pane before and after a step or of two panes
 * drawn in turn at the same place.
 */
#include "host/keyboard/biosKeys.h"
#include "promptkitFixture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A BIOS key code has the scan code in its high byte and the character in its low byte. This one
// is character 13 with no scan code, which the pane tells apart from kbEnter.
constexpr uint16_t bareBreak = 0x000D;
constexpr uint16_t keyX = 0x2D78;
// The same value as the 236 passed to the panes below. It is kept as a char because it is compared
// with buffer bytes, and where char is signed it would not equal the int 236.
constexpr char mark = char(236);
const std::string delim(1, mark);

class EditPaneTest : public PromptkitTest {
protected:
    // A pane of `columns` characters and maxLines lines of the 14-pixel font, at (16, 20).
    std::unique_ptr<EditPane> makePane(int columns, int maxLines, int maxLength,
                                       const std::string& text, int textVisible = 1) {
        // The frame and inner margins take 4 pixels each way and a character cell 8 by 14: ten
        // columns and two lines give a pane from (16, 20) to (100, 52).
        auto pane =
            std::make_unique<EditPane>(16, 20, 16 + 4 + 8 * columns, 20 + 4 + 14 * maxLines, 11, 15,
                                       10, 0, 1, 12, 14, maxLines, maxLength, 236, textVisible);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(pane->isValid());
        EXPECT_TRUE(pane->setText(text.c_str()));
        pane->draw();
        return pane;
    }
    static std::string textOf(EditPane& pane) {
        // Filled with '?' so that the check of the last byte means something: getText has to write
        // a zero at maxLength even when the text is shorter than that.
        std::string out(size_t(pane.maxLength) + 1, '?');
        int length = pane.getText(out.data());
        EXPECT_EQ(out[size_t(pane.maxLength)], '\0');
        out.resize(size_t(length));
        return out;
    }
};

TEST_F(EditPaneTest, FullTextRefusesACharacterWithABeepInBothModes) {
    auto pane = makePane(10, 2, 5, "abcde");
    pane->moveCursorTo(5);
    EXPECT_TRUE(pane->handleKey(keyX)) << "a refused character still counts as used";
    EXPECT_EQ(textOf(*pane), "abcde");
    EXPECT_EQ(tones().size(), 1u);

    // Ins switches to overwriting. At offset 5 there is no character to replace, so the key would
    // lengthen the full text and is refused as in insert mode.
    EXPECT_TRUE(pane->handleKey(kbIns));
    EXPECT_TRUE(pane->handleKey(keyX)) << "overwrite at the end of a full text";
    EXPECT_EQ(textOf(*pane), "abcde");
    EXPECT_EQ(tones().size(), 2u);

    pane->moveCursorTo(1);
    EXPECT_TRUE(pane->handleKey(keyX));
    EXPECT_EQ(textOf(*pane), "axcde") << "overwriting inside a full text is fine";
    EXPECT_EQ(tones().size(), 2u);
}

TEST_F(EditPaneTest, EditThatNoLongerFitsIsUndoneWithABeep) {
    // Two lines of four: "abcd efgh" fills both; one more character cannot fit.
    auto pane = makePane(4, 2, 20, "abcd efgh");
    // Offset 9 is the end of the text. The limit of 20 characters is far off, so the refusal comes
    // from the wrapping: "efghx" is five letters in a line of four.
    pane->moveCursorTo(9);
    EXPECT_TRUE(pane->handleKey(keyX));
    EXPECT_EQ(textOf(*pane), "abcd efgh");
    EXPECT_EQ(tones().size(), 1u);
}

struct BreakCase {
    const char* name;
    int maxLines;
    uint16_t key;
    // What handleKey returns: false leaves the key to the pane's owner. A refused break is not
    // used and yet beeps, unlike a refused letter, which counts as used.
    bool used;
    const char* text; // afterwards
    size_t beeps;     // a line break with no line left is refused as a character would be
};

class BreakKeyTest : public EditPaneTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(BreakKeyTest, OnlyABare13OnALineBeforeTheLastBreaks) {
    const BreakCase& c = GetParam();
    auto pane = makePane(10, c.maxLines, 20, "abcd");
    pane->moveCursorTo(2);
    EXPECT_EQ(pane->handleKey(c.key), c.used);
    EXPECT_EQ(textOf(*pane), c.text);
    EXPECT_EQ(tones().size(), c.beeps);
}

// Enter carries a scan code and is passed on silently, with or without a free line. The same rule
// parts the control characters: 0x2207 has a scan code and is ignored, 0x0016 has none and goes in
// as text. Its expected string is in two pieces because the c and d would otherwise be read as
// more digits of the \x16 escape.
INSTANTIATE_TEST_SUITE_P(
    Keys, BreakKeyTest,
    testing::Values(BreakCase{"bareOnOneLine", 1, bareBreak, false, "abcd", 1},
                    BreakCase{"bareOnTwoLines", 2, bareBreak, true, "ab\rcd", 0},
                    BreakCase{"enterOnOneLine", 1, kbEnter, false, "abcd", 0},
                    BreakCase{"enterOnTwoLines", 2, kbEnter, false, "abcd", 0},
                    BreakCase{"controlCharacter", 2, 0x2207, false, "abcd", 0},
                    BreakCase{"functionKey", 2, kbF1, false, "abcd", 0},
                    BreakCase{"byte22", 2, 0x0016, true,
                              "ab\x16"
                              "cd",
                              0}),
    [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST_F(EditPaneTest, UpOnTheFirstLineAndDownOnTheLastAreUsedAndMoveNothing) {
    // The pane has room for three lines but the text fills two, so Down at offset 7, in "efgh", is
    // stopped by the end of the text and not by the bottom of the pane.
    auto pane = makePane(4, 3, 20, "abcd efgh");
    pane->moveCursorTo(2);
    EXPECT_TRUE(pane->handleKey(kbUp));
    EXPECT_EQ(pane->getCursorOffset(), 2);
    pane->moveCursorTo(7);
    EXPECT_TRUE(pane->handleKey(kbDown));
    EXPECT_EQ(pane->getCursorOffset(), 7);
    EXPECT_EQ(pane->cursorLine, 1);
    EXPECT_TRUE(tones().empty());
}

// There is no blank to break at, so the first line ends straight after "abcd" and no character is
// dropped: its length is 4 and the next line starts at 4. The delimiter goes with the letters it
// highlights.
TEST_F(EditPaneTest, LineBrokenAtADelimiterStartsWithIt) {
    auto pane = makePane(4, 2, 20, "abcd" + delim + "ef" + delim);
    EXPECT_EQ(pane->lastLine, 1);
    EXPECT_EQ(pane->lineLength[0], 4);
    EXPECT_EQ(pane->lineStart[1], 4);
    EXPECT_EQ(pane->buffer[pane->lineStart[1]], mark);
}

struct CursorCase {
    const char* name;
    int startOffset;
    uint16_t key; // 0: setCursor(column, line) instead
    int column, line;
    // An offset counts the delimiters in the buffer; the shown column after it does not, and
    // starts again at 0 on each line.
    int offset; // afterwards
    int shownColumn;
};

class DelimiterCursorTest : public EditPaneTest, public testing::WithParamInterface<CursorCase> {};

// "abcd" | D "ef" D, the second line starting with the delimiter at offset 4.
TEST_P(DelimiterCursorTest, CursorNeverStandsOnADelimiter) {
    const CursorCase& c = GetParam();
    auto pane = makePane(4, 2, 20, "abcd" + delim + "ef" + delim);
    pane->moveCursorTo(c.startOffset);
    if (c.key)
        EXPECT_TRUE(pane->handleKey(c.key));
    else
        pane->setCursor(c.column, c.line);
    EXPECT_EQ(pane->getCursorOffset(), c.offset);
    EXPECT_NE(pane->buffer[pane->getCursorOffset()], mark);
    EXPECT_EQ(pane->cursorColumn, c.shownColumn);
}

// The buffer is a 0, b 1, c 2, d 3, D 4, e 5, f 6, D 7 and the end 8. End on the first line stops
// on the d at 3, because the place after it is the delimiter that opens the second line. Right
// from 3 therefore lands on 5, and Right from 6 skips the closing delimiter to 8, shown in column
// 2.
INSTANTIATE_TEST_SUITE_P(
    Moves, DelimiterCursorTest,
    testing::Values(CursorCase{"homeOnSecondLine", 6, kbHome, 0, 0, 5, 0},
                    CursorCase{"endOfFirstLine", 1, kbEnd, 0, 0, 3, 3},
                    CursorCase{"rightOntoTheClosingDelimiter", 6, kbRight, 0, 0, 8, 2},
                    CursorCase{"rightOverTheOpeningDelimiter", 3, kbRight, 0, 0, 5, 0},
                    CursorCase{"setCursorAtLineStart", 0, 0, 0, 1, 5, 0},
                    CursorCase{"setCursorPastTheLetters", 0, 0, 2, 1, 8, 2}),
    [](const testing::TestParamInfo<CursorCase>& info) { return info.param.name; });

struct ShownMoveCase {
    const char* name;
    std::string text;
    int startOffset; // -1: the end of the text
    std::vector<uint16_t> keys;
    std::string after; // the text afterwards
    int offset;
    int shownColumn;
};

// Lets googletest print the case's name when a test fails; without it the struct would be printed
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const ShownMoveCase& c) {
    return out << c.name;
}

class ShownMoveTest : public EditPaneTest, public testing::WithParamInterface<ShownMoveCase> {};

// Every move and deletion treats the delimiters as the screen does, as if they were not there: a
// move goes to the next place the cursor is shown at, a deletion takes a character that is shown.
TEST_P(ShownMoveTest, MovesAndDeletionsStepOverDelimiters) {
    const ShownMoveCase& c = GetParam();
    auto pane = makePane(10, 2, 20, c.text);
    // The end is the length of the starting text, delimiters included.
    pane->moveCursorTo(c.startOffset < 0 ? int(c.text.size()) : c.startOffset);
    for (uint16_t key : c.keys)
        EXPECT_TRUE(pane->handleKey(key));
    EXPECT_EQ(textOf(*pane), c.after);
    EXPECT_EQ(pane->getCursorOffset(), c.offset);
    // At the end of the text this reads the terminator, which is not the mark either.
    EXPECT_NE(pane->buffer[pane->getCursorOffset()], mark);
    EXPECT_EQ(pane->cursorColumn, c.shownColumn);
    EXPECT_TRUE(tones().empty());
}

// "ab" D "cd" D "ef": the shown columns are a 0, b 1, c 2, d 3, e 4, f 5 and the end 6.
const std::string highlighted = "ab" + delim + "cd" + delim + "ef";

// The offsets in highlighted are a 0, b 1, D 2, c 3, d 4, D 5, e 6, f 7, end 8. Five Lefts from
// the end visit 7, 6, 4, 3 and 1. Backspace at 6 passes over the delimiter at 5 and removes the d,
// which moves the e to 5 in column 3. A start on the delimiter at 2 is shown where c is, so Del
// removes the c. Overwriting the d at 4 goes on to 6, not to 5. The delimiters stay in the text
// through all of this.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShownMoveTest,
    testing::Values(ShownMoveCase{"leftOnce", highlighted, -1, {kbLeft}, highlighted, 7, 5},
                    ShownMoveCase{
                        "leftTwice", highlighted, -1, {kbLeft, kbLeft}, highlighted, 6, 4},
                    ShownMoveCase{"leftOverTheClosingDelimiter",
                                  highlighted,
                                  -1,
                                  {kbLeft, kbLeft, kbLeft},
                                  highlighted,
                                  4,
                                  3},
                    ShownMoveCase{"leftOverTheOpeningDelimiter",
                                  highlighted,
                                  -1,
                                  {kbLeft, kbLeft, kbLeft, kbLeft, kbLeft},
                                  highlighted,
                                  1,
                                  1},
                    ShownMoveCase{"leftAtTheStartStaysPut",
                                  delim + "ab" + delim,
                                  1,
                                  {kbLeft},
                                  delim + "ab" + delim,
                                  1,
                                  0},
                    ShownMoveCase{"backspaceTakesTheLetterBeforeTheDelimiter",
                                  highlighted,
                                  -1,
                                  {kbLeft, kbLeft, kbBackspace},
                                  "ab" + delim + "c" + delim + "ef",
                                  5,
                                  3},
                    ShownMoveCase{"backspacesTakeOnlyLetters",
                                  highlighted,
                                  -1,
                                  {kbBackspace, kbBackspace, kbBackspace},
                                  "ab" + delim + "c" + delim,
                                  5,
                                  3},
                    ShownMoveCase{"deleteOnADelimiterTakesTheLetterShownThere",
                                  highlighted,
                                  2,
                                  {kbDel},
                                  "ab" + delim + "d" + delim + "ef",
                                  3,
                                  2},
                    ShownMoveCase{"wordLeftToAHighlightedWord",
                                  "ab " + delim + "cd" + delim,
                                  -1,
                                  {kbCtrlLeft},
                                  "ab " + delim + "cd" + delim,
                                  4,
                                  3},
                    ShownMoveCase{"wordLeftTwiceLeavesTheHighlightedWord",
                                  "ab " + delim + "cd" + delim,
                                  -1,
                                  {kbCtrlLeft, kbCtrlLeft},
                                  "ab " + delim + "cd" + delim,
                                  0,
                                  0},
                    ShownMoveCase{"overwritingStepsPastTheClosingDelimiter",
                                  highlighted,
                                  4,
                                  {kbIns, keyX},
                                  "ab" + delim + "cx" + delim + "ef",
                                  6,
                                  4}),
    [](const testing::TestParamInfo<ShownMoveCase>& info) { return info.param.name; });

struct CursorFigureCase {
    const char* name;
    bool insert;
    // Counted in cells from the start of the text; 4 is the empty cell after its last block.
    int column;
};

std::ostream& operator<<(std::ostream& out, const CursorFigureCase& c) {
    return out << c.name;
}

class CursorFigureTest : public EditPaneTest,
                         public testing::WithParamInterface<CursorFigureCase> {};

// The cursor is drawn on the character cells of the text: the insert bar on the left edge of the
// cursor's cell, the overwrite block over exactly that cell. The text is full blocks (219), whose
// ink fills their cells, so that the cells are where the ink is.
TEST_P(CursorFigureTest, CursorSitsOnTheTextsCells) {
    const CursorFigureCase& c = GetParam();
    auto pane = makePane(10, 1, 20, std::string(4, char(219)));
    // Starts beyond both ends of the screen, so the first pixel found sets both limits.
    int firstInk = 640, lastInk = -1;
    for (int y = 22; y < 36; ++y)
        for (int x = 16; x <= pane->x2; ++x)
            if (pixel(x, y) == 0) {
                firstInk = std::min(firstInk, x);
                lastInk = std::max(lastInk, x);
            }
    // An ASSERT, because the cell positions below are worked out from this ink and would mean
    // nothing if it were incomplete.
    ASSERT_EQ(lastInk - firstInk + 1, 4 * 8) << "four cells of ink";
    // Measured from the drawn ink and not from the pane's coordinates, so the text and the cursor
    // are held to each other: moving one of them without the other fails.
    const int cellLeft = firstInk + 8 * c.column;

    // A new pane starts in insert mode, so one Ins is enough to get the overwrite block.
    if (!c.insert) {
        EXPECT_TRUE(pane->handleKey(kbIns));
    }
    pane->moveCursorTo(c.column);
    // Hidden first to get a picture without the cursor; whatever differs after showCursor is then
    // the cursor's own shape. Both scans go over the pixels in the same order, which k relies on.
    pane->hideCursor();
    std::vector<uint8_t> hidden;
    for (int y = 20; y <= pane->y2; ++y)
        for (int x = 16; x <= pane->x2; ++x)
            hidden.push_back(pixel(x, y));
    pane->showCursor();
    int left = 640, right = -1;
    size_t k = 0;
    for (int y = 20; y <= pane->y2; ++y)
        for (int x = 16; x <= pane->x2; ++x)
            if (pixel(x, y) != hidden[k++]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_EQ(left, cellLeft);
    // The bar is one pixel wide, so its left and right columns are the same; the block covers the
    // cell's eight, from cellLeft to cellLeft + 7.
    EXPECT_EQ(right, c.insert ? cellLeft : cellLeft + 7);
}

INSTANTIATE_TEST_SUITE_P(Figures, CursorFigureTest,
                         testing::Values(CursorFigureCase{"barAtTheStart", true, 0},
                                         CursorFigureCase{"barInside", true, 2},
                                         CursorFigureCase{"barAtTheEnd", true, 4},
                                         CursorFigureCase{"blockAtTheStart", false, 0},
                                         CursorFigureCase{"blockInside", false, 3},
                                         CursorFigureCase{"blockPastTheText", false, 4}),
                         [](const testing::TestParamInfo<CursorFigureCase>& info) {
                             return info.param.name;
                         });

TEST_F(EditPaneTest, DelimitedTextIsHighlightedAndTheDelimitersTakeNoRoom) {
    auto pane = makePane(10, 1, 20, "a" + delim + "b" + delim + "c");
    // The text starts 4 pixels inside the left edge. The b is the third byte of the buffer but
    // must be in the second cell, base + 8; were the delimiters drawn or given room, it would be
    // at base + 16.
    int base = 16 + 4;
    int top = 22;
    EXPECT_GT(countOf(0, base, top, base + 7, top + 13), 0) << "a";
    EXPECT_EQ(countOf(1, base, top, base + 7, top + 13), 0);
    EXPECT_GT(countOf(1, base + 8, top, base + 15, top + 13), 0) << "b highlighted, next to a";
    EXPECT_GT(countOf(0, base + 16, top, base + 23, top + 13), 0) << "c back in the text colour";
    EXPECT_EQ(countOf(0, base + 24, top, base + 79, top + 13), 0);
}

TEST_F(EditPaneTest, HiddenTextIsDrawnAsAsterisks) {
    auto hidden = makePane(10, 1, 20, "abc", 0);
    // Copied before the second pane is made, because that one is drawn over the same place.
    std::vector<uint8_t> first;
    for (int y = 22; y < 36; ++y)
        for (int x = 20; x < 100; ++x)
            first.push_back(pixel(x, y));
    auto stars = makePane(10, 1, 20, "***");
    size_t k = 0;
    int differing = 0;
    for (int y = 22; y < 36; ++y)
        for (int x = 20; x < 100; ++x)
            differing += first[k++] != pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Room for the pane's limit of 20 characters and the terminator.
    std::string text(21, '\0');
    EXPECT_EQ(hidden->getText(text.data()), 3);
    EXPECT_STREQ(text.c_str(), "abc") << "only the picture hides the text";
}

// A pane that shows each line as its display form: here the letters in upper case, and a code
// byte 01h as a highlighted letter, the way a derived pane rewrites its lines.
class ShoutingPane : public EditPane {
public:
    using EditPane::EditPane;
    // Rewrites the line in place. The caller's buffer must hold workBufferSize bytes, since that
    // many are copied back whatever the length of the line.
    void renderLine(char* line) override {
        char out[workBufferSize] = {};
        int n = 0;
        // A code byte turns into three characters. With n at most workBufferSize - 5 on entry,
        // three more still leave zero bytes at the end of out, so the result stays terminated.
        for (const char* p = line; *p && n < workBufferSize - 4; ++p) {
            if (*p == '\001') {
                out[n++] = mark;
                out[n++] = 'T';
                out[n++] = mark;
            } else {
                // The cast matters for bytes above 127: where char is signed they would be
                // negative, and toupper is undefined for those.
                out[n++] = char(std::toupper(static_cast<unsigned char>(*p)));
            }
        }
        std::memcpy(line, out, workBufferSize);
    }
};

TEST_F(EditPaneTest, EveryLinePassesThroughTheDisplayHook) {
    ShoutingPane pane(16, 20, 100, 50, 11, 15, 10, 0, 1, 12, 14, 2, 20, 236, 1);
    ASSERT_TRUE(pane.setText("ab\001"));
    pane.draw();
    std::vector<uint8_t> hooked;
    for (int y = 22; y < 36; ++y)
        for (int x = 20; x < 100; ++x)
            hooked.push_back(pixel(x, y));
    // The same picture made by an ordinary pane whose text already has the display form. It covers
    // the first pane, so the comparison uses the pixels saved above, on the rows of the first
    // line.
    auto plain = makePane(10, 2, 20, "AB" + delim + "T" + delim);
    size_t k = 0;
    int differing = 0;
    for (int y = 22; y < 36; ++y)
        for (int x = 20; x < 100; ++x)
            differing += hooked[k++] != pixel(x, y);
    EXPECT_EQ(differing, 0);
    // The T is the third shown character, so its cell starts at 20 + 2 * 8 = 36.
    EXPECT_GT(countOf(1, 36, 22, 43, 35), 0) << "the code letter highlighted";
    EXPECT_STREQ(pane.buffer, "ab\001") << "the text itself is not changed";
}

TEST_F(EditPaneTest, KeyRedrawsOnlyTheLinesItChanged) {
    auto pane = makePane(10, 3, 40, "one\rtwo\rthree");
    // A pixel in a colour the pane does not use works as a tracer: drawing a line again fills its
    // strip with the background, 11, and wipes it out.
    setPixel(90, 23, 13); // inside line 0's strip, right of its text
    setPixel(90, 50, 13); // inside line 2's
    pane->moveCursorTo(9);
    EXPECT_TRUE(pane->handleKey(keyX));
    EXPECT_EQ(pixel(90, 23), 13) << "line 0 was left alone";
    EXPECT_EQ(pixel(90, 50), 11) << "line 2 was drawn again";
}

TEST_F(EditPaneTest, EightPixelFontLinesAreTenPixelsApart) {
    EditPane pane(16, 20, 100, 60, 11, 15, 10, 0, 1, 0, 8, 3, 40, 236, 1);
    ASSERT_TRUE(pane.setText("I\rI"));
    pane.draw();
    // Line i's strip starts at y1 + 2 + 10 i; the text sits on its bottom row.
    EXPECT_GT(countOf(0, 20, 22, 28, 31), 0);
    EXPECT_GT(countOf(0, 20, 32, 28, 41), 0);
    EXPECT_EQ(countOf(0, 20, 42, 28, 51), 0);
    // The font is shared drawing state, so a pane that draws with the 8-pixel font has to leave
    // the height at 16 for whoever draws next.
    EXPECT_EQ(gfxGetFontHeight(), 16);
}

TEST_F(EditPaneTest, APaneHoldsOnlyTheLinesItsHeightShows) {
    // Room for three lines of pitch 10 inside the frame (22..52) although the pane is given five:
    // it holds the three it shows. What needs a fourth line is refused with the beep, as in a
    // full pane, and nothing is ever drawn below the pane.
    EditPane pane(16, 20, 100, 54, 11, 15, 10, 0, 1, 12, 8, 5, 40, 236, 1);
    gfxSetColor(13);
    // A band from row 55, the first below the pane, down to row 120: 66 rows of 640 pixels. The
    // count at the end would fall short if anything had been drawn into it.
    gfxFillRect(0, 639, 55, 120);
    ASSERT_TRUE(pane.setText("I\rI\rI"));
    pane.draw();
    pane.moveCursorTo(5);
    pane.showCursor();
    EXPECT_GT(countOf(0, 20, 42, 28, 51), 0) << "the third line is shown";
    EXPECT_FALSE(pane.handleKey(bareBreak)) << "no line left for a break";
    EXPECT_TRUE(pane.refusedLastKey());
    EXPECT_EQ(tones().size(), 1u);
    // The third line already has its "I", so nine more letters fill its ten columns.
    for (int i = 0; i < 9; ++i) // the third line takes ten characters
        EXPECT_TRUE(pane.handleKey(keyX));
    EXPECT_FALSE(pane.refusedLastKey());
    EXPECT_TRUE(pane.handleKey(keyX)) << "an eleventh would wrap onto a fourth line";
    // The return value cannot tell a refused letter from an accepted one, as both count as used;
    // refusedLastKey can. It reports on the latest key and was false again after the letters that
    // fitted.
    EXPECT_TRUE(pane.refusedLastKey());
    EXPECT_EQ(tones().size(), 2u);
    EXPECT_EQ(textOf(pane), "I\rI\rIxxxxxxxxx");
    EXPECT_EQ(pane.lastLine, 2);
    // setText accepts the four lines even though they do not fit; it is reflow that reports it.
    ASSERT_TRUE(pane.setText("I\rI\rI\rI"));
    EXPECT_FALSE(pane.reflow()) << "a text of four lines does not fit";
    EXPECT_EQ(countOf(13, 0, 55, 639, 120), 640 * 66) << "nothing below the pane was touched";
}

// A pane that shows the top of a longer text.
class TopOfTextPane : public EditPane {
public:
    using EditPane::EditPane;

protected:
    // Lifts the limit set by the pane's height, so the line count given to the constructor, six in
    // the test below, is what bounds the text.
    bool holdsUnshownLines() const override { return true; }
};

TEST_F(EditPaneTest, APaneHoldingUnshownLinesKeepsThemAndDrawsOnlyThoseItShows) {
    // The same three lines of room as above, the text free to run on to six.
    TopOfTextPane pane(16, 20, 100, 54, 11, 15, 10, 0, 1, 12, 8, 6, 40, 236, 1);
    gfxSetColor(13);
    gfxFillRect(0, 639, 55, 120);
    ASSERT_TRUE(pane.setText("I\rI\rI\rI"));
    pane.draw();
    EXPECT_EQ(pane.lastLine, 3);
    // Offset 7 is the end of the fourth line, which is below the part shown. Showing the cursor
    // and typing there must work without drawing anything outside the pane.
    pane.moveCursorTo(7);
    pane.showCursor();
    EXPECT_TRUE(pane.handleKey(bareBreak));
    EXPECT_TRUE(pane.handleKey(keyX));
    EXPECT_FALSE(pane.refusedLastKey());
    EXPECT_EQ(textOf(pane), "I\rI\rI\rI\rx");
    // lastLine counts from 0, so 4 is the fifth line. The next break opens the sixth and the one
    // after it is refused.
    EXPECT_EQ(pane.lastLine, 4);
    EXPECT_TRUE(tones().empty());
    EXPECT_TRUE(pane.handleKey(bareBreak)) << "the sixth line";
    EXPECT_FALSE(pane.handleKey(bareBreak)) << "no line is left of the six";
    EXPECT_GT(countOf(0, 20, 42, 28, 51), 0) << "the third line is shown";
    EXPECT_EQ(countOf(13, 0, 55, 639, 120), 640 * 66) << "nothing below the pane was touched";
}

TEST_F(EditPaneTest, ClickPlacesTheCursorOnlyStrictlyInside) {
    auto pane = makePane(10, 3, 40, "one\rtwo\rthree");
    // Column (x - x1) / 8, row (y - y1) / 14: (16 + 17, 20 + 30) is column 2 of line 2.
    EXPECT_TRUE(pane->clickAt(33, 50));
    EXPECT_EQ(pane->cursorLine, 2);
    EXPECT_EQ(pane->getCursorOffset(), 8 + 2);
    EXPECT_TRUE(pane->clickAt(99, 25)) << "past the line's end: its end";
    EXPECT_EQ(pane->getCursorOffset(), 3);
    EXPECT_FALSE(pane->clickAt(16, 30)) << "on the frame";
    EXPECT_EQ(pane->getCursorOffset(), 3);
}

TEST_F(EditPaneTest, BlinkTogglesTheCursorEveryNineTicksWithThePointerBackAsItWas) {
    auto pane = makePane(10, 1, 20, "ab");
    showPointer();
    int shown = pane->cursorShown;
    waitClockTicks(10);
    pane->blink();
    EXPECT_NE(pane->cursorShown, shown);
    // The count is 1 after showPointer, so blink has to show the pointer as often as it hides it
    // while it draws the cursor.
    EXPECT_EQ(pointerHideCount, 1);
    pane->blink();
    EXPECT_NE(pane->cursorShown, shown) << "not again before nine more ticks";
    // The insert bar in XOR of colour 12 at the cursor cell's left edge, over 11 on a row where
    // the "a" there has no ink in that column.
    int bar = pane->cursorShown ? (12 ^ 11) : 11;
    EXPECT_EQ(pixel(16 + 4, 20 + 14 - 6), bar);
}

TEST_F(EditPaneTest, AWaitingOwnerSleepsUntilTheTickTheCursorTogglesOn) {
    auto pane = makePane(10, 1, 20, "ab");
    Host& host = Host::get();
    // The cursor toggles on the first tick after nextBlink, hence the + 1. A toggle moves
    // nextBlink on, so the expected tick is worked out again after each one.
    uint32_t toggleTick = pane->nextBlink + 1;
    int toggles = 0;
    for (int i = 0; i < 40; ++i) {
        int shown = pane->cursorShown;
        pane->blink();
        bool toggled = pane->cursorShown != shown;
        // Checked on every pass, so a toggle that comes early fails as well as one that is missed.
        EXPECT_EQ(toggled, clockTicks() == toggleTick) << "at tick " << clockTicks();
        if (toggled) {
            ++toggles;
            toggleTick = pane->nextBlink + 1;
        }
        waitForInput(); // headless, one tick passes
        EXPECT_EQ(host.lastWakeTick(), toggleTick) << "the wake-up asked for is the next toggle";
    }
    // Guards against a loop that passes without having watched enough toggles.
    EXPECT_GE(toggles, 3);
}

} // namespace

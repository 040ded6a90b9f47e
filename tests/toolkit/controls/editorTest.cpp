/*
 * Sends keys, mouse events and idle broadcasts to an Editor in an open dialog and compares its
 * text, cursor and pixels with what is expected. The cursor is kept twice, as an offset into the
 * text and as a line and column, and the tests check that the two agree through lineStart. Most
 * tests call addEditor first, which lays out the text and opens the dialog, and then place the
 * cursor by offset. Redrawing is observed through pixels planted in the margin, which survive
 * until their line is painted.
 */
#include "controlsFixture.h"

#include "toolkit/common/editKeys.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/FramedEditor.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint16_t editorBackground = 7;
constexpr uint16_t textColor = 1;
constexpr uint16_t highlightColor = 4;
constexpr uint16_t cursorColor = 15;
constexpr uint16_t editorColors[Editor::colorCount] = {textColor, highlightColor, 0, cursorColor};

// A typed character as the keyboard reports it (no scan code of an editing key).
constexpr uint16_t typed(char ch) {
    // The cast to uint8_t keeps a negative char from filling the high byte with ones. 'X' is 0x58
    // and gives 0x3958.
    return uint16_t(0x3900 | uint8_t(ch));
}

class EditorTest : public ControlsTest {
protected:
    // An editor of `columns` characters per line inside the open dialog, holding text.
    Editor* addEditor(int columns, int lines, int maxLength, const char* text, int delimiter = 1) {
        // Ten columns make a width of 85 and three lines a height of 52. The check of columns()
        // below guards this sum, since every expected line break depends on it.
        int16_t width = int16_t(columns * 8 + 5);
        auto* editor =
            add<Editor>(Point{10, 10}, Point{width, int16_t(lines * 16 + 4)}, editorBackground,
                        editorColors, lines, maxLength, delimiter, 0, 9);
        EXPECT_TRUE(editor->valid(0));
        EXPECT_EQ(editor->columns(), columns);
        EXPECT_TRUE(editor->setText(text));
        // Opened last: the editor then has its text, gets the focus and has a place on the screen,
        // which the cursor and pixel tests rely on.
        openDialog();
        return editor;
    }
    static std::vector<uint8_t> shownPage() {
        const uint8_t* page = Host::get().video.page(0);
        return std::vector<uint8_t>(page, page + 640 * 480);
    }
    static std::string textOf(Editor* editor) {
        // One byte more than the longest text, for the closing zero.
        std::vector<char> out(size_t(editor->maxLength) + 1);
        editor->getText(out.data());
        return out.data();
    }
    static void placeAt(Editor* editor, int offset) {
        // Setting the offset alone would leave the line and column of the old place; syncCursor
        // works them out again from the offset.
        editor->cursorOffset = int16_t(offset);
        editor->syncCursor();
    }
    // The colours other than the background inside character cell (column, line).
    static std::set<int> cellColors(Editor* editor, int column, int line, int inset = 0) {
        // Text begins two pixels inside the left edge, so cell (3, 1) starts at x + 26, y + 16. An
        // empty set means that the cell is blank. A framed editor passes its frame width as inset.
        Point pos = editor->screenPosition();
        int x = pos.x + inset + 2 + 8 * column, y = pos.y + inset + 16 * line;
        std::set<int> found;
        for (int yy = y; yy < y + 16; ++yy)
            for (int xx = x; xx < x + 8; ++xx)
                if (pixel(xx, yy) != editorBackground) found.insert(pixel(xx, yy));
        return found;
    }
};

// One row of the key table: the text and cursor offset to start from, the keys to send, and the
// state expected after the last of them.
struct KeyCase {
    const char* name;
    int maxLength;
    const char* text;
    int offset;
    std::vector<uint16_t> keys;
    const char* result;
    int line, column; // of the cursor afterwards
    bool handled;     // the answer to the last key
};

class EditorKeys : public EditorTest, public testing::WithParamInterface<KeyCase> {};

// Ten characters a line, three lines.
TEST_P(EditorKeys, FollowTheKeyTable) {
    const KeyCase& c = GetParam();
    Editor* editor = addEditor(10, 3, c.maxLength, c.text);
    placeAt(editor, c.offset);
    bool handled = false;
    // Only the last answer is kept, so a leading kbIns prepares the mode without being checked
    // itself.
    for (uint16_t key : c.keys)
        handled = editor->handleKey(key);
    EXPECT_EQ(textOf(editor), c.result);
    EXPECT_EQ(editor->cursorLine, c.line);
    EXPECT_EQ(editor->cursorColumn, c.column);
    EXPECT_EQ(editor->cursorOffset, editor->lineStart[c.line] + c.column);
    EXPECT_EQ(handled, c.handled);
}

// Fills three lines of ten with 32 characters, so the line count runs out before the limit of 40.
// An X typed at 0 makes a word of eleven letters; an X over the blank at 10 makes one of 21, which
// takes three lines and pushes the last word to a fourth. Both are undone.
const char* const threeFullLines = "aaaaaaaaaa bbbbbbbbbb cccccccccc";

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorKeys,
    testing::Values(
        KeyCase{"InsertOpensGap", 40, "abc", 1, {typed('X')}, "aXbc", 0, 2, true},
        KeyCase{"OverwriteReplaces", 40, "abc", 1, {kbIns, typed('X')}, "aXc", 0, 2, true},
        KeyCase{"OverwriteAppendsAtEnd", 40, "abc", 3, {kbIns, typed('X')}, "abcX", 0, 4, true},
        KeyCase{
            "InsTwiceIsInsertAgain", 40, "abc", 1, {kbIns, kbIns, typed('X')}, "aXbc", 0, 2, true},
        KeyCase{"EnterTypesHardBreak", 40, "abcdef", 3, {kbEnter}, "abc\rdef", 1, 0, true},
        KeyCase{"InsertIntoFullTextIgnored", 5, "abcde", 2, {typed('X')}, "abcde", 0, 2, true},
        KeyCase{"OverwriteAtEndOfFullTextIgnored",
                5,
                "abcde",
                5,
                {kbIns, typed('X')},
                "abcde",
                0,
                5,
                true},
        KeyCase{"OverwriteInsideFullText", 5, "abcde", 1, {kbIns, typed('X')}, "aXcde", 0, 2, true},
        KeyCase{"InsertThatOverflowsLinesUndone",
                40,
                threeFullLines,
                0,
                {typed('X')},
                threeFullLines,
                0,
                0,
                true},
        KeyCase{"OverwriteThatOverflowsLinesUndone",
                40,
                threeFullLines,
                10,
                {kbIns, typed('X')},
                threeFullLines,
                0,
                10,
                true},
        KeyCase{"DelRemovesUnderCursor", 40, "abc", 1, {kbDel}, "ac", 0, 1, true},
        KeyCase{"DelAtEndDoesNothing", 40, "abc", 3, {kbDel}, "abc", 0, 3, true},
        KeyCase{"BackspaceRemovesBefore", 40, "abc", 2, {kbBackspace}, "ac", 0, 1, true},
        KeyCase{"BackspaceAtTextStartDoesNothing", 40, "abc", 0, {kbBackspace}, "abc", 0, 0, true},
        // The blank that ended line 0 goes; the joined word is cut at ten.
        KeyCase{"BackspaceAtWrappedLineJoinsWords",
                40,
                "aaaaaa bbbbbb",
                7,
                {kbBackspace},
                "aaaaaabbbbbb",
                0,
                6,
                true},
        // Lines "aaaaaa", "bbbbbbbb" and "cc".
        KeyCase{"CtrlYOnMiddleLineMovesRestUp",
                40,
                "aaaaaa bbbbbbbb cc",
                9,
                {kbCtrlY},
                "aaaaaa cc",
                0,
                9,
                true},
        KeyCase{"CtrlYOnLastLineErasesToEnd",
                40,
                "aaaaaa bbbbbbbb cc",
                17,
                {kbCtrlY},
                "aaaaaa bbbbbbbb ",
                1,
                9,
                true},
        KeyCase{"CtrlYOnOnlyLineEmptiesText", 40, "abc", 1, {kbCtrlY}, "", 0, 0, true},
        KeyCase{"CtrlRightToNextWord",
                40,
                "one two three",
                1,
                {kbCtrlRight},
                "one two three",
                0,
                4,
                true},
        KeyCase{"CtrlRightOntoNextLine",
                40,
                "one two three",
                5,
                {kbCtrlRight},
                "one two three",
                1,
                0,
                true},
        KeyCase{"CtrlLeftToPreviousWord",
                40,
                "one two three",
                8,
                {kbCtrlLeft},
                "one two three",
                0,
                4,
                true},
        // "aaaaaaaaaa" / "BBBBB": the word is cut at ten without a separator.
        KeyCase{"LeftAfterACutGoesToTheLastCharacterBefore",
                40,
                "aaaaaaaaaaBBBBB",
                10,
                {kbLeft},
                "aaaaaaaaaaBBBBB",
                0,
                9,
                true},
        KeyCase{"BackspaceAfterACutRemovesTheLastCharacterBefore",
                40,
                "aaaaaaaaaaBBBBB",
                10,
                {kbBackspace},
                "aaaaaaaaaBBBBB",
                0,
                9,
                true},
        KeyCase{"EndAfterACutGoesToTheEndOfItsLine",
                40,
                "aaaaaaaaaaBBBBB",
                10,
                {kbEnd},
                "aaaaaaaaaaBBBBB",
                1,
                5,
                true},
        KeyCase{
            "LeftAtLineStartGoesUp", 40, "one two three", 8, {kbLeft}, "one two three", 0, 7, true},
        KeyCase{"RightAtLineEndGoesDown",
                40,
                "one two three",
                7,
                {kbRight},
                "one two three",
                1,
                0,
                true},
        KeyCase{"HomeAndEnd", 40, "one two three", 10, {kbHome}, "one two three", 1, 0, true},
        KeyCase{"EndOfLine", 40, "one two three", 1, {kbEnd}, "one two three", 0, 7, true},
        KeyCase{"UpOnFirstLineNotHandled",
                40,
                "one two three",
                2,
                {kbUp},
                "one two three",
                0,
                2,
                false},
        KeyCase{"DownOnLastLineNotHandled",
                40,
                "one two three",
                9,
                {kbDown},
                "one two three",
                1,
                1,
                false},
        KeyCase{"DownCutsColumn", 40, "one two three", 6, {kbDown}, "one two three", 1, 5, true},
        // Lines "aaaa bbbb" and "cccc dd".
        KeyCase{"PgDnCutsColumn",
                40,
                "aaaa bbbb cccc dd",
                8,
                {kbPgDn},
                "aaaa bbbb cccc dd",
                1,
                7,
                true},
        KeyCase{"PgUp", 40, "aaaa bbbb cccc dd", 12, {kbPgUp}, "aaaa bbbb cccc dd", 0, 2, true},
        KeyCase{"EscNotHandled", 40, "abc", 1, {kbEsc}, "abc", 0, 1, false},
        KeyCase{"TabNotHandled", 40, "abc", 1, {kbTab}, "abc", 0, 1, false},
        KeyCase{"KeyWithoutCharacterNotHandled", 40, "abc", 1, {kbAltX}, "abc", 0, 1, false}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, TypingMarksTheTextChangedOnlyWhenACharacterStays) {
    Editor* editor = addEditor(10, 1, 4, "abc");
    placeAt(editor, 3);
    // From offset 3 the cursor goes to 2 and Del takes the 'c', leaving "ab". That makes room for
    // exactly two characters under the limit of 4.
    editor->handleKey(kbLeft);
    editor->handleKey(kbDel);
    EXPECT_FALSE(editor->state & sfTextChanged) << "moves and deletions are not typing";
    editor->handleKey(typed('x'));
    editor->handleKey(typed('y'));
    EXPECT_EQ(textOf(editor), "abxy");
    // Cleared by hand, so that the check after the refused 'z' cannot see the mark left by 'x' and
    // 'y'.
    editor->state &= uint16_t(~sfTextChanged);
    editor->handleKey(typed('z')); // the text is full
    EXPECT_FALSE(editor->state & sfTextChanged);
}

TEST_F(EditorTest, SetTextThatDoesNotFitIsRefusedAndNotDrawn) {
    Editor* editor = addEditor(10, 2, 60, "short");
    // Two hard breaks need three lines and the editor has two.
    EXPECT_FALSE(editor->setText("one\rtwo\rthree"));
    Point pos = editor->screenPosition();
    // This pixel lies in the margin, left of the first character cell, so only painting the line's
    // background can change it.
    setPixel(pos.x + 1, pos.y + 3, 13);
    editor->drawView();
    EXPECT_EQ(pixel(pos.x + 1, pos.y + 3), 13) << "nothing is drawn while the text does not fit";
    EXPECT_TRUE(editor->setText("fits"));
    editor->drawView();
    EXPECT_EQ(pixel(pos.x + 1, pos.y + 3), editorBackground);
}

TEST_F(EditorTest, SetTextLaysOutFromTheTopAndKeepsTheCursorInside) {
    Editor* editor = addEditor(10, 3, 60, "aaaa bbbb cccc dddd eeee");
    placeAt(editor, 22);
    ASSERT_EQ(editor->cursorLine, 2);
    // Laid out from the old line 1 the new text would break in the wrong places.
    ASSERT_TRUE(editor->setText("x yyyyyyyyy zz"));
    EXPECT_EQ(editor->cursorOffset, 14);
    EXPECT_EQ(editor->cursorLine, 2);
    EXPECT_EQ(editor->cursorColumn, 2);
    // getLines fills one buffer per line. Sixteen bytes hold ten characters and the closing zero,
    // and the blank at a wrap is not part of the line.
    std::vector<char*> out;
    char buffers[3][16] = {};
    for (auto& b : buffers)
        out.push_back(b);
    EXPECT_EQ(editor->getLines(out.data()), 3);
    EXPECT_STREQ(buffers[0], "x");
    EXPECT_STREQ(buffers[1], "yyyyyyyyy");
    EXPECT_STREQ(buffers[2], "zz");
    EXPECT_TRUE(editor->setText("ab"));
    EXPECT_EQ(editor->cursorOffset, 2);
    EXPECT_EQ(editor->cursorLine, 0);
}

struct ClickCase {
    const char* name;
    int x, y; // local pixels
    int line, column;
};

class EditorClicks : public EditorTest, public testing::WithParamInterface<ClickCase> {};

// Lines "one two" and "three".
TEST_P(EditorClicks, PlaceTheCursor) {
    const ClickCase& c = GetParam();
    Editor* editor = addEditor(10, 3, 40, "one two three");
    Point pos = editor->screenPosition();
    Event press;
    press.what = evMouse;
    press.mouseEvents = meLeftPressed;
    press.buttons = mbLeftButton;
    press.where = Point{int16_t(pos.x + c.x), int16_t(pos.y + c.y)};
    // Sent through the dialog, which has to pass the press on to the editor under it. evNothing
    // afterwards means that the event was used up.
    dialog->handleEvent(press);
    EXPECT_EQ(press.what, evNothing);
    EXPECT_EQ(editor->cursorLine, c.line);
    EXPECT_EQ(editor->cursorColumn, c.column);
    EXPECT_EQ(editor->cursorOffset, editor->lineStart[c.line] + c.column);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorClicks,
                         testing::Values(ClickCase{"OnACharacter", 8 * 3 + 1, 16 + 5, 1, 3},
                                         ClickCase{"PastTheLineEnd", 8 * 9 + 2, 16 + 2, 1, 5},
                                         ClickCase{"BelowTheLastLine", 8 * 2, 16 * 2 + 8, 1, 2},
                                         ClickCase{"TopLeft", 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EditorTest, PressOutsideIsLeftAndOtherMouseEventsAreTaken) {
    Editor* editor = addEditor(10, 3, 40, "one two three");
    placeAt(editor, 2);
    Point pos = editor->screenPosition();
    Event e;
    e.what = evMouse;
    e.mouseEvents = meLeftPressed;
    // Five pixels beyond the right edge. The release below keeps this position, so it is taken
    // even though it lies outside.
    e.where = Point{int16_t(pos.x + editor->size.x + 5), pos.y};
    editor->handleEvent(e);
    EXPECT_EQ(e.what, evMouse);
    EXPECT_EQ(editor->cursorOffset, 2);
    e.mouseEvents = meLeftReleased;
    editor->handleEvent(e);
    EXPECT_EQ(e.what, evNothing);
}

// Markers in the left margin of each line's strip show which lines a key redrew.
class EditorRedraw : public EditorTest {
protected:
    // Marks the middle row of each 16-pixel strip with colour 13, which the editor does not draw
    // with. Strips below the text are marked too, to catch lines painted without need.
    void mark(Editor* editor, int lines) {
        Point pos = editor->screenPosition();
        for (int i = 0; i < lines; ++i)
            setPixel(pos.x + 1, pos.y + 16 * i + 8, 13);
    }
    std::vector<bool> redrawn(Editor* editor, int lines) {
        Point pos = editor->screenPosition();
        std::vector<bool> out;
        // A marker that is gone means that the strip was painted.
        for (int i = 0; i < lines; ++i)
            out.push_back(pixel(pos.x + 1, pos.y + 16 * i + 8) != 13);
        return out;
    }
};

TEST_F(EditorRedraw, OnlyDirtyLinesAreDrawnAgain) {
    // Lines "one two" and "six four".
    Editor* editor = addEditor(10, 4, 60, "one two six four");
    ASSERT_EQ(editor->lastLine, 1);
    placeAt(editor, 10);
    mark(editor, 4);
    editor->handleKey(kbRight);
    EXPECT_EQ(redrawn(editor, 4), (std::vector<bool>{false, false, false, false}));
    editor->handleKey(typed('e')); // "sixe four": only its own line changes
    EXPECT_EQ(redrawn(editor, 4), (std::vector<bool>{false, true, false, false}));
    mark(editor, 4);
    // Home goes to offset 8. The first X gives "Xsixe four", exactly ten wide; the second makes
    // eleven and forces the wrap.
    editor->handleKey(kbHome);
    editor->handleKey(typed('X'));
    editor->handleKey(typed('X')); // "XXsixe four" is too long: "four" moves to line 2
    EXPECT_EQ(textOf(editor), "one two XXsixe four");
    EXPECT_EQ(redrawn(editor, 4), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(cellColors(editor, 0, 2), std::set<int>{textColor});
}

TEST_F(EditorRedraw, CtrlYRedrawsLinesThatKeepTheirShape) {
    Editor* editor = addEditor(4, 3, 40, "aaaa bbbb cccc");
    placeAt(editor, 1);
    mark(editor, 3);
    editor->handleKey(kbCtrlY);
    ASSERT_EQ(textOf(editor), "bbbb cccc");
    // Lines 0 and 1 keep their start and length but show other text now.
    EXPECT_EQ(redrawn(editor, 3), (std::vector<bool>{true, true, true}));
    // The third line no longer exists, and its old text has to be wiped from the screen.
    EXPECT_EQ(cellColors(editor, 0, 2), std::set<int>{});
}

TEST_F(EditorTest, DelimiterSwitchesColourAndTakesNoRoom) {
    // The seven bytes fill five cells: 'c' is at index 3 of the text but shown in cell 2. The
    // literal is split because 'c' and 'e' are hex digits and would be read as part of "\x01".
    Editor* editor = addEditor(10, 3, 40,
                               "ab\x01"
                               "cd\x01"
                               "e");
    EXPECT_EQ(cellColors(editor, 0, 0), std::set<int>{textColor});
    EXPECT_EQ(cellColors(editor, 1, 0), std::set<int>{textColor});
    EXPECT_EQ(cellColors(editor, 2, 0), std::set<int>{highlightColor});
    EXPECT_EQ(cellColors(editor, 3, 0), std::set<int>{highlightColor});
    EXPECT_EQ(cellColors(editor, 4, 0), std::set<int>{textColor});
    EXPECT_EQ(cellColors(editor, 5, 0), std::set<int>{});
}

TEST_F(EditorTest, HighlightCarriesOverAWrap) {
    // Lines "\1aaaa", "bbbb\1" and "cc".
    Editor* editor = addEditor(6, 3, 40,
                               "\x01"
                               "aaaa bbbb\x01 cc");
    ASSERT_EQ(editor->lastLine, 2);
    EXPECT_EQ(cellColors(editor, 0, 0), std::set<int>{highlightColor});
    EXPECT_EQ(cellColors(editor, 0, 1), std::set<int>{highlightColor});
    EXPECT_EQ(cellColors(editor, 3, 1), std::set<int>{highlightColor});
    EXPECT_EQ(cellColors(editor, 0, 2), std::set<int>{textColor});
}

struct CursorCase {
    const char* name;
    bool overwrite;
    const char* text;
    int offset;
    // Whether the thin bar is expected, and not the block as wide as a character.
    bool bar;
};

class EditorCursor : public EditorTest, public testing::WithParamInterface<CursorCase> {};

TEST_P(EditorCursor, FigureIsDrawnAndErasedByExclusiveOr) {
    const CursorCase& c = GetParam();
    Editor* editor = addEditor(10, 2, 40, c.text);
    ASSERT_TRUE(editor->state & sfFocused);
    // Set directly and not with kbIns, so no key handling touches the cursor before the page is
    // copied.
    editor->insertMode = int16_t(!c.overwrite);
    placeAt(editor, c.offset);
    Point pos = editor->screenPosition();
    int x = pos.x + 2 + 8 * editor->cursorColumn;
    int top = pos.y + 16 * editor->cursorLine, bottom = top + 16;
    // Copied after the cursor is placed and before it is shown, so the last check finds any pixel
    // that hiding fails to restore.
    std::vector<uint8_t> before = shownPage();
    // 7 ^ 15 is 8. Applying the same colour again gives 8 ^ 15 = 7, the background, so drawing the
    // figure twice erases it.
    const uint8_t lit = editorBackground ^ cursorColor;

    editor->showCursor();
    EXPECT_EQ(editor->cursorShown, 1);
    if (c.bar) {
        // From three rows above the cell's bottom, up by the height less 5.
        EXPECT_EQ(pixel(x, bottom - 3), lit);
        // 16 - 5 is 11, so the bar covers twelve rows, from bottom - 14 to bottom - 3. The next
        // three checks look just above, below and to the right of it.
        EXPECT_EQ(pixel(x, bottom - 3 - 11), lit);
        EXPECT_EQ(pixel(x, bottom - 3 - 12), editorBackground);
        EXPECT_EQ(pixel(x, bottom - 2), editorBackground);
        EXPECT_EQ(pixel(x + 1, bottom - 3), editorBackground);
    } else {
        // Opposite corners of the block, eight pixels wide: in column 2 it runs from 18 to 25, and
        // over the same twelve rows as the bar.
        EXPECT_EQ(pixel(x, top + 2), lit);
        EXPECT_EQ(pixel(pos.x + 8 * (editor->cursorColumn + 1) + 1, bottom - 3), lit);
        EXPECT_EQ(pixel(x, top + 1), editorBackground);
        EXPECT_EQ(pixel(x, bottom - 2), editorBackground);
        EXPECT_EQ(pixel(pos.x + 8 * (editor->cursorColumn + 1) + 2, top + 5), editorBackground);
    }
    editor->hideCursor();
    EXPECT_EQ(editor->cursorShown, 0);
    EXPECT_EQ(shownPage(), before);
}

// In the last case the cursor stands behind the tenth character, in column 10. A block there would
// reach x = 89 in an editor 85 wide, so the bar is drawn although overwrite mode is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorCursor,
    testing::Values(CursorCase{"InsertIsBar", false, "ab", 2, true},
                    CursorCase{"OverwriteIsBlock", true, "ab", 2, false},
                    CursorCase{"OverwritePastLastColumnIsBar", true, "abcdefghij", 10, true}),
    [](const testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, CursorBlinksOnIdleWhileFocused) {
    Editor* editor = addEditor(10, 2, 40, "ab");
    Event idle;
    idle.what = evBroadcast;
    idle.command = cmIdle;
    editor->handleEvent(idle);
    EXPECT_EQ(editor->cursorShown, 0) << "the period has not passed yet";
    // Ten ticks are enough for one blink period. The idle broadcast makes the editor look at the
    // clock, so waiting alone changes nothing.
    Host::get().waitTicks(10);
    editor->handleEvent(idle);
    EXPECT_EQ(editor->cursorShown, 1);
    editor->handleEvent(idle);
    EXPECT_EQ(editor->cursorShown, 1) << "a new period started";
    Host::get().waitTicks(10);
    editor->handleEvent(idle);
    EXPECT_EQ(editor->cursorShown, 0);

    // Brings the cursor back into view first, so that losing the focus has something to hide.
    Host::get().waitTicks(10);
    editor->handleEvent(idle);
    ASSERT_EQ(editor->cursorShown, 1);
    editor->setState(sfFocused, false, true); // losing the focus hides it
    EXPECT_EQ(editor->cursorShown, 0);
    Host::get().waitTicks(10);
    editor->handleEvent(idle);
    EXPECT_EQ(editor->cursorShown, 0) << "an unfocused editor does not blink";
}

TEST_F(EditorTest, KeyKeepsTheCursorShownWhereItWas) {
    Editor* editor = addEditor(10, 2, 40, "abc");
    placeAt(editor, 1);
    editor->showCursor();
    editor->handleKey(kbRight);
    EXPECT_EQ(editor->cursorShown, 1);
    editor->handleKey(kbEsc); // not handled: hidden until the next blink
    EXPECT_EQ(editor->cursorShown, 0);
}

TEST_F(EditorTest, FramedEditorWrapsAtFullWidthAndDrawsInsideItsFrame) {
    // The four colours of a plain editor come first, then the light and the dark colour of the
    // frame.
    static const uint16_t colors[FramedEditor::frameColorCount] = {
        textColor, highlightColor, 0, cursorColor, 15, 8};
    // Width 300: 36 characters a line; a 40-character word is cut after 36.
    auto* editor = add<FramedEditor>(Point{10, 10}, Point{300, 40}, editorBackground, colors, 2,
                                     300, 2, 1, 0, 9);
    ASSERT_TRUE(editor->setText(std::string(40, 'w').c_str()));
    EXPECT_EQ(editor->columns(), 36);
    EXPECT_EQ(editor->lineLength[0], 36);
    EXPECT_EQ(editor->lineLength[1], 4);
    openDialog();
    Point pos = editor->screenPosition();
    // Sunken: the top and left edges dark, the bottom and right ones light.
    EXPECT_EQ(pixel(pos.x, pos.y + 10), 8);
    EXPECT_EQ(pixel(pos.x + 1, pos.y + 10), 8);
    // The right and bottom edges lie at size.x and size.y themselves, not one pixel before.
    EXPECT_EQ(pixel(pos.x + editor->size.x, pos.y + 10), 15);
    EXPECT_EQ(pixel(pos.x + 10, pos.y + editor->size.y), 15);
    // The text starts inside the frame: cell 0 of line 1 holds a 'w', drawn 2 pixels further in.
    EXPECT_EQ(cellColors(editor, 0, 1, 2), std::set<int>{textColor});
    EXPECT_EQ(cellColors(editor, 4, 1, 2), std::set<int>{});

    // A redrawn line keeps off the frame.
    placeAt(editor, 40);
    editor->handleKey(kbBackspace);
    EXPECT_EQ(pixel(pos.x + 1, pos.y + 20), 8);
    EXPECT_EQ(pixel(pos.x + editor->size.x - 1, pos.y + 20), 15);
    EXPECT_EQ(cellColors(editor, 3, 1, 2), std::set<int>{});
}

} // namespace

#pragma once
// The editing keys of a word-wrapped text field: cursor moves by character, line and page, word
// moves, and the text changes behind Del, typing and Ctrl-Y. They work on the text and on the
// line tables that reflowText (wordWrap.h) keeps for it; drawing, the cursor's look and the undo
// of a change that no longer fits stay with the field that calls them.
//
// A cursor has three coordinates: an offset into the text, and the line and column at which it
// is shown. Line moves set all three; word moves set the offset, and cursorFromOffset derives
// the line and column from it.

#include "host/keyboard/biosKeys.h" // the codes of the editing keys

#include <cstdint>

struct TextCursor {
    int16_t column = 0;
    int16_t line = 0;
    int16_t offset = 0;
};

// The line tables as the moves read them: lines 0 ... lastLine are in use.
struct LineTable {
    const int16_t* lineStart;
    const int16_t* lineLength;
    int16_t lastLine;
};

// The line and column of an offset: the last line in use whose start is not beyond it, and the
// distance from that start, less one for each skipByte in between (a byte that takes no column
// on the screen; noBreakByte for none). An offset at the end of a line that was cut without a
// separator therefore shows as column 0 of the next line.
TextCursor cursorFromOffset(const char* text, const LineTable& lines, int offset,
                            int skipByte = -1);

enum class CursorMove : uint8_t {
    notAMove, // the key is not one of the moves below
    moved,    // the cursor was placed (possibly where it already stood)
    blocked,  // Up on the first line or Down on the last: nothing moved
};

// Left, Right, Home, End, Up, Down, PgUp, PgDn (line and column moves; the offset follows the
// new line and column) and Ctrl-Left, Ctrl-Right (word moves; only the offset is set). Left at
// the start of a line goes to the end of the previous one, or to its last character when that
// line was cut without a separator (its end is the same offset as the cursor's).
CursorMove moveCursor(uint16_t keyCode, const char* text, const LineTable& lines,
                      TextCursor& cursor);

// Word moves. Only spaces separate words; the end of the text counts as one.
// The start of the word before offset, or of the word offset stands in.
int previousWordStart(const char* text, int offset);
// The start of the next word: past the rest of this word and the spaces after it, never past
// the end of the text.
int nextWordStart(const char* text, int offset);

// Text changes. text holds a NUL-terminated string; offsets lie within it.
// Opens a one-character gap at offset and stores ch there (the caller checks the length).
void insertCharAt(char* text, int offset, char ch);
// Removes the character at offset (nothing at the end of the text).
void removeCharAt(char* text, int offset);
// Ctrl-Y: removes the cursor's line. On the last line the text from the line's start to the
// end goes and the cursor moves to that start; on any other line the text of the following
// lines moves up to the line's start. The cursor's offset is kept within the shorter text.
void removeCursorLine(char* text, const LineTable& lines, TextCursor& cursor);

// Moves offset forward (step +1) or backward (step -1) past any run of skipByte, staying
// within 0 ... the end of the text.
int skipPast(const char* text, int offset, int step, char skipByte);

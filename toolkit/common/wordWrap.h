#pragma once
// Word wrap of a bounded text into a fixed number of display lines. The layout is kept in three
// tables of maxLines entries each: where each line starts (an offset into the text), how many
// characters it shows (without the separator that ends it) and whether it must be redrawn.
// A CR (0Dh) is a hard line break; otherwise a line breaks at the last space that lets it fit,
// or, for a word longer than the line, after exactly `columns` characters. Exactly one
// separator is dropped at a break; further spaces begin the next line.
//
// The editors of both programs keep these tables next to their text and call reflowText after
// every change, so the layout always matches the text.

#include <cstdint>

constexpr char hardLineBreak = '\r';
// breakByte of reflowText when only spaces and CRs end lines.
constexpr int noBreakByte = -1;

// The caller's tables; each points at maxLines entries.
struct WrapTables {
    int16_t* lineStart;
    int16_t* lineLength;
    int16_t* lineDirty; // set (never cleared) for every line whose start or length changed
    int16_t maxLines;
};

// Recomputes the layout of text (NUL-terminated) for lines of `columns` characters. Lines
// above cursorLine - 1 are kept as they are: an edit at the cursor cannot change them, and
// starting one line above lets words move back up after a deletion.
//
// breakByte, when not noBreakByte, is a byte that may also end a line looking backwards from
// the break point (the line ends just before it and the byte begins the next line; it is not
// dropped).
//
// On success *lastLine is the index of the last line in use and every later line is empty. On
// failure (the text needs more than maxLines lines, or its last line is longer than columns)
// the tables are left partly updated: a caller that changed the text puts the change back and
// reflows again, which restores a consistent layout.
bool reflowText(const char* text, const WrapTables& tables, int cursorLine, int columns,
                int breakByte, int16_t* lastLine);

// Whether the character at offset is shown in the highlight colour: text between an odd and an
// even occurrence of the delimiter byte, counted from the start of the text. The delimiter
// bytes themselves are never shown.
bool highlightedAt(const char* text, int offset, char delimiter);

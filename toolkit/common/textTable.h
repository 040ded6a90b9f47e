#pragma once
// Text tables: a long text (a help or about text, a results page) kept as a null-terminated
// table of line pointers. A line whose first byte is centredLineMark is shown and printed
// centred, without that byte; the static texts, the text scrollers and panes and the printers of
// both programs read the same mark.
//
// drawTextTableLine draws one line of a table in a scrolled area: a centred line without its
// mark, any other line from its character firstColumn on. At most `columns` characters are
// drawn, in the current colour, with their bottom row on baseline.

// The first byte of a line that is shown and printed centred.
constexpr char centredLineMark = '\003';

inline bool isCentredLine(const char* line) {
    return line && line[0] == centredLineMark;
}

// left: where an uncentred line starts; centreX: the middle of a centred one. Leaves the text
// justification at its start-and-bottom default.
void drawTextTableLine(const char* line, int left, int centreX, int baseline, int firstColumn,
                       int columns);

#pragma once
// One line of a text table (a null-terminated table of line pointers, as help and about texts
// are kept) drawn in a scrolled area: a line whose first byte is 03h is centred without that
// byte; any other line shows from its character firstColumn on. At most `columns` characters
// are drawn, in the current colour, with their bottom row on baseline.

constexpr char centredLineMark = '\003';

// left: where an uncentred line starts; centreX: the middle of a centred one. Leaves the text
// justification at its start-and-bottom default.
void drawTextTableLine(const char* line, int left, int centreX, int baseline, int firstColumn,
                       int columns);

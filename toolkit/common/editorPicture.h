#pragma once
// What both programs' text fields draw of a line and of the cursor, on the kit's active page
// with its current clip: the text with its highlighted phrases, and the exclusive-or cursor
// figure. Composing the strip, hiding the pointer and the font stay with the field.

// Draws count characters of line from the kit's position: the characters between delimiter
// bytes in highlightColour, the others in textColour, starting highlighted when the line begins
// inside a phrase. The delimiters themselves are not drawn and take no room.
void drawHighlightRuns(const char* line, int count, char delimiter, bool highlighted,
                       int textColour, int highlightColour);

// The cursor of a character cell whose left edge is cellLeft and whose bottom row is cellBottom,
// in the current colour and write mode: a bar charHeight - 5 pixels high up from the bottom
// row, or a block 8 pixels wide from blockTop down to the bottom row.
void drawEditCursor(int cellLeft, int blockTop, int cellBottom, int charHeight, bool bar);

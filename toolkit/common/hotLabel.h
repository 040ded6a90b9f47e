#pragma once
// Labels with a hot letter: the one character between two tildes ("E~x~it") is drawn in the
// hot colour and picks the control; the tildes are never drawn. Both programs' buttons read and
// draw their labels through these routines.

// The mark around a label's hot letter.
constexpr char hotMark = '~';

// A heap copy of text, or null when text is null or memory ran out.
char* copyText(const char* text);

// The upper-cased character after the first '~', or 0 when the label has none.
char hotLetterOf(const char* label);

// The number of characters of text that are not the marker: with hotMark the printed length of a
// label with hot-letter marks. Null text: 0.
int labelWidth(const char* text, char marker);

// Draws the label at the kit's current position: the part before the first '~' and the part
// after the closing one in textColour, the character after the first '~' in hotColour. A label
// without '~' is drawn whole in textColour.
void drawHotLabel(const char* label, int textColour, int hotColour);

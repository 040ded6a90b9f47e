#pragma once
// Printing a text of the help or about box on the first parallel printer: the title centred on
// a 79-column page, then the lines behind a margin that centres the longest one, 57 lines on the
// first page and 59 on each later one, each page ended by a form feed. A box with a progress bar
// shows meanwhile; ESC stops after the line being sent, and a line that cannot be sent (the user
// cancelled the printer's critical error) stops at once. The pages are those of a PrinterPager;
// printMargin gives the margin.

#include "toolkit/common/PrinterPager.h"

// The width printDocument counts for a line: its length, without the centring mark.
int printedWidth(const char* line);

void printDocument(const char* const* text, const char* title);

// printText with the BIOS printer time-out set to 3 while it sends.
bool printTextTimed(const char* s);

#pragma once
// Plain-text output to the first parallel printer (the host's printer port), shared by both
// programs. Each routine stops at the first byte that could not be written and reports false; a
// printer that is off or fails meets the critical-error handler first, whose Retry sends the
// byte again. The PC's line-drawing and arrow characters have plain ASCII stand-ins for printers
// without that character set.

#include <string>

// Clears the printer's error indicator, then writes the characters one by one while it stays
// clear; true when the whole text was written.
bool printText(const char* text);

// The text right-aligned in a field of (width + its length) / 2 columns, so that it is centred in
// width columns; a text as wide or wider comes back as it is.
std::string centredField(const char* text, int width);

// Writes centredField (text, width).
bool printCentered(const char* text, int width);

// Writes the text as lines of at most width characters, each preceded by indent spaces (fewer
// than 80) and followed by "\r\n"; a piece that would be longer is cut at its last space (not
// printed), or at width when it has none, and the spaces starting the next piece are skipped. The
// last piece has no "\r\n". False at the first failed write.
bool printWrapped(const char* text, int width, int indent);

// The character the printer gets for c.
char translateForPrinter(char c);

#pragma once
// The graphics kit: the drawing operations both programs use, in VGA mode 18 (640x480, 16
// colours) over the host's video memory. x runs right, y down. A rectangle is given as
// (minX, maxX, minY, maxY), inclusive. Images and page copies are anchored at their lower-left
// corner. The kit keeps a current colour, clip rectangle, position, write mode, text
// justification, font height, and active (drawing), hidden and visual pages.

#include <cstdint>

// Modes
int gfxGetMode(); // 3 (text) until a graphics mode is set
// 18 graphics (both pages cleared, standard colours), 3 text, -1 takes over the current mode.
// Every call starts the kit's state afresh: colour 15, the whole page as clip, position (0, 0),
// replace mode, text starting at the position with its bottom row on it, height 16, page 0.
void gfxSetMode(int mode);
int gfxTestMode(int mode, int pages); // nonzero when mode 18 with that many pages is usable
int gfxMaxX();                        // 639
int gfxMaxY();                        // 479
// The middle column and row of the 640 x 480 screen, rounded down: where boxes are centred.
constexpr int gfxCentreX = 319, gfxCentreY = 239;

// Colours and state
void gfxSetPalette(int first, int count, const uint8_t* table); // r, g, b (6-bit) per colour
void gfxSetColor(int index);
int gfxGetColor();
void gfxSetClip(int minX, int maxX, int minY, int maxY);
void gfxSetWriteMode(int mode); // 0 replace, 3 exclusive-or

// Position and lines (clipped; a line moves the position to its end)
void gfxMoveTo(int x, int y);
void gfxMoveRel(int dx, int dy);
int gfxGetX();
int gfxGetY();
void gfxLineTo(int x, int y);
void gfxLineRel(int dx, int dy);
void gfxPoint(int x, int y);
// A line drawn with a 16-bit on/off pattern, bit 15 first, repeating along the line.
void gfxDashRel(int dx, int dy, uint16_t pattern);

// Filled and hollow shapes
void gfxFillRect(int minX, int maxX, int minY, int maxY);        // not cut to the clip
void gfxFillRectClipped(int minX, int maxX, int minY, int maxY); // cut to the clip
void gfxBox(int minX, int maxX, int minY, int maxY);             // hollow frame
void gfxSetBoxWidth(int rows, int cols); // thickness of the top/bottom and left/right edges
void gfxFillPolygon(const int16_t* points, int count); // count (x, y) pairs
void gfxCircle(int radius);                            // outline around the position
// Run-length picture: count (colour, length) byte pairs filling rows of the given width from the
// bottom row upwards, its lower-left corner at the position.
void gfxDisplayRuns(const uint8_t* runs, int count, int width);
// Sets the pixels whose bit is 1 in a 4-row pattern (byte y & 3, bit 7 for x & 7 == 0).
void gfxFillPattern(int minX, int maxX, int minY, int maxY, const uint8_t* pattern);
void gfxFillPage(); // the whole active page in the current colour

// Text in the ROM font (code page 437)
// h: -1 text starts at the position, 0 centred on it, 1 ends at it.
// v: -1 bottom row on the position, 0 centred on it, 1 top row on it.
void gfxSetTextJustify(int h, int v);
// Draws count characters; the position moves to just past the text's right end.
void gfxText(const char* text, int count);
void gfxSetFontHeight(int height); // 8, 14 or 16 scan lines
int gfxGetFontHeight();
int gfxRowsToPixels(int rows); // rows x font height
int gfxColsToPixels(int cols); // cols x 8
int gfxPixelsToRows(int pixels);
int gfxPixelsToCols(int pixels);

// Pages. Copies, saves and images move bytes unchanged: neither the colour, the write mode
// nor the clip applies to them, only the page bounds.
void gfxSetPage(int page); // drawing target: 0 shown, 1 off-screen
int gfxGetPage();
void gfxSetHiddenPage(int page);
void gfxSetVisualPage(int page);
void gfxSaveRect(int minX, int maxX, int minY, int maxY);    // active page -> hidden page
void gfxRestoreRect(int minX, int maxX, int minY, int maxY); // hidden page -> active page
// Copies whole 8-pixel columns, as video memory copies do: source columns minX & ~7 to maxX | 7
// land from column destX & ~7 on, and source row maxY lands on row destBottomY. Callers keep
// destX equal to minX modulo 8 for an exact copy.
void gfxCopyRect(int minX, int maxX, int minY, int maxY, int destX, int destBottomY, int srcPage,
                 int dstPage);

// Images: one byte a pixel; gfxImageBytes(w, 1) is the bytes of one row.
long gfxImageBytes(int width, int height);
// Reads or writes rows x (bytesPerRow pixels), the lower-left corner at the position.
void gfxGetImage(uint8_t* buffer, int bytesPerRow, int rows);
void gfxPutImage(const uint8_t* buffer, int bytesPerRow, int rows);

// Mouse
int gfxMouseInit();                             // the button count, -1 when no mouse driver
void gfxMouseVisible(int visible);              // 1 shows the pointer, 0 hides it
int gfxMousePos(int* x, int* y);                // returns the buttons down
int gfxMouseButton(int button, int* x, int* y); // presses since last asked, where the last was

// Sound and time
void gfxSound(int hz, int ticks); // a tone for that many clock ticks, then silence
void gfxWaitTicks(int ticks);

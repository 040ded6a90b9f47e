#pragma once
// Small routines the views' drawing code shares.

#include "toolkit/common/hotLabel.h" // labelWidth
#include "toolkit/core/View.h"

// Sets the ROM font height (8, 14 or 16) and gives the driver the current pointer shape again.
void selectFontHeight(int height);

// The start of a drawing routine: selects fontHeight (0 keeps the start-up height), hides the
// pointer and enables all planes. Returns the kit's colour, which
// endViewDrawing(savedColor, fontHeight) puts back before it selects the start-up height again
// and shows the pointer.
int beginViewDrawing(int fontHeight);
void endViewDrawing(int savedColor, int fontHeight);

// Copies (x1, y1)-(x2, y2) of srcPage so that its top-left lands at (dx, dy) on dstPage, cut to
// the screen and to view->clip (no cut to a clip for a null view). Every column from x1 to x2
// arrives, also when the edges are not on 8-pixel boundaries; dx should equal x1 modulo 8
// (views compose at screen x & 7 on page 1), which lets the whole 8-pixel columns in between
// move as page copies. Leaves the active page as it found it.
void copyToScreen(const View* view, int x1, int y1, int x2, int y2, int dx, int dy, int srcPage,
                  int dstPage);

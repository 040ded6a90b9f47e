#pragma once
// The picture of a vertical scroll bar (scrollMath.h gives its geometry): a trough in the bar's
// colour between two raised arrow boxes, a sunken frame round the whole bar and a raised square
// thumb. Shared by the survey's ScrollBar and the prompt builder's pane bar. These routines only
// draw, on the kit's active page with its current clip; hiding the pointer and restoring the
// colour stay with the caller.

#include "toolkit/common/scrollMath.h"

#include <cstdint>

// The six colours of a bar, in this order.
enum ScrollBarColor {
    sbBoxLight,   // light edges of the arrow boxes and the thumb
    sbBoxDark,    // their dark edges
    sbFrameLight, // light and dark edges of the sunken frame round the bar
    sbFrameDark,
    sbArrow,       // the arrows
    sbArrowShadow, // the arrows' shadows
    sbColorCount
};

// The whole bar; the arrow boxes only when withArrows (a bar that follows a press leaves them
// alone, so a box shown pressed stays pressed). Nothing for a bar too short to draw.
void drawScrollBarPicture(const ScrollBarShape& bar, int fillColor, const uint16_t* colors,
                          int16_t value, int16_t maxValue, bool withArrows);

// The bevel of an arrow box (a press target of scrollPressAt): sunken while pressed, raised
// otherwise.
void drawScrollArrowBevel(const ScrollRect& box, const uint16_t* colors, bool pressed);

// The dotted outline that follows the pointer while the thumb is dragged: a square of the given
// side from (x, top), drawn in exclusive-or so that drawing it again at the same place removes
// it. Leaves the kit in replace mode.
void drawThumbOutline(int x, int top, int side);

// The outline of a dragged thumb as the pointer moves: taken away when the pointer leaves the
// bar or the outline has to move, drawn again where it belongs while the pointer is inside.
// toggle(top) draws (or, drawn again at the same top, removes) the outline.
class ThumbOutlineTrail {
public:
    template <typename Toggle> void follow(bool inside, int top, Toggle toggle) {
        if (shown && (!inside || top != shownTop)) {
            toggle(shownTop);
            shown = false;
        }
        if (inside && !shown) {
            toggle(top);
            shown = true;
            shownTop = top;
        }
    }
    // Removes the outline left on the screen at the end of the drag.
    template <typename Toggle> void finish(Toggle toggle) {
        if (shown) toggle(shownTop);
        shown = false;
    }

private:
    bool shown = false;
    int shownTop = 0;
};

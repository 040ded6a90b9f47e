/*
 * Draws a TextView in a bevelled frame by shrinking origin and size while the base class draws,
 * then putting them back for the frame.
 */
#include "toolkit/controls/FramedTextView.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/core/MousePointer.h"

FramedTextView::FramedTextView(Point origin, Point size, uint16_t textColor, uint16_t color,
                               uint16_t bevelLight, uint16_t bevelDark, const char* text,
                               int bevelMode, int bevelThickness, int fontHeight)
    : TextView(origin, size, textColor, color, text, fontHeight), bevelMode(int16_t(bevelMode)),
      bevelThickness(int16_t(bevelThickness)) {
    this->bevelLight = bevelLight;
    this->bevelDark = bevelDark;
}

FramedTextView::~FramedTextView() = default;

void FramedTextView::draw() {
    int oldColor = gfxGetColor();
    mouseHide();
    // The text is drawn as a TextView the size of the frame's inside.
    Point outerOrigin = origin;
    Point outerSize = size;
    // With a thickness of 2, a 100 by 40 view at (10, 10) draws its text as 96 by 36 at (12, 12).
    origin = Point{int16_t(origin.x + bevelThickness), int16_t(origin.y + bevelThickness)};
    size = Point{int16_t(size.x - 2 * bevelThickness), int16_t(size.y - 2 * bevelThickness)};
    TextView::draw();
    // The outer values return before screenPosition and drawBevel, or the frame would be laid
    // around the inner area.
    origin = outerOrigin;
    size = outerSize;
    setClip();
    Point pos = screenPosition();
    drawBevel(bevelLight, bevelDark, bevelMode, pos.x, pos.y, pos.x + size.x, pos.y + size.y,
              bevelThickness);
    gfxSetColor(oldColor);
    mouseShow();
}

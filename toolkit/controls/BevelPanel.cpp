/*
 * Draws a frame by handing the view's screen rectangle to drawBevel, inside a beginViewDrawing and
 * endViewDrawing pair.
 */
#include "toolkit/controls/BevelPanel.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/core/drawing.h"

BevelPanel::BevelPanel(Point origin, Point size, uint16_t lightColor, uint16_t color, int thickness,
                       int mode)
    : View(origin, size, color), lightColor(lightColor), thickness(int16_t(thickness)),
      mode(int16_t(mode)) {}

BevelPanel::~BevelPanel() = default;

void BevelPanel::draw() {
    // Kept because endViewDrawing needs it back at the end.
    int oldColor = beginViewDrawing(0);
    setClip();
    // Fetched on each draw, since drawBevel takes screen corners.
    Point pos = screenPosition();
    drawBevel(lightColor, color, mode, pos.x, pos.y, pos.x + size.x, pos.y + size.y, thickness);
    endViewDrawing(oldColor, 0);
}

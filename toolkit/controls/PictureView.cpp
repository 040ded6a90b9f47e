#include "toolkit/controls/PictureView.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/drawing.h"

#include <algorithm>

PictureView::PictureView(Point origin, Point size, uint16_t color, const uint16_t* bevelColors,
                         const uint8_t* image, uint16_t runCount, int bevelMode, int bevelThickness)
    : View(origin, size, color), image(image), runCount(runCount), bevelMode(int16_t(bevelMode)),
      bevelThickness(int16_t(bevelThickness)) {
    if (bevelColors) {
        bevelLight = bevelColors[0];
        bevelDark = bevelColors[1];
    }
}

PictureView::~PictureView() = default;

// Composed on page 1 at the view's position within its 8-pixel column and copied in one go.
void PictureView::draw() {
    Point pos = screenPosition();
    int xo = pos.x & 7;
    int t = bevelThickness;
    int oldColor = beginViewDrawing(0);
    clipToScreen();
    gfxSetClip(0, gfxMaxX(), 0, int(pageOneComposeBottom));
    gfxSetPage(1);
    if (bevelMode != 0) drawBevel(bevelLight, bevelDark, bevelMode, xo, 0, xo + size.x, size.y, t);
    // Runs beyond the inside would spill over the bevel; the kit keeps them in.
    gfxSetClip(xo + t, xo + size.x - t, t, std::min(size.y - t, int(pageOneComposeBottom)));
    gfxMoveTo(xo + t, size.y - t);
    gfxDisplayRuns(image, runCount, size.x - 2 * t + 1);
    setClip();
    copyToScreen(this, xo, 0, xo + size.x, size.y, pos.x, pos.y, 1, 0);
    gfxSetPage(0);
    endViewDrawing(oldColor, 0);
}

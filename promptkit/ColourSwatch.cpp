/*
 * Paints a push button as a sample of colour. The sample needs no field of its own: the
 * constructor passes it to PushButton in the place of the label's colour, and draw fills the inner
 * rectangle with labelColour.
 */
#include "promptkit/ColourSwatch.h"

#include "gfx/gfx.h"
#include "promptkit/screen.h"

ColourSwatch::ColourSwatch(int x1, int y1, int x2, int y2, const char* label, int faceColour,
                           int lightColour, int darkColour, int sampleColour, int hotColour)
    : PushButton(x1, y1, x2, y2, label, faceColour, lightColour, darkColour, sampleColour,
                 hotColour) {}

void ColourSwatch::destroy(int flags) {
    PushButton::destroy(flags);
}

void ColourSwatch::draw(int pressed) {
    int oldColour = gfxGetColor();
    hidePointer();
    gfxSetColor(faceColour);
    gfxFillRect(x1 + 2, x2 - 2, y1 + 2, y2 - 2);
    bevel(lightColour, darkColour, (pressed || down) ? 1 : 0, x1, y1, x2, y2, 2);
    gfxSetColor(labelColour);
    gfxFillRect(x1 + 6, x2 - 6, y1 + 6, y2 - 6);
    // Comes after the sample, which would otherwise cover the hatch.
    if (disabled) drawHatch();
    gfxSetColor(oldColour);
    showPointer();
}

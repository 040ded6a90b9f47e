/*
 * Paints a strip with centred text and lets the text be replaced. The strip is composed through a
 * PageStrip, whose row() gives the rows to draw on in place of screen rows; setText redraws at
 * once.
 */
#include "promptkit/HintBar.h"

#include "gfx/gfx.h"
#include "promptkit/screen.h"
#include "toolkit/common/vgaPlanes.h"

#include <cstring>

HintBar::HintBar(int x1, int y1, int x2, int y2, const uint16_t* colours)
    : x1(int16_t(x1)), x2(int16_t(x2)), y1(int16_t(y1)), y2(int16_t(y2)) {
    for (int i = 0; i < 5; ++i)
        this->colours[i] = colours ? colours[i] : 0;
}

void HintBar::draw() {
    int oldColour = gfxGetColor();
    hidePointer();
    gfxSetTextJustify(0, 0);
    enableAllPlanes();
    {
        // The inner block ends the strip's life, and with it the copy to the screen, before the
        // pointer is shown again.
        PageStrip strip(x1, y1, x2, y2);
        int top = strip.row(y1);
        int bottom = strip.row(y2);
        gfxSetColor(colours[0]);
        gfxFillRect(x1, x2, top, bottom);
        // The first edge colour on the top and left edges, the second on the others.
        bevel(colours[1], colours[2], 0, x1, top, x2, bottom, 2);
        gfxSetColor(colours[3]);
        gfxMoveTo((x1 + x2) / 2, (top + bottom) / 2);
        gfxText(hintText, int(std::strlen(hintText)));
    }
    gfxSetColor(oldColour);
    gfxSetTextJustify(-1, -1);
    enableAllPlanes();
    showPointer();
}

void HintBar::setText(const char* s) {
    // strncpy writes no NUL when s has 80 characters or more, hence the explicit one below; a null
    // s gives an empty text.
    std::strncpy(hintText, s ? s : "", maxHint);
    hintText[maxHint] = '\0';
    draw();
}

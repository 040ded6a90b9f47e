/*
 * Draws a captioned box whose bar is filled in proportion to current out of total. draw paints the
 * whole box, while advance and setPosition change current and repaint just the bar. The object
 * owns its copy of the caption.
 */
#include "promptkit/ProgressBar.h"

#include "gfx/gfx.h"
#include "promptkit/screen.h"
#include "toolkit/common/hotLabel.h"

#include <cstring>

ProgressBar::ProgressBar(int x1, int y1, int x2, int y2, int panelColour, int lightColour,
                         int darkColour, int captionColour, const char* caption, int32_t total)
    : total(total), x1(int16_t(x1)), x2(int16_t(x2)), y1(int16_t(y1)), y2(int16_t(y2)),
      panelColour(uint16_t(panelColour)), lightColour(uint16_t(lightColour)),
      darkColour(uint16_t(darkColour)), captionColour(uint16_t(captionColour)),
      caption(copyText(caption ? caption : "")) {}

ProgressBar::~ProgressBar() {
    delete[] caption;
}

void ProgressBar::destroy(int flags) {
    delete[] caption;
    // Keeps the destructor from freeing the caption a second time, and makes a later draw skip it.
    caption = nullptr;
    if (flags & 1) delete this;
}

void ProgressBar::draw() {
    int oldColour = gfxGetColor();
    int oldHeight = gfxGetFontHeight();
    hidePointer();
    gfxSetColor(panelColour);
    gfxFillRect(x1, x2, y1, y2);
    bevel(lightColour, darkColour, 0, x1, y1, x2, y2, 2);
    if (caption) {
        gfxSetFontHeight(16);
        gfxSetTextJustify(0, 1);
        gfxSetColor(captionColour);
        gfxMoveTo(x1 + (x2 - x1) / 2, y1 + 10);
        gfxText(caption, int(std::strlen(caption)));
        gfxSetTextJustify(-1, -1);
        gfxSetFontHeight(oldHeight);
    }
    drawBar();
    gfxSetColor(oldColour);
    showPointer();
}

void ProgressBar::advance(int32_t n) {
    setPosition(current + n);
}

void ProgressBar::setPosition(int32_t v) {
    // The cap at total comes before the floor at 0, so a negative total also leaves current at 0.
    current = v < total ? v : total;
    if (current < 0) current = 0;
    int oldColour = gfxGetColor();
    hidePointer();
    drawBar();
    gfxSetColor(oldColour);
    showPointer();
}

// Only ever extended: the filled part is drawn over whatever was filled before.
void ProgressBar::drawBar() {
    bevel(lightColour, darkColour, 1, x1 + 12, y2 - 32, x2 - 12, y2 - 12, 2);
    // A bar with nothing to count stays empty.
    if (total <= 0 || current <= 0) return;
    // The product is formed in 64 bits because a large count times the pixel width can exceed 32.
    // With x1 100, x2 328 and current 50 of 200, the width is 50 * 200 / 200 = 50 and columns 114
    // to 164 are filled; a full bar ends at 314, two pixels inside the frame's right edge.
    int64_t width = int64_t(current) * (x2 - x1 - 28) / total;
    gfxSetColor(captionColour);
    gfxFillRect(x1 + 14, x1 + 14 + int(width), y2 - 30, y2 - 14);
}

/*
 * Shows one hint, composed on page 1 and copied to the screen in one go so that no half-drawn line
 * appears. update() stores the help context and draw() looks up its text, so the text itself is
 * not kept here.
 */
#include "toolkit/controls/StatusLine.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/drawing.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int textBaseline = 22;

} // namespace

StatusLine::StatusLine(Point origin, Point size, uint16_t color, const uint16_t* colors)
    : HintLine(origin, size, color), colors{} {
    setName("StatusLine");
    copyColors(this->colors, colors);
    options |= ofPreProcess;
}

StatusLine::~StatusLine() = default;

void StatusLine::update(uint16_t helpCtx) {
    if (helpCtx == this->helpCtx) return;
    this->helpCtx = helpCtx;
    drawView();
}

void StatusLine::draw() {
    int oldColor = beginViewDrawing(0);
    Point pos = screenPosition();
    gfxSetTextJustify(-1, -1);
    gfxSetColor(color);
    // The line is composed from row 0 of page 1, away from its own place on the screen, so the
    // clip is opened to the full area first.
    gfxSetClip(0, gfxMaxX(), 0, gfxMaxY());
    gfxSetPage(1);
    gfxFillRectClipped(0, size.x, 0, size.y);
    drawBevel(colors[bevelLight], colors[bevelDark], bevelRaised, 0, 0, size.x, size.y, 2);
    gfxSetColor(colors[text]);
    // With no application, or no hint for the context, the bar is drawn without text.
    const char* hint = application ? application->getHint(helpCtx) : "";
    if (!hint) hint = "";
    int length = int(std::strlen(hint));
    // A hint 160 pixels wide in a 640-pixel line starts (640 - 160) / 2 = 240 pixels in.
    gfxMoveTo(pos.x + (size.x - gfxColsToPixels(length)) / 2, textBaseline);
    gfxText(hint, length);
    gfxSetPage(0);
    setClip();
    // The row passed for the target is the line's bottom, pos.y + size.y, not its top.
    gfxCopyRect(0, size.x, 0, size.y, pos.x, pos.y + size.y, 1, 0);
    endViewDrawing(oldColor, 0);
}

bool StatusLine::schemeColors(uint16_t* scheme) const {
    // Writes colorCount entries, so scheme needs room for that many.
    std::copy(colors, colors + colorCount, scheme);
    return true;
}

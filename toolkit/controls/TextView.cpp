/*
 * Shows a single line of text from a copy that the view owns and frees. The line is composed on
 * page 1 at the view's own columns but from row 0, then copied to its place.
 */
#include "toolkit/controls/TextView.h"

#include "gfx/gfx.h"
#include "toolkit/common/textTable.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/drawing.h"

#include <cstring>

TextView::TextView(Point origin, Point size, uint16_t textColor, uint16_t color, const char* text,
                   int fontHeight)
    : View(origin, size, color), textColor(textColor), bevelLight(textColor), bevelDark(textColor),
      text(copyText(text)), fontHeight(int16_t(fontHeight)) {
    setName("TextView");
}

TextView::~TextView() {
    delete[] text;
}

bool TextView::valid(uint16_t command) {
    // valid(0) fails when there is no text, which is how a failed copy in the constructor is
    // noticed.
    return View::valid(command) && (command != 0 || text != nullptr);
}

bool TextView::setText(const char* newText) {
    if (!newText) newText = "";
    size_t length = std::strlen(newText);
    // Room is judged by the present text, not the first allocation: after "hello" is cut to "hi",
    // "word" gets a new block. newText may point into text itself; such a tail is never longer, so
    // it is moved here and never reaches the delete below.
    if (text && std::strlen(text) >= length) {
        std::memmove(text, newText, length + 1);
        return true;
    }
    delete[] text;
    text = copyText(newText);
    // After a failed copy text is null, and draw() shows an empty line.
    return text != nullptr;
}

void TextView::draw() {
    View::draw();
    Point pos = screenPosition();
    int oldColor = beginViewDrawing(fontHeight);
    gfxSetTextJustify(-1, 0);
    gfxSetPage(1);
    clipToScreen();
    gfxSetClip(0, gfxMaxX(), 0, gfxMaxY());
    gfxSetColor(color);
    gfxFillRectClipped(pos.x, pos.x + size.x, 0, size.y);
    const char* line = text ? text : "";
    gfxMoveTo(pos.x + 1, size.y / 2);
    // A marked line is centred on the view's middle column, and its mark byte is skipped.
    if (isCentredLine(line)) {
        gfxSetTextJustify(0, 0);
        gfxMoveTo(pos.x + (size.x + 1) / 2, size.y / 2);
        ++line;
    }
    gfxSetColor(textColor);
    gfxText(line, int(std::strlen(line)));
    setClip();
    copyToScreen(this, pos.x, 0, pos.x + size.x, size.y, pos.x, pos.y, 1, 0);
    gfxSetPage(0);
    endViewDrawing(oldColor, fontHeight);
}

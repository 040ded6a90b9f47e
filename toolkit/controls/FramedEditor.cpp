/*
 * Puts a sunken bevel around an Editor by moving the view inward while a line or the cursor is
 * drawn and back out straight after. Each insetFrame is paired with a restoreFrame, so draw, which
 * does no inset itself, has the full size for the bevel.
 */
#include "toolkit/controls/FramedEditor.h"

#include "toolkit/common/bevel.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/core/MousePointer.h"

#include <algorithm>

FramedEditor::FramedEditor(Point origin, Point size, uint16_t color, const uint16_t* colors,
                           int maxLines, int maxLength, int thickness, int delimiter,
                           int fontHeight, int blinkTicks)
    : Editor(origin, size, color, colors, maxLines, maxLength, delimiter, fontHeight, blinkTicks),
      thickness(int16_t(thickness)) {
    // All six entries are kept here, the Editor's four included, so colors must hold six.
    std::copy(colors, colors + frameColorCount, frameColors);
}

// The cursor is drawn inside the frame, which the Editor's destructor no longer knows of.
FramedEditor::~FramedEditor() {
    hideCursor();
}

void FramedEditor::draw() {
    mouseHide();
    enableAllPlanes();
    Editor::draw();
    setClip();
    Point pos = screenPosition();
    drawBevel(frameColors[bevelLightColor], frameColors[bevelDarkColor], bevelSunken, pos.x, pos.y,
              pos.x + size.x, pos.y + size.y, thickness);
    mouseShow();
}

void FramedEditor::drawLine(int i) {
    insetFrame(thickness);
    Editor::drawLine(i);
    restoreFrame();
}

void FramedEditor::showCursor() {
    insetFrame(thickness);
    Editor::showCursor();
    restoreFrame();
}

void FramedEditor::hideCursor() {
    insetFrame(thickness);
    Editor::hideCursor();
    restoreFrame();
}

/*
 * Keeps the count that lets pointer hiding nest, remembers the current and default shapes, and
 * passes the rest straight to the host's mouse driver. The free functions are thin entries to the
 * one shared object or to the driver. The current shape is remembered here so that it can be
 * handed over again after the driver loses it.
 */
#include "toolkit/core/MousePointer.h"

#include "toolkit/common/hostLink.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/core/Screen.h"

#include <algorithm>

const uint16_t arrowPointer[32] = {
    0x9FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F, // screen mask
    0x801F, 0x800F, 0x80FF, 0x887F, 0x987F, 0xFC3F, 0xFC3F, 0xFE3F, //
    0x0000, 0x2000, 0x3000, 0x3800, 0x3C00, 0x3E00, 0x3F00, 0x3F80, // cursor mask
    0x3FC0, 0x3E00, 0x3600, 0x2300, 0x0300, 0x0180, 0x0180, 0x0000, //
};

MousePointer mousePointer;

namespace {

void applyShape(const MousePointer::Shape& shape) {
    MouseDriver::Shape driverShape{};
    std::copy(shape.mask, shape.mask + 16, driverShape.screenMask.begin());
    std::copy(shape.mask + 16, shape.mask + 32, driverShape.cursorMask.begin());
    driverShape.hotX = shape.hotX;
    driverShape.hotY = shape.hotY;
    hostServices().mouse.setShape(driverShape);
}

} // namespace

MousePointer::~MousePointer() {
    if (counter > 0) hide();
}

void MousePointer::show() {
    if (counter == 0) hostServices().mouse.show();
    ++counter;
}

// Calls nest through the count: from 1, two hides go to 0 and -1 and only the first reaches the
// driver; the next show just returns to 0 and the one after it makes the pointer visible. Each
// hide therefore needs its matching show. The planes are enabled on nested calls too.
void MousePointer::hide() {
    --counter;
    if (counter == 0) hostServices().mouse.hide();
    enableAllPlanes();
}

void MousePointer::setShape(const uint16_t* mask, int16_t hotX, int16_t hotY, bool makeDefault) {
    // Only the address of the mask is kept and read again later, so the array must outlive its use
    // as current or default shape.
    current = Shape{mask, hotX, hotY};
    if (makeDefault) fallback = current;
    applyShape(current);
}

void MousePointer::restoreDefault() {
    current = fallback;
    applyShape(current);
}

void MousePointer::reapplyShape() {
    applyShape(current);
}

void mouseShow() {
    mousePointer.show();
}
void mouseHide() {
    mousePointer.hide();
}

void setPointerShape(const uint16_t* mask, int16_t hotX, int16_t hotY, bool makeDefault) {
    mousePointer.setShape(mask, hotX, hotY, makeDefault);
}

void restoreDefaultPointer() {
    mousePointer.restoreDefault();
}

void mouseReset() {
    hostServices().mouse.reset();
    mousePointer.setButtonCount(0);
}

void setPointerRange(int16_t minX, int16_t maxX, int16_t minY, int16_t maxY) {
    MouseDriver& mouse = hostServices().mouse;
    mouse.setHorizontalRange(minX, maxX);
    mouse.setVerticalRange(minY, maxY);
}

void resetPointerRange() {
    setPointerRange(0, screenRight, 0, screenBottom);
}

void setPointerSpeed(int16_t mickeyX, int16_t mickeyY) {
    hostServices().mouse.setMickeyRatio(mickeyX, mickeyY);
}

uint16_t mouseButtons() {
    return hostServices().mouse.state().buttons;
}

Point mousePosition() {
    MouseDriver::State pointer = hostServices().mouse.state();
    return Point{pointer.x, pointer.y};
}

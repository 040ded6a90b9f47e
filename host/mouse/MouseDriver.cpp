/*
 * Keeps the state of the mouse driver and passes input on to the program's event handler.
 * hardwareMove and hardwareButton change the state at once and queue an event if the handler's
 * mask asks for it; dispatch later calls the handler, oldest event first. Each event carries the
 * buttons and position of its own moment, while state gives the present ones.
 */
#include "host/mouse/MouseDriver.h"

#include <algorithm>

namespace {

// The driver's own pointer until a program sets one: an arrow with its tip at (0, 0).
constexpr MouseDriver::Shape driverArrow = {
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF, 0x10FF,
     0x30FF, 0xF87F, 0xF87F, 0xFC7F},
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600,
     0x0600, 0x0300, 0x0300, 0x0000},
    0,
    0,
};

// Both tables are indexed by Button, so their order must stay left, right, middle.
constexpr uint16_t pressBit[3] = {MouseDriver::leftPressed, MouseDriver::rightPressed,
                                  MouseDriver::middlePressed};
constexpr uint16_t releaseBit[3] = {MouseDriver::leftReleased, MouseDriver::rightReleased,
                                    MouseDriver::middleReleased};

// A button's presses or releases as the driver reports them, with the buttons down now; the
// count starts again from 0.
MouseDriver::ButtonCount takeCount(MouseDriver::ButtonCount& kept, uint16_t buttonsDown) {
    MouseDriver::ButtonCount info = kept;
    info.buttons = buttonsDown;
    // Only the count is cleared: asking again gives 0 with the same position.
    kept.count = 0;
    return info;
}

} // namespace

MouseDriver::MouseDriver(bool present) : attached(present), pointerShape(driverArrow) {}

int MouseDriver::reset() {
    if (!attached) return 0;
    showCounter = -1;
    rangeMinX = 0, rangeMaxX = 639, rangeMinY = 0, rangeMaxY = 479;
    posX = 320, posY = 240;
    ratioX = 8, ratioY = 16;
    pointerShape = driverArrow;
    handlerMask = 0;
    handler = nullptr;
    pending.clear();
    // buttonsDown is left alone, so the release of a button held across a reset still registers.
    presses = {};
    releases = {};
    return 3;
}

void MouseDriver::show() {
    // Hides add up: after two from counter 0, two shows are needed.
    if (attached && showCounter < 0) ++showCounter;
}

void MouseDriver::hide() {
    if (attached) --showCounter;
}

MouseDriver::State MouseDriver::state() const {
    if (!attached) return {0, 0, 0};
    return {buttonsDown, posX, posY};
}

void MouseDriver::setPosition(int16_t x, int16_t y) {
    if (!attached) return;
    posX = std::clamp(x, rangeMinX, rangeMaxX);
    posY = std::clamp(y, rangeMinY, rangeMaxY);
}

MouseDriver::ButtonCount MouseDriver::pressInfo(Button button) {
    if (!attached) return {};
    return takeCount(presses[button], buttonsDown);
}

MouseDriver::ButtonCount MouseDriver::releaseInfo(Button button) {
    if (!attached) return {};
    return takeCount(releases[button], buttonsDown);
}

void MouseDriver::setHorizontalRange(int16_t min, int16_t max) {
    // std::clamp needs the lower bound first, so swapped bounds are put in order. A range of 0 to
    // 199 then pulls a pointer at 320 to 199, without an event.
    rangeMinX = std::min(min, max);
    rangeMaxX = std::max(min, max);
    setPosition(posX, posY);
}

void MouseDriver::setVerticalRange(int16_t min, int16_t max) {
    rangeMinY = std::min(min, max);
    rangeMaxY = std::max(min, max);
    setPosition(posX, posY);
}

void MouseDriver::setShape(const Shape& shape) {
    if (attached) pointerShape = shape;
}

void MouseDriver::setEventHandler(uint16_t mask, EventHandler newHandler) {
    if (!attached) return;
    handlerMask = mask;
    handler = std::move(newHandler);
    // Events collected under the old handler and mask must not reach the new one.
    pending.clear();
}

void MouseDriver::setMickeyRatio(int16_t horizontal, int16_t vertical) {
    if (horizontal > 0) ratioX = horizontal;
    if (vertical > 0) ratioY = vertical;
}

void MouseDriver::hardwareMove(int x, int y) {
    if (!attached) return;
    int16_t oldX = posX, oldY = posY;
    // Clamping before the cast keeps 40000 from wrapping to a negative position.
    setPosition(int16_t(std::clamp(x, -32768, 32767)), int16_t(std::clamp(y, -32768, 32767)));
    // Pushing against the edge of the range queues nothing.
    if (posX != oldX || posY != oldY) queueEvent(moved);
}

void MouseDriver::hardwareButton(Button button, bool down) {
    if (!attached || button < left || button > middle) return;
    uint16_t bit = uint16_t(1u << button);
    // A repeated report of the same button state is neither counted nor queued.
    if (bool(buttonsDown & bit) == down) return;
    if (down)
        buttonsDown |= bit;
    else
        buttonsDown &= uint16_t(~bit);
    ButtonCount& count = down ? presses[button] : releases[button];
    ++count.count;
    count.x = posX;
    count.y = posY;
    queueEvent(down ? pressBit[button] : releaseBit[button]);
}

void MouseDriver::queueEvent(uint16_t condition) {
    if (handler && (handlerMask & condition))
        pending.push_back({uint16_t(condition & handlerMask), buttonsDown, posX, posY});
}

void MouseDriver::dispatch() {
    // A handler that leads back here returns at once; the outer loop delivers whatever was queued
    // meanwhile.
    if (dispatching) return;
    dispatching = true;
    // The handler is tested on every round because a call may remove it.
    while (!pending.empty() && handler) {
        PendingEvent e = pending.front();
        pending.pop_front();
        EventHandler call = handler; // the handler may replace itself
        call(e.condition, e.buttons, e.x, e.y);
    }
    dispatching = false;
}

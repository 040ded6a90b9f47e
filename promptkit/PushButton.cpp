/*
 * Draws a labelled push button and follows a press on it. press redraws the face through draw as
 * the pointer enters and leaves, and returns whether the press counts; acting on it is up to the
 * caller. draw layers the face, frame and label, then a hatch or an inner ring according to
 * disabled and down. The label is an owned copy, released by destroy or the destructor.
 */
#include "promptkit/PushButton.h"

#include "gfx/gfx.h"
#include "promptkit/screen.h"
#include "toolkit/common/hotLabel.h"

const uint8_t disabledHatch[4] = {0x66, 0x99, 0x66, 0x99};

namespace {

constexpr int animationTicks = 3;

} // namespace

PushButton::PushButton(int x1, int y1, int x2, int y2, const char* label, int faceColour,
                       int lightColour, int darkColour, int labelColour, int hotColour)
    : faceColour(uint16_t(faceColour)), lightColour(uint16_t(lightColour)),
      darkColour(uint16_t(darkColour)), labelColour(uint16_t(labelColour)),
      hotColour(uint16_t(hotColour)), x1(int16_t(x1)), y1(int16_t(y1)), x2(int16_t(x2)),
      y2(int16_t(y2)), label(copyText(label ? label : "")),
      hotLetter(uint16_t(uint8_t(hotLetterOf(label)))) {}

PushButton::~PushButton() {
    delete[] label;
}

void PushButton::destroy(int flags) {
    delete[] label;
    // The destructor frees label too, so it must be null before the object is deleted; isValid
    // reports false from here on.
    label = nullptr;
    if (flags & 1) delete this;
}

bool PushButton::isValid() {
    return label != nullptr;
}

bool PushButton::contains(int x, int y) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

void PushButton::draw(int pressed) {
    int oldColour = gfxGetColor();
    hidePointer();
    gfxSetColor(faceColour);
    gfxFillRect(x1 + 2, x2 - 2, y1 + 2, y2 - 2);
    bevel(lightColour, darkColour, pressed ? 1 : 0, x1, y1, x2, y2, 2);
    drawLabel(pressed);
    // disabled wins over down: a button with both set shows the hatch without the inner ring.
    if (disabled) {
        drawHatch();
    } else if (down) {
        bevel(lightColour, darkColour, 0, x1 + 4, y1 + 4, x2 - 4, y2 - 4, 2);
        bevel(lightColour, darkColour, 1, x1 + 6, y1 + 6, x2 - 6, y2 - 6, 2);
    }
    gfxSetColor(oldColour);
    showPointer();
}

void PushButton::drawLabel(int pressed) {
    if (!label || !label[0]) return;
    int w = gfxColsToPixels(labelWidth(label, hotMark));
    int h = gfxRowsToPixels(1);
    // Centres the label, shifted 2 right and 1 down while pressed. With x1 10, x2 110 and a
    // 40-pixel label, x is 40, or 42 when pressed. y lies half a text row below the button's
    // middle.
    int x = (x1 + x2 - w) / 2 + (pressed ? 2 : 0);
    int y = (y1 + y2 + h) / 2 + (pressed ? 1 : 0);
    gfxSetTextJustify(-1, -1);
    gfxMoveTo(x, y);
    drawHotLabel(label, labelColour, hotColour);
}

void PushButton::drawHatch() {
    gfxSetColor(darkColour);
    gfxFillPattern(x1 + 2, x2 - 2, y1 + 2, y2 - 2, disabledHatch);
}

bool PushButton::press(int animate) {
    if (disabled) return false;
    // Shows the press for animationTicks without reading the pointer and counts it as completed.
    if (animate) {
        draw(1);
        waitClockTicks(animationTicks);
        draw(0);
        return true;
    }
    // These starting values differ, so the first turn draws the button pressed before the pointer
    // is read. After that it is redrawn only on crossing the edge, not on every movement.
    bool inside = true;
    bool drawnPressed = false;
    int buttons = 0;
    do {
        if (inside != drawnPressed) {
            draw(inside ? 1 : 0);
            drawnPressed = inside;
        }
        int x = 0;
        int y = 0;
        buttons = pointerState(&x, &y);
        inside = contains(x, y);
        // Nothing changes until the pointer moves or the button comes up: let the host wait.
        if ((buttons & selectButton) && inside == drawnPressed) waitForInput();
    } while (buttons & selectButton);
    // Drawn raised wherever the release happened. The result is the position at release: dragging
    // off the button before letting go cancels the press, and coming back restores it.
    draw(0);
    return inside;
}

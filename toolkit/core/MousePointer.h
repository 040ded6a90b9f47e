#pragma once
// The mouse pointer: a show counter that lets drawing routines nest their hiding of the pointer,
// and the pointer shapes (the current one and the default to go back to).

#include "toolkit/core/Point.h"

#include <cstdint>

// The built-in arrow: 16 screen-mask words (ANDed with the screen), then 16 cursor-mask words
// (then XORed).
extern const uint16_t arrowPointer[32];

class MousePointer {
public:
    MousePointer() = default;
    // At exit a pointer still shown is hidden once. One that was never shown leaves the host
    // alone: a run that ends before starting the machine must not start it now.
    ~MousePointer();
    MousePointer(const MousePointer&) = delete;
    MousePointer& operator=(const MousePointer&) = delete;

    struct Shape {
        const uint16_t* mask; // 32 words: screen mask, then cursor mask
        int16_t hotX, hotY;
    };

    void show();
    void hide();
    // The pointer is shown while the counter is above 0.
    int16_t showCount() const { return counter; }

    void setShape(const uint16_t* mask, int16_t hotX, int16_t hotY, bool makeDefault);
    void restoreDefault();
    // Gives the driver the current shape again (after something reset the driver's shape).
    void reapplyShape();
    const Shape& currentShape() const { return current; }
    const Shape& defaultShape() const { return fallback; }

    // The driver's number of buttons; 0 while no mouse handler is installed.
    int buttonCount() const { return buttonsOfDriver; }
    void setButtonCount(int count) { buttonsOfDriver = count; }

private:
    int16_t counter = 0;
    int buttonsOfDriver = 0;
    Shape fallback{arrowPointer, 2, 1};
    Shape current{arrowPointer, 2, 2};
};

// The program's one mouse pointer.
extern MousePointer mousePointer;

// Counted: every drawing routine hides the pointer before drawing and shows it after, so the
// pointer reappears only when the outermost routine is done.
void mouseShow();
void mouseHide();
void setPointerShape(const uint16_t* mask, int16_t hotX, int16_t hotY, bool makeDefault);
void restoreDefaultPointer();
// Resets the mouse driver, which drops the event handler: no mouse events arrive until the
// input is installed again (the no-mouse choice).
void mouseReset();
// Keeps the pointer inside the inclusive screen rectangle, or anywhere on the screen again.
void setPointerRange(int16_t minX, int16_t maxX, int16_t minY, int16_t maxY);
void resetPointerRange();
// The driver's mickeys per 8 pixels, horizontally and vertically: larger is slower.
void setPointerSpeed(int16_t mickeyX, int16_t mickeyY);
// The buttons down now (bit 0 left, 1 right, 2 middle) and the pointer's position.
uint16_t mouseButtons();
Point mousePosition();

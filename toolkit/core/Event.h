#pragma once
// An input event as the toolkit passes it around: copied by value into and out of the event
// queue, and down the view tree.

#include "toolkit/core/Point.h"
#include "toolkit/core/codes.h"

#include <cstdint>

struct Event {
    uint16_t what = evNothing;
    // Clock ticks since start when the event was queued (or, for evNothing, asked for).
    uint32_t time = 0;
    // One word under three names: the BIOS key code (scan code high, character low) of
    // evKeyDown, the command code of evCommand and evBroadcast, the conditions of evMouse.
    union {
        uint16_t keyCode = 0;
        uint16_t command;
        uint16_t mouseEvents;
    };
    // evCommand and evBroadcast: the sender or, once handled, the handler; a broadcast may carry
    // a number instead. The fields below are kept apart from it, so that reading one never
    // reinterprets another.
    void* infoPtr = nullptr;
    // evKeyDown: the BIOS shift flags (kbRightShift ...).
    uint16_t shiftState = 0;
    // evMouse and evNothing: buttons down (mbLeftButton ...).
    uint16_t buttons = 0;
    // evMouse: 1 when this press completes a double click.
    uint16_t doubleClick = 0;
    // evMouse and evNothing: the pointer in screen pixels.
    Point where;
};

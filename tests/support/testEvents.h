#pragma once
// Events as the tests hand them to views or post them, and the queue of test steps that a
// stand-in application runs one at a time while a loop under test waits for input.

#include "toolkit/core/Event.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

inline Event keyEvent(uint16_t code, uint16_t shift = 0) {
    Event e;
    e.what = evKeyDown;
    e.keyCode = code;
    e.shiftState = shift;
    return e;
}

inline Event commandEvent(uint16_t code) {
    Event e;
    e.what = evCommand;
    e.command = code;
    return e;
}

inline Event mouseEvent(uint16_t events, int16_t x, int16_t y, uint16_t buttons = 0) {
    Event e;
    e.what = evMouse;
    e.mouseEvents = events;
    e.buttons = buttons;
    e.where = Point{x, y};
    return e;
}

using TestSteps = std::deque<std::function<void()>>;

// Takes the first step off the queue before running it, so that a step may queue more; false
// when there was none.
inline bool runNextStep(TestSteps& steps) {
    if (steps.empty()) return false;
    std::function<void()> step = std::move(steps.front());
    steps.pop_front();
    step();
    return true;
}

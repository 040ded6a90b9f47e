#pragma once
// The hold-and-repeat of a press on a scroll bar's arrow or trough, for both programs' bars: a
// step at once while the pointer is over the target, then nothing until the press ends or the
// repeat delay has passed since it began, then one step per look at the input until it ends. An
// arrow is shown pressed while the pointer is over it. A trough press steps only while the
// pointer stays between the thumb and the arrow it pages toward, so paging stops once the thumb
// has reached the pointer. How the input is read stays with each bar.

#include "toolkit/common/scrollMath.h"

#include <cstdint>
#include <functional>

struct HeldScrollPressHooks {
    // The clock in ticks, as the bar reads it.
    std::function<uint32_t()> clock;
    // The next look at the input, after the host had until wakeTick to bring some (noWait: none
    // at all); false once the press has ended, otherwise the pointer's place in x and y.
    std::function<bool(uint32_t wakeTick, int& x, int& y)> look;
    // After each step, with the value already changed: tell whoever follows the bar.
    std::function<void()> stepped;
    // Shows the arrow box pressed (sunken) or raised.
    std::function<void(bool pressed)> showArrowPressed;
    // The survey's bar takes one event per step, its queue setting the pace; the polled bar
    // looks at the pointer after a step and lets the host move the clock on before the next.
    bool settleEachTurn = false;
};

constexpr uint32_t noWait = UINT32_MAX;

// Follows a press on part (an arrow or the trough, as scrollPressAt found it) that began at
// (x, y) until it ends, adding step to value (cut to 0 ... maxValue) at each step.
void followHeldScrollPress(const ScrollBarShape& bar, ScrollPart part, int16_t step, int16_t& value,
                           int16_t maxValue, uint32_t repeatDelay, int x, int y,
                           const HeldScrollPressHooks& hooks);

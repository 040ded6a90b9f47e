/*
 * Runs a held press as a loop that steps the value, reports it and then looks at the input through
 * the caller's hooks, until a look says the press has ended.
 */
#include "toolkit/common/heldScrollPress.h"

void followHeldScrollPress(const ScrollBarShape& bar, ScrollPart part, int16_t step, int16_t& value,
                           int16_t maxValue, uint32_t repeatDelay, int x, int y,
                           const HeldScrollPressHooks& hooks) {
    const bool arrow = part == ScrollPart::upArrow || part == ScrollPart::downArrow;
    bool shownPressed = false;
    bool first = true;
    const uint32_t pressTime = hooks.clock();
    for (;;) {
        // Judged against the thumb where it is now.
        bool inside = scrollHeldPressSteps(bar, part, value, maxValue, x, y);
        if (arrow && inside != shownPressed) {
            hooks.showArrowPressed(inside);
            shownPressed = inside;
        }
        if (inside) {
            // The hook runs even when the value was already at its limit and did not change.
            value = clampScrollValue(int32_t(value) + step, maxValue);
            hooks.stepped();
        }
        bool held = hooks.look(noWait, x, y);
        if (first) {
            first = false;
            // Only the first turn waits. Input may end a look early, so the wait repeats until the
            // delay has passed; the unsigned difference stays right when the clock wraps.
            while (held && hooks.clock() - pressTime < repeatDelay)
                held = hooks.look(pressTime + repeatDelay, x, y);
        }
        if (!held) break;
        // A tick already begun: one look at the input, no sleep (the virtual clock moves on).
        if (hooks.settleEachTurn && !hooks.look(hooks.clock(), x, y)) break;
    }
    if (shownPressed) hooks.showArrowPressed(false);
}

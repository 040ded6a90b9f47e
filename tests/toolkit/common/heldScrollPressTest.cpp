#include "toolkit/common/heldScrollPress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A press held until releaseTick on a clock that a look moves on by one tick, or to the tick it
// may wait for.
struct FakePress {
    explicit FakePress(uint32_t releaseTick) : releaseTick(releaseTick) {}

    uint32_t now = 0;
    uint32_t releaseTick;
    std::vector<bool> arrowShown;
    int steps = 0;

    HeldScrollPressHooks hooks() {
        HeldScrollPressHooks h;
        h.clock = [this] { return now; };
        h.look = [this](uint32_t wakeTick, int&, int&) {
            now = wakeTick == noWait ? now + 1 : std::max(now + 1, wakeTick);
            return now < releaseTick;
        };
        h.stepped = [this] { ++steps; };
        h.showArrowPressed = [this](bool pressed) { arrowShown.push_back(pressed); };
        return h;
    }
};

// 14 x 200 pixels: arrow boxes of 12, a trough between rows 13 and 186.
constexpr ScrollBarShape bar{0, 0, 13, 199};

struct HoldCase {
    const char* name;
    ScrollPart part;
    int16_t step;
    int y;
    uint32_t releaseTick;
    int16_t value;     // after the press
    bool arrowPressed; // shown pressed, then raised
};

class FollowHeldScrollPress : public testing::TestWithParam<HoldCase> {};

TEST_P(FollowHeldScrollPress, StepsAtOnceThenRepeatsAfterTheDelay) {
    const HoldCase& c = GetParam();
    FakePress press(c.releaseTick);
    int16_t value = 0;
    followHeldScrollPress(bar, c.part, c.step, value, 100, 9, 5, c.y, press.hooks());
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(press.steps, c.value / c.step);
    if (c.arrowPressed)
        EXPECT_EQ(press.arrowShown, (std::vector<bool>{true, false}));
    else
        EXPECT_TRUE(press.arrowShown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, FollowHeldScrollPress,
    testing::Values(
        // A click shorter than the delay steps once.
        HoldCase{"shortClick", ScrollPart::downArrow, 1, 195, 5, 1, true},
        // Held to tick 15: once at the press, then once per look from tick 9 on.
        HoldCase{"heldArrow", ScrollPart::downArrow, 1, 195, 15, 7, true},
        // Paging stops once the thumb has reached the pointer, however long the press lasts.
        HoldCase{"troughStopsAtThePointer", ScrollPart::pageDown, 10, 100, 200, 50, false}),
    [](const testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST(FollowHeldScrollPressSettling, LooksTwiceATurnWhenTheBarSettles) {
    FakePress press(15);
    HeldScrollPressHooks hooks = press.hooks();
    hooks.settleEachTurn = true;
    int16_t value = 0;
    followHeldScrollPress(bar, ScrollPart::downArrow, 1, value, 100, 9, 5, 195, hooks);
    // Steps at ticks 0, 9, 11 and 13: after the delay each turn takes two looks.
    EXPECT_EQ(value, 4);
}

} // namespace

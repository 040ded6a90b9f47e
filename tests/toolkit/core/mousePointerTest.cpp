/*
 * Compares the toolkit's count of shows and hides, and its current and default shapes, with what
 * the mouse driver really displays. The pointer is visible only while the count is above zero, so
 * hide and show pairs can be nested. Shapes set in one case can outlast it, so the shape case puts
 * the built-in ones back at its end.
 */
#include "inputFixture.h"

#include "toolkit/core/MousePointer.h"

#include <algorithm>

namespace {

using MousePointerTest = InputTest;

bool driverShows() {
    return Host::get().mouse.visible();
}

TEST_F(MousePointerTest, NestedHidesKeepThePointerHiddenUntilTheOutermostShow) {
    mouseShow();
    EXPECT_TRUE(driverShows());
    // Overwrites the port's last value, so that the 0x0F01 found next must come from mouseHide.
    machine().outPortWord(0x3CE, 0);
    mouseHide();
    EXPECT_EQ(machine().lastPortWord(0x3CE), 0x0F01);
    mouseHide();
    EXPECT_FALSE(driverShows());
    mouseShow();
    EXPECT_FALSE(driverShows());
    mouseShow();
    EXPECT_TRUE(driverShows());
    mouseHide();
    EXPECT_EQ(mousePointer.showCount(), 0);
}

TEST_F(MousePointerTest, DrawingNeverShowsAPointerThatWasNotShown) {
    mouseHide();
    mouseHide();
    // These two shows only cancel the two hides: the count ends at 0, which is not enough to
    // display the pointer.
    mouseShow();
    mouseShow();
    EXPECT_FALSE(driverShows());
    EXPECT_EQ(mousePointer.showCount(), 0);
}

TEST_F(MousePointerTest, PointerStillShownAtExitIsHidden) {
    {
        MousePointer atExit;
        atExit.show();
        ASSERT_TRUE(driverShows());
    }
    EXPECT_FALSE(driverShows());
}

bool driverShapeIs(const uint16_t* mask, int hotX, int hotY) {
    const MouseDriver::Shape& s = Host::get().mouse.shape();
    // A mask holds 32 words: 16 rows of screen mask, then 16 rows of cursor mask.
    return std::equal(s.screenMask.begin(), s.screenMask.end(), mask) &&
           std::equal(s.cursorMask.begin(), s.cursorMask.end(), mask + 16) && s.hotX == hotX &&
           s.hotY == hotY;
}

TEST_F(MousePointerTest, DefaultShapeComesBackAndCanBeReplaced) {
    EXPECT_EQ(mousePointer.currentShape().hotY, 2);
    restoreDefaultPointer();
    EXPECT_TRUE(driverShapeIs(arrowPointer, 2, 1));

    uint16_t cross[32] = {};
    std::fill(cross, cross + 16, 0xFFFF);
    cross[16 + 7] = 0xFFFF;
    setPointerShape(cross, 7, 7, false);
    EXPECT_TRUE(driverShapeIs(cross, 7, 7));
    restoreDefaultPointer();
    EXPECT_TRUE(driverShapeIs(arrowPointer, 2, 1));

    // With true the shape also becomes the default, so it returns with its own hot spot (7, 8)
    // after the arrow has been set with false.
    setPointerShape(cross, 7, 8, true);
    setPointerShape(arrowPointer, 2, 2, false);
    restoreDefaultPointer();
    EXPECT_TRUE(driverShapeIs(cross, 7, 8));

    setPointerShape(arrowPointer, 2, 1, true); // leave the built-in state for later tests
    setPointerShape(arrowPointer, 2, 2, false);
}

} // namespace

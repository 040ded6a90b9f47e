/*
 * Drives a text pane and its scroll bar as a pair, by keys, arrow and trough clicks and thumb
 * drags, and checks that the bar's value and the pane's delta agree. build makes the lines, the
 * pointer table, the bar and the pane, links them and draws them; a test with script steps calls
 * start first, since start replaces the machine and its screen. After a key or a value set by hand
 * the tests call scrollDraw to bring the pane along, while clickAt moves the pane itself.
 */
#include "host/keyboard/biosKeys.h"
#include "promptkitFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t barColours[7] = {11, 15, 10, 15, 10, 0, 15};
constexpr uint16_t paneColours[5] = {11, 15, 10, 0, 1};

// 40 lines in a pane of 16-pixel rows beside a bar 16 pixels wide: (301, 20)-(316, 200).
class ScrollTest : public PromptkitTest {
protected:
    void build(int lineCount) {
        text.clear();
        for (int i = 0; i < lineCount; ++i)
            text.push_back("line " + std::to_string(i));
        table.clear();
        // The pointers are taken only when all the strings are in place: a push_back that
        // reallocates text would move the strings and leave earlier pointers dangling.
        for (const std::string& line : text)
            table.push_back(line.c_str());
        table.push_back(nullptr);
        bar = std::make_unique<PaneScrollBar>(301, 20, 316, 200, barColours);
        pane = std::make_unique<TextPane>(20, 20, 300, 200, paneColours, table.data(), nullptr,
                                          bar.get(), 3, 16);
        bar->pane = pane.get();
        pane->draw();
        bar->draw();
    }
    // Presses at (x, y) on the bar and follows the press through the script's steps.
    bool clickBar(int x, int y) {
        // clickAt follows a button that is already down, so the press has to reach the host first.
        pressAt(x, y);
        return bar->clickAt(x, y);
    }
    std::vector<uint8_t> paneArea() const {
        std::vector<uint8_t> out;
        for (int y = 20; y <= 200; ++y)
            for (int x = 20; x <= 300; ++x)
                out.push_back(pixel(x, y));
        return out;
    }

    // Members are destroyed in reverse order, so the pane goes before the bar and the table it
    // points to, and the table before the strings.
    std::vector<std::string> text;
    std::vector<const char*> table;
    std::unique_ptr<PaneScrollBar> bar;
    std::unique_ptr<TextPane> pane;
};

TEST_F(ScrollTest, LimitsFollowTheRowsShown) {
    build(40);
    // (200 - 20 - 6) / 16 = 10 rows, all of them drawn from 4 pixels inside the frame.
    EXPECT_EQ(bar->maxValue, 30);
    EXPECT_EQ(bar->pageStep, 10);
    EXPECT_EQ(pane->limit.y, 30);
}

TEST_F(ScrollTest, NothingToScrollMeansNoThumbAndNoClicks) {
    start({"release 308 195"});
    build(5);
    EXPECT_EQ(bar->maxValue, 0);
    EXPECT_EQ(countOf(15, 302, 40, 315, 180), 0) << "no thumb in the trough";
    EXPECT_FALSE(clickBar(308, 195));
    EXPECT_EQ(bar->value, 0);
}

TEST_F(ScrollTest, SixKeysAreTheBarsOthersAreNot) {
    build(40);
    const uint16_t keys[] = {kbDown, kbUp, kbPgDn, kbPgUp, kbEnd, kbHome};
    const int values[] = {1, 0, 10, 0, 30, 0};
    // Each key starts from the value the one before left: Down and Up go to 1 and back, PgDn and
    // PgUp to 10 and back, End and Home to 30 and back.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(bar->handleScrollKey(keys[i]));
        EXPECT_EQ(bar->value, values[i]);
    }
    EXPECT_TRUE(bar->handleScrollKey(kbUp)) << "used even when nothing moved";
    EXPECT_FALSE(bar->handleScrollKey(kbEnter));
}

struct DropCase {
    const char* name;
    int startValue;
    int x, y; // the release point
    int value;
};

class ThumbDropTest : public ScrollTest, public testing::WithParamInterface<DropCase> {};

TEST_P(ThumbDropTest, ThumbDroppedAtTheEnds) {
    const DropCase& c = GetParam();
    start({"move 308 120", "move " + std::to_string(c.x) + " " + std::to_string(c.y),
           "release " + std::to_string(c.x) + " " + std::to_string(c.y)});
    build(40);
    bar->value = int16_t(c.startValue);
    // Redraws the thumb at the new value, so that the press below lands on it.
    pane->scrollDraw();
    // The thumb travels 135 rows from row 36: value 10 puts its top at 36 + 45 = 81 and value 30
    // at 171. Pressing 5 rows lower takes hold of it.
    int thumbTop = 20 + 16 + (181 - 46) * c.startValue / 30;
    clickBar(308, thumbTop + 5);
    EXPECT_EQ(bar->value, c.value);
    EXPECT_EQ(pane->delta.y, c.value) << "the pane follows";
}

// Dropping on an arrow or at the top of the trough goes to that end of the range; dropping outside
// the bar keeps the starting value, although the drag passed over row 120 on the way.
INSTANTIATE_TEST_SUITE_P(Drops, ThumbDropTest,
                         testing::Values(DropCase{"onDownArrow", 0, 308, 195, 30},
                                         DropCase{"onUpArrow", 30, 308, 25, 0},
                                         DropCase{"atTroughTop", 15, 308, 36, 0},
                                         DropCase{"outsideTheBar", 10, 400, 120, 10}),
                         [](const testing::TestParamInfo<DropCase>& info) {
                             return info.param.name;
                         });

TEST_F(ScrollTest, ThumbPressedAndReleasedInPlaceKeepsItsValue) {
    start({"release 308 60"});
    build(40);
    bar->value = 5;
    pane->scrollDraw(); // the thumb from row 58
    // Row 60 is 2 rows into the thumb, and a drag that changes nothing returns false.
    EXPECT_FALSE(clickBar(308, 60));
    EXPECT_EQ(bar->value, 5);
}

struct HoldCase {
    const char* name;
    int ticks;
    bool repeats;
};

class ArrowHoldTest : public ScrollTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(ArrowHoldTest, HeldArrowRepeatsAfterNineTicks) {
    start({"wait " + std::to_string(GetParam().ticks), "release 308 195"});
    build(40);
    EXPECT_TRUE(clickBar(308, 195));
    if (GetParam().repeats) {
        // The number of repeats is left open; the bounds only require more than the first step and
        // a stop before the end of the range.
        EXPECT_GT(bar->value, 1);
        EXPECT_LT(bar->value, 30);
    } else {
        EXPECT_EQ(bar->value, 1);
    }
    EXPECT_EQ(pane->delta.y, bar->value);
    EXPECT_EQ(pixel(302, 196), 15) << "the arrow box is raised again";
}

INSTANTIATE_TEST_SUITE_P(Holds, ArrowHoldTest,
                         testing::Values(HoldCase{"shortPress", 0, false},
                                         HoldCase{"underTheDelay", 6, false},
                                         HoldCase{"pastTheDelay", 16, true}),
                         [](const testing::TestParamInfo<HoldCase>& info) {
                             return info.param.name;
                         });

TEST_F(ScrollTest, HeldTroughPagesUntilTheThumbReachesThePointer) {
    // The wait outlasts the two pages, so it is the thumb passing the pointer that stops the
    // paging at 20, not the release.
    start({"wait 60", "release 308 120"});
    build(40);
    EXPECT_TRUE(clickBar(308, 120));
    // Pages of 10 move the thumb from row 36 to 81 (still above the pointer) and 126 (past it).
    EXPECT_EQ(bar->value, 20);
    EXPECT_EQ(pane->delta.y, 20);
}

TEST_F(ScrollTest, OneLineScrollByCopiesMatchesAFullRedraw) {
    build(40);
    bar->handleScrollKey(kbEnd);
    pane->scrollDraw();
    bar->handleScrollKey(kbUp);
    pane->scrollDraw(); // by copies
    // The picture is taken before draw paints over it; the comparison covers the frame as well as
    // the text.
    std::vector<uint8_t> copied = paneArea();
    EXPECT_EQ(pane->delta.y, 29);
    pane->draw();
    EXPECT_EQ(copied, paneArea());
    bar->handleScrollKey(kbDown);
    pane->scrollDraw();
    copied = paneArea();
    pane->draw();
    EXPECT_EQ(copied, paneArea());
    bar->handleScrollKey(kbHome);
    pane->scrollDraw(); // in full
    copied = paneArea();
    pane->draw();
    EXPECT_EQ(copied, paneArea());
}

TEST_F(ScrollTest, MirroredMouseScrollsWithTheRightButton) {
    start({"release right 308 195"});
    // start sets the buttons back to left-select, so the swap comes after it. pressAt presses the
    // left button, so the right one is pressed by hand.
    selectButton = 2;
    cancelButton = 1;
    build(40);
    Host::get().pointerMoved(308, 195);
    Host::get().buttonChanged(MouseDriver::right, true);
    Host::get().pump();
    EXPECT_TRUE(bar->clickAt(308, 195));
    EXPECT_EQ(bar->value, 1);
}

} // namespace

namespace {

// A new text is shown from its start on both axes: neither bar keeps the old text's place.
TEST_F(ScrollTest, NewLinesStartBothBarsAtZero) {
    build(40);
    PaneScrollBar across(20, 201, 300, 216, barColours);
    // 74 characters of 8 pixels need 592, against a pane 281 wide, which gives the bar below a
    // range to scroll.
    std::vector<const char*> wide = {
        "a line far wider than the pane shows, so that it scrolls across by columns", nullptr};
    TextPane both(20, 20, 300, 200, paneColours, wide.data(), &across, bar.get(), 3, 16);
    across.pane = &both;
    ASSERT_GT(across.maxValue, 0);
    across.value = 5;
    bar->value = 0;
    both.scrollDraw();
    // Confirms that the pane really has moved across, or the zeros below would prove nothing. No
    // scrollDraw follows setLines, so setLines itself must reset the delta.
    ASSERT_EQ(both.delta.x, 5);
    both.setLines(table.data());
    EXPECT_EQ(across.value, 0);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(both.delta.x, 0);
    EXPECT_EQ(both.delta.y, 0);
}

} // namespace

#include "toolkit/common/scrollMath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The usual bar: 14 pixels wide, 300 high, at (100, 50). Arrow boxes of 12, so the thumb's top
// runs from row 63 (50 + 12 + 1) over 262 rows (299 - 3 * 12 - 1) to row 325.
constexpr ScrollBarShape bar{100, 50, 13, 299};

struct ThumbCase {
    int16_t value, maxValue, top;
};

class ScrollThumbTop : public testing::TestWithParam<ThumbCase> {};

TEST_P(ScrollThumbTop, FollowsTheValueAcrossTheTrough) {
    const ThumbCase& c = GetParam();
    EXPECT_EQ(scrollThumbTop(bar, c.value, c.maxValue), c.top);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollThumbTop,
                         testing::Values(ThumbCase{0, 100, 63},    // under the up-arrow box
                                         ThumbCase{100, 100, 325}, // over the down-arrow box
                                         ThumbCase{50, 100, 194},  // 63 + 131
                                         ThumbCase{1, 3, 150},     // 63 + 87.33, truncated
                                         ThumbCase{2, 3, 237},     // 63 + 174.67, truncated
                                         ThumbCase{0, 0, 63},      // nothing to scroll
                                         // 262 * 30000 needs 32 bits
                                         ThumbCase{30000, 30000, 325},
                                         ThumbCase{15000, 30000, 194}));

struct ReleaseCase {
    int row;
    int16_t maxValue, value;
};

class ScrollReleaseValue : public testing::TestWithParam<ReleaseCase> {};

// Rows 13 (the trough's first) to 286 (its last) span the values over 273 rows.
TEST_P(ScrollReleaseValue, MapsTheReleaseRowOntoTheValues) {
    const ReleaseCase& c = GetParam();
    EXPECT_EQ(scrollReleaseValue(bar, c.row, c.maxValue), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollReleaseValue,
    testing::Values(ReleaseCase{13, 100, 0},        // top of the trough: the first page
                    ReleaseCase{286, 100, 100},     // bottom of the trough: the last
                    ReleaseCase{200, 100, 68},      // 187 * 100 / 273 = 68.5, truncated
                    ReleaseCase{14, 100, 0},        // 100 / 273
                    ReleaseCase{16, 100, 1},        // 300 / 273
                    ReleaseCase{5, 100, 0},         // on the up-arrow box
                    ReleaseCase{295, 100, 100},     // on the down-arrow box: 103, cut
                    ReleaseCase{150, 30000, 15054}, // 137 * 30000 needs 32 bits
                    ReleaseCase{200, 0, 0}));

struct KeyCase {
    uint16_t key;
    int16_t value, maxValue, pageStep;
    bool handled, notify;
    int16_t result;
};

class ScrollKey : public testing::TestWithParam<KeyCase> {};

TEST_P(ScrollKey, MovesAndTellsAsTheKeyRequires) {
    const KeyCase& c = GetParam();
    ScrollKeyResult r = scrollKey(c.key, c.value, c.maxValue, c.pageStep);
    EXPECT_EQ(r.handled, c.handled);
    EXPECT_EQ(r.notify, c.notify);
    EXPECT_EQ(r.value, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollKey,
    testing::Values(KeyCase{kbDown, 5, 5, 3, true, false, 5}, // at the end: used, not told
                    KeyCase{kbDown, 2, 5, 3, true, true, 3}, KeyCase{kbUp, 0, 5, 3, true, false, 0},
                    KeyCase{kbUp, 2, 5, 3, true, true, 1},
                    KeyCase{kbPgDn, 4, 5, 3, true, true, 5}, // cut at the end
                    KeyCase{kbPgDn, 5, 5, 3, true, true, 5}, // told even unmoved
                    KeyCase{kbPgUp, 2, 5, 3, true, true, 0},
                    KeyCase{kbHome, 3, 5, 3, true, true, 0}, KeyCase{kbEnd, 1, 5, 3, true, true, 5},
                    KeyCase{kbEnd, 0, 0, 3, true, true, 0},
                    // 32000 + 1000 would wrap round in 16 bits
                    KeyCase{kbPgDn, 32000, 32767, 1000, true, true, 32767},
                    KeyCase{0x1E61, 2, 5, 3, false, false, 2})); // 'a'

struct PressCase {
    int x, y;
    ScrollPart part;
    int16_t step;
    ScrollRect target;
};

class ScrollPressAt : public testing::TestWithParam<PressCase> {};

// The thumb of value 50 of 100 stands at rows 194-205 and is hit on rows 194-206.
TEST_P(ScrollPressAt, FindsThePartAndItsTarget) {
    const PressCase& c = GetParam();
    ScrollPress p = scrollPressAt(bar, 50, 100, 1, 20, c.x, c.y);
    EXPECT_EQ(p.part, c.part);
    EXPECT_EQ(p.thumbTop, 194);
    if (c.part == ScrollPart::thumb || c.part == ScrollPart::none) return;
    EXPECT_EQ(p.step, c.step);
    EXPECT_EQ(p.target.x1, c.target.x1);
    EXPECT_EQ(p.target.y1, c.target.y1);
    EXPECT_EQ(p.target.x2, c.target.x2);
    EXPECT_EQ(p.target.y2, c.target.y2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollPressAt,
    testing::Values(PressCase{106, 55, ScrollPart::upArrow, -1, {101, 51, 112, 62}},
                    PressCase{106, 62, ScrollPart::upArrow, -1, {101, 51, 112, 62}},
                    PressCase{106, 345, ScrollPart::downArrow, 1, {101, 337, 112, 348}},
                    PressCase{106, 337, ScrollPart::downArrow, 1, {101, 337, 112, 348}},
                    PressCase{106, 336, ScrollPart::pageDown, 20, {101, 207, 112, 336}},
                    PressCase{106, 207, ScrollPart::pageDown, 20, {101, 207, 112, 336}},
                    PressCase{106, 63, ScrollPart::pageUp, -20, {101, 63, 112, 193}},
                    PressCase{106, 193, ScrollPart::pageUp, -20, {101, 63, 112, 193}},
                    PressCase{100, 194, ScrollPart::thumb, 0, {}},
                    PressCase{106, 206, ScrollPart::thumb, 0, {}}));

TEST(ScrollDropValue, TheOutlineDroppedOnAThumbRowGivesThatThumbsValue) {
    // Fewer values than rows (every value has a row of its own) and more (rows are shared).
    for (int16_t maxValue : {int16_t(3), int16_t(100), int16_t(262), int16_t(1000)}) {
        for (int16_t start : {int16_t(0), int16_t(maxValue / 2), maxValue}) {
            for (int16_t v = 0; v <= maxValue; ++v) {
                const int top = scrollThumbTop(bar, v, maxValue);
                // Dropped where it was, the thumb keeps its value.
                EXPECT_EQ(scrollDropValue(bar, top, v, maxValue), v) << maxValue;
                // Dropped on another value's row, the thumb is drawn there again.
                const int16_t dropped = scrollDropValue(bar, top, start, maxValue);
                EXPECT_EQ(scrollThumbTop(bar, dropped, maxValue), top) << v << "/" << maxValue;
                if (maxValue <= 262) {
                    EXPECT_EQ(dropped, v) << maxValue;
                }
            }
        }
    }
    // Beyond the trough: the nearest end.
    EXPECT_EQ(scrollDropValue(bar, 20, 50, 100), 0);
    EXPECT_EQ(scrollDropValue(bar, 400, 50, 100), 100);
}

TEST(ScrollHeldPressSteps, PagingEndsWhereTheThumbReachesThePointer) {
    // The pointer on row 200: the thumb of 50 (rows 194-206) covers it.
    struct Case {
        ScrollPart part;
        int16_t value;
        int x, y;
        bool steps;
    };
    const Case cases[] = {
        {ScrollPart::pageDown, 0, 106, 200, true},   // thumb at 63-75, above the pointer
        {ScrollPart::pageDown, 50, 106, 200, false}, // on the thumb
        {ScrollPart::pageDown, 60, 106, 200, false}, // thumb passed: the trough above it
        {ScrollPart::pageUp, 100, 106, 200, true},    {ScrollPart::pageUp, 50, 106, 200, false},
        {ScrollPart::pageDown, 0, 130, 200, false},   // beside the bar
        {ScrollPart::downArrow, 100, 106, 343, true}, // arrows step whatever the value
        {ScrollPart::upArrow, 0, 106, 343, false},    {ScrollPart::thumb, 50, 106, 200, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrollHeldPressSteps(bar, c.part, c.value, 100, c.x, c.y), c.steps)
            << int(c.part) << " " << c.value << " (" << c.x << ", " << c.y << ")";
}

TEST(ScrollBarShape, ShortBarsHaveNoThumbAndShorterOnesNoInput) {
    // The thumb needs 3a + 3 = 39 rows, drawing and input 2a + 2 = 26.
    EXPECT_TRUE(scrollBarHasRoomForThumb(ScrollBarShape{0, 0, 13, 39}));
    EXPECT_FALSE(scrollBarHasRoomForThumb(ScrollBarShape{0, 0, 13, 38}));
    EXPECT_FALSE(scrollThumbShown(ScrollBarShape{0, 0, 13, 299}, 0));
    EXPECT_FALSE(scrollBarTooShort(ScrollBarShape{0, 0, 13, 26}));
    EXPECT_TRUE(scrollBarTooShort(ScrollBarShape{0, 0, 13, 25}));
    // Between the arrows of a bar without room for the thumb a press does nothing.
    EXPECT_EQ(scrollPressAt(ScrollBarShape{100, 50, 13, 30}, 0, 5, 1, 1, 106, 65).part,
              ScrollPart::none);
}

struct LimitCase {
    int lineCount, lineLength, extentX, extentY, border, charHeight;
    TextScrollLimits limits;
};

class TextScrollLimitsTest : public testing::TestWithParam<LimitCase> {};

TEST_P(TextScrollLimitsTest, LeaveTheLastPageAndColumnsInView) {
    const LimitCase& c = GetParam();
    std::vector<std::string> text(size_t(c.lineCount), std::string(size_t(c.lineLength), 'x'));
    std::vector<const char*> lines;
    for (const std::string& s : text)
        lines.push_back(s.c_str());
    lines.push_back(nullptr);
    TextScrollLimits l =
        textScrollLimits(lines.data(), c.extentX, c.extentY, c.border, c.charHeight);
    EXPECT_EQ(l.columns, c.limits.columns);
    EXPECT_EQ(l.rows, c.limits.rows);
    EXPECT_EQ(l.limitX, c.limits.limitX);
    EXPECT_EQ(l.limitY, c.limits.limitY);
    EXPECT_EQ(countTextLines(lines.data()), c.lineCount);
}

// An area of extent (300, 166) inside a 3-pixel frame: 294 / 8 = 36 columns, 160 / 16 = 10 rows.
INSTANTIATE_TEST_SUITE_P(Table, TextScrollLimitsTest,
                         testing::Values(LimitCase{3, 20, 300, 166, 3, 16, {36, 10, 0, 0}},
                                         LimitCase{30, 50, 300, 166, 3, 16, {36, 10, 14, 20}},
                                         LimitCase{10, 36, 300, 166, 3, 16, {36, 10, 0, 0}},
                                         LimitCase{30, 50, 300, 166, 3, 8, {36, 20, 14, 10}},
                                         LimitCase{30, 50, 300, 175, 3, 16, {36, 10, 14, 20}},
                                         LimitCase{0, 0, 300, 166, 3, 16, {36, 10, 0, 0}}));

TEST(TextScrollLimits, NullTableIsEmpty) {
    EXPECT_EQ(countTextLines(nullptr), 0);
    EXPECT_EQ(textScrollLimits(nullptr, 300, 166, 3, 16).limitY, 0);
}

TEST(ScrollMoveBetween, OnlySingleLineMovesAreCopied) {
    EXPECT_EQ(scrollMoveBetween(0, 4, 0, 4), ScrollMove::none);
    EXPECT_EQ(scrollMoveBetween(0, 4, 0, 5), ScrollMove::oneLineUp);
    EXPECT_EQ(scrollMoveBetween(0, 4, 0, 3), ScrollMove::oneLineDown);
    EXPECT_EQ(scrollMoveBetween(0, 4, 0, 6), ScrollMove::redraw);
    EXPECT_EQ(scrollMoveBetween(0, 4, 1, 5), ScrollMove::redraw);
    EXPECT_EQ(scrollMoveBetween(0, 4, 2, 4), ScrollMove::redraw);
}

} // namespace

namespace {

struct BandCase {
    int rows;
    bool up;
    std::vector<std::pair<int, int>> copies; // (from, to), in order
    int newBand;
};

class MoveBandsOneLine : public testing::TestWithParam<BandCase> {};

// A copy never reads a band that an earlier copy of the same move has overwritten.
TEST_P(MoveBandsOneLine, CopiesInTheOrderThatKeepsEachSource) {
    const BandCase& c = GetParam();
    std::vector<std::pair<int, int>> copies;
    int newBand =
        moveBandsOneLine(c.rows, c.up, [&](int from, int to) { copies.emplace_back(from, to); });
    EXPECT_EQ(copies, c.copies);
    EXPECT_EQ(newBand, c.newBand);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveBandsOneLine,
                         testing::Values(BandCase{3, true, {{1, 0}, {2, 1}}, 2},
                                         BandCase{3, false, {{1, 2}, {0, 1}}, 0},
                                         BandCase{1, true, {}, 0}, BandCase{1, false, {}, 0}));

} // namespace

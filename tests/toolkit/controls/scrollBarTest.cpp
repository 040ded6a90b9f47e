#include "scrollFixture.h"

#include "toolkit/core/MousePointer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A dialog holding a 14 x 300 scroll bar (arrow boxes of 12) and a view that counts the
// broadcasts reaching the bar's group.
class ScrollBarTest : public ScrollTest {
protected:
    void build(int16_t maxValue, int16_t value) {
        dialog =
            new Dialog(Point{100, 40}, Point{300, 420}, scrollColor::face, "Bar", dialogScheme);
        bar = new ScrollBar(Point{250, 10}, Point{14, 300}, scrollColor::face, barColors);
        bar->maxValue = maxValue;
        bar->value = value;
        bar->setSteps(1, 20);
        dialog->insert(bar);
        counter = new ChangeCounter;
        dialog->insert(counter);
        p = bar->screenPosition();
    }
    void TearDown() override {
        if (dialog && !dialog->owner) destroyView(dialog);
        ScrollTest::TearDown();
    }

    // The middle of the down-arrow box.
    Point downArrow() const { return Point{int16_t(p.x + 6), int16_t(p.y + 293)}; }
    // The bar's pixels, to tell whether anything was left drawn on it.
    std::vector<uint8_t> barPixels() const { return area(p.x, p.y, p.x + 13, p.y + 299); }
    // Light bevel edges between the arrow boxes: only the thumb has them there.
    int thumbPixels() const {
        return countOf(scrollColor::boxLight, p.x + 1, p.y + 13, p.x + 12, p.y + 286);
    }
    int changesFromBar() const {
        int n = 0;
        for (void* sender : counter->from)
            n += sender == bar;
        return n;
    }

    Dialog* dialog = nullptr;
    ScrollBar* bar = nullptr;
    ChangeCounter* counter = nullptr;
    Point p;
};

TEST_F(ScrollBarTest, ScrollingKeysAreUsedUpEvenWhenNothingMoves) {
    build(5, 5);
    bar->eventMask |= evKeyDown;
    desktop->insert(dialog);

    Event down = keyEvent(kbDown);
    bar->handleEvent(down);
    EXPECT_EQ(down.what, evNothing);
    EXPECT_EQ(bar->value, 5);
    EXPECT_EQ(changesFromBar(), 0);

    Event pageDown = keyEvent(kbPgDn);
    bar->handleEvent(pageDown);
    EXPECT_EQ(pageDown.what, evNothing);
    EXPECT_EQ(changesFromBar(), 1);

    Event letter = keyEvent(0x1E61);
    bar->handleEvent(letter);
    EXPECT_EQ(letter.what, evKeyDown);
    EXPECT_EQ(changesFromBar(), 1);
}

TEST_F(ScrollBarTest, SetMaxBelowTheValueQueuesOneChangeAndHidesTheThumb) {
    build(10, 5);
    desktop->insert(dialog);
    ASSERT_GT(thumbPixels(), 0);
    ASSERT_EQ(eventQueue.size(), 0);

    bar->setMax(7); // above the value: nothing to tell
    EXPECT_EQ(bar->value, 5);
    EXPECT_EQ(eventQueue.size(), 0);

    bar->setMax(0);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(bar->maxValue, 0);
    EXPECT_EQ(thumbPixels(), 0);
    ASSERT_EQ(eventQueue.size(), 1);
    Event queued;
    takeEvent(queued);
    EXPECT_EQ(queued.what, evBroadcast);
    EXPECT_EQ(queued.command, cmScrollBarChanged);
    EXPECT_EQ(queued.infoPtr, bar);
}

struct Sample {
    uint32_t tick;
    int16_t value;
    bool shownPressed;
    bool pointerInside;
};

// Samples the bar every time the program waits while a press is followed.
class HeldArrowTest : public ScrollBarTest {
protected:
    void sampleWhileTracking() {
        app->onIdle = [this] {
            if (!bar->tracking) return;
            // A sunken box has its dark edge at the top left.
            bool sunken = pixel(p.x + 1, p.y + 287) == scrollColor::boxDark;
            Point m = mousePosition();
            samples.push_back(
                Sample{Host::get().timer.ticks(), bar->value, sunken, bar->containsPoint(m)});
        };
    }
    std::vector<Sample> samples;
};

TEST_F(HeldArrowTest, StepsOnceThenRepeatsAfterNineTicksUntilRelease) {
    start({"press 362 376", "wait 20", "release 362 376", "key Esc"});
    build(100, 0);
    ASSERT_EQ(downArrow().x, 362);
    ASSERT_EQ(downArrow().y, 376);
    desktop->insert(dialog);
    sampleWhileTracking();
    run(dialog);

    ASSERT_FALSE(samples.empty());
    uint32_t pressTick = samples.front().tick;
    int16_t last = 0;
    for (const Sample& s : samples) {
        EXPECT_TRUE(s.shownPressed) << s.tick;
        // One step at the press, then one for each event read once the delay has passed: one
        // event each tick.
        int ticks = int(s.tick - pressTick);
        EXPECT_EQ(s.value, 1 + std::max(0, ticks - bar->repeatDelay)) << "tick " << ticks;
        last = s.value;
    }
    EXPECT_GT(last, 5);
    // The last step follows the last wait, just before the release is read.
    EXPECT_EQ(bar->value, last + 1);
    EXPECT_EQ(bar->tracking, 0);
    // Released: the box is raised again, and the owner heard of every step.
    EXPECT_EQ(pixel(p.x + 1, p.y + 287), scrollColor::boxLight);
    EXPECT_GE(changesFromBar(), last);
}

TEST_F(HeldArrowTest, LeavingTheArrowStopsTheStepsAndKeepsThem) {
    start({"press 362 376", "wait 14", "move 420 376", "wait 6", "release 420 376", "key Esc"});
    build(100, 0);
    sampleWhileTracking();
    run(dialog);

    // The first wait outside is the one in which the pointer left; the bar sees it after.
    int16_t whenLeft = -1;
    for (const Sample& s : samples) {
        if (s.pointerInside) continue;
        if (whenLeft >= 0) {
            EXPECT_EQ(s.value, whenLeft);
            EXPECT_FALSE(s.shownPressed);
        }
        whenLeft = s.value;
    }
    ASSERT_GT(whenLeft, 1);
    EXPECT_EQ(bar->value, whenLeft);
}

TEST_F(ScrollBarTest, ClickInTheTroughPagesOnce) {
    start({"click 362 300", "key Esc"});
    build(100, 0);
    ASSERT_EQ(p.y + 217, 300); // below the thumb at rows 13-24
    run(dialog);
    EXPECT_EQ(bar->value, 20);
}

struct DropCase {
    const char* name;
    int releaseX, releaseRow; // relative to the bar
    int16_t value;
};

class ThumbDropTest : public ScrollBarTest, public testing::WithParamInterface<DropCase> {};

// The thumb of 50 of 100 has its top at row 13 + 262 / 2 = 144; it is grabbed 6 rows lower and
// dragged to row 200 before the drop.
TEST_P(ThumbDropTest, DropsWhereTheOutlineIsAndOnlyInsideTheBar) {
    const DropCase& c = GetParam();
    start({"press 362 233", "move 362 283", "wait 2",
           "release " + std::to_string(356 + c.releaseX) + " " + std::to_string(83 + c.releaseRow),
           "key Esc"});
    build(100, 50);
    ASSERT_EQ(p.x, 356);
    ASSERT_EQ(p.y, 83);
    desktop->insert(dialog);
    std::vector<uint8_t> before = barPixels();
    bool outlineSeen = false;
    app->onIdle = [&] {
        if (bar->tracking && mousePosition().y == 283)
            outlineSeen = outlineSeen || barPixels() != before;
    };
    run(dialog);

    EXPECT_TRUE(outlineSeen);
    EXPECT_EQ(bar->value, c.value);
    EXPECT_EQ(changesFromBar() > 0, c.value != 50);
    if (c.value == 50) {
        EXPECT_EQ(barPixels(), before) << "the outline was left on the bar";
    }
}

// The outline's top (6 rows above the pointer) from row 13 to 275 spans the values: the value
// whose thumb is drawn there, (top - 13) * 100 / 262 rounded up.
INSTANTIATE_TEST_SUITE_P(
    Drops, ThumbDropTest,
    testing::Values(DropCase{"InTheTrough", 6, 200, 70}, DropCase{"TopOfTheTrough", 6, 13, 0},
                    DropCase{"OnTheUpArrow", 6, 5, 0}, DropCase{"OnTheDownArrow", 6, 295, 100},
                    DropCase{"OutsideTheBar", 60, 200, 50}, DropCase{"BelowTheBar", 6, 330, 50}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

struct ThumbClickCase {
    int16_t value;
    int grabRow; // rows below the thumb's top edge
};

class ThumbClickTest : public ScrollBarTest, public testing::WithParamInterface<ThumbClickCase> {};

// A press and release on the thumb, without moving, is no drop: whichever row of the thumb was
// pressed, the value stays and nobody is told.
TEST_P(ThumbClickTest, ClickWithoutMovingKeepsTheValue) {
    const ThumbClickCase& c = GetParam();
    // The bar lies at (356, 83) on the screen.
    const int y = scrollThumbTop(ScrollBarShape{356, 83, 13, 299}, c.value, 100) + c.grabRow;
    const std::string at = "362 " + std::to_string(y);
    start({"press " + at, "wait 2", "release " + at, "key Esc"});
    build(100, c.value);
    ASSERT_EQ(p.x, 356);
    ASSERT_EQ(p.y, 83);
    run(dialog);
    EXPECT_EQ(bar->value, c.value);
    EXPECT_EQ(changesFromBar(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ThumbClickTest,
                         testing::Values(ThumbClickCase{90, 0}, ThumbClickCase{10, 12},
                                         ThumbClickCase{50, 6}, ThumbClickCase{0, 0},
                                         ThumbClickCase{100, 11}));

TEST_F(ScrollBarTest, HeldTroughPressStopsPagingOnceTheThumbReachesThePointer) {
    // Row 100 of the bar: the thumb of 20 (rows 65-77) is still above it, that of 40
    // (rows 117-129) has passed it.
    start({"press 362 183", "wait 40", "release 362 183", "key Esc"});
    build(100, 0);
    ASSERT_EQ(p.y + 100, 183);
    run(dialog);
    EXPECT_EQ(bar->value, 40);
}

// Top, middle and bottom positions, an arrow held down and a bar with nothing to scroll.
TEST_F(ScrollBarTest, GalleryOfStates) {
    start({"press 362 376", "wait 3", "release 362 376", "key Esc"});
    dialog =
        new Dialog(Point{100, 40}, Point{360, 420}, scrollColor::face, "Scroll bars", dialogScheme);
    struct State {
        int16_t max, value;
    };
    const State states[] = {{100, 0}, {100, 50}, {100, 100}, {100, 40}, {0, 0}};
    std::vector<ScrollBar*> bars;
    for (int i = 0; i < 5; ++i) {
        auto* b = new ScrollBar(Point{int16_t(100 + 50 * i), 10}, Point{14, 300}, scrollColor::face,
                                surveyBarColors);
        b->maxValue = states[i].max;
        b->value = states[i].value;
        dialog->insert(b);
        bars.push_back(b);
    }
    bar = bars[3];
    p = bar->screenPosition();
    ASSERT_EQ(downArrow().x, 362);
    desktop->insert(dialog);
    bool shot = false;
    app->onIdle = [&] {
        if (bar->tracking && !shot)
            shot = Host::get().screenshot(testOutputFile("gallery-scrollbar.png"));
    };
    run(dialog);
    EXPECT_TRUE(shot);
    // The bar with nothing to scroll shows no thumb; the others show theirs.
    p = bars[4]->screenPosition();
    EXPECT_EQ(thumbPixels(), 0);
    p = bars[0]->screenPosition();
    EXPECT_GT(thumbPixels(), 0);
}

} // namespace

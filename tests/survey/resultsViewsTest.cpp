/*
 * Tests the two result dialogs by drawing them on a headless screen and reading back pixels, child
 * views and the command that ends them. The fixture builds an application and a desktop, and its
 * `scale` and `nolan` helpers build a dialog and hand it to `put`, which replaces the one shown
 * before. Since that destroys the earlier dialog's views, tests that compare two pictures keep
 * copies of positions and sizes, not view pointers. Geometry is often measured on a plain picture
 * first and then used to check a second dialog of the same origin and size. The last tests run the
 * dialogs modally and save screenshots.
 */
#include "survey/NolanDialog.h"
#include "survey/ScaleDialog.h"
#include "survey/programState.h"
#include "survey/scoring.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/codes.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

const uint16_t dialogScheme[5] = {15, 10, 0, 11, 10};
// The layout test derives its expected child positions from these same sizes, so a change here
// moves both the dialogs and the expectations. The marks read from the screen are located relative
// to the view instead.
constexpr Point scaleOrigin{81, 81}, scaleSize{440, 240};
constexpr Point nolanOrigin{131, 1}, nolanSize{380, 420};
constexpr uint16_t desktopColor = 12; // used by nothing the dialogs draw

// The sentences that tell which one the dialog chose.
constexpr const char* leftSentence = "Your economic views tend to the left.";
constexpr const char* centreSentence = "Your economic views are centrist.";
constexpr const char* rightSentence = "Your economic views tend to the right.";

// Colours of the pictures.
constexpr uint8_t viewBack = 1, tick = 3, grid = 3, axis = 15, marker = 14, quadrantBox = 5;
// Several names share a palette index: `tick` and `grid` are both 3, `marker` and `guide` both 14,
// and some chart labels use 14 and 6 as well. A colour therefore identifies a part only within a
// known area, which is why the checks look at chosen rows, columns or boxes.
constexpr uint8_t guide = 14, arrow = 6, innerRing = 2;

// Takes both x bounds first and then both y bounds, unlike `countOf`, which takes two corners. All
// four bounds are inclusive: the quadrant test relies on -70 to 70 being 141 columns.
int countIn(int x1, int x2, int y1, int y2, uint8_t colour) {
    return countOf(colour, x1, y1, x2, y2);
}

class ResultsViewsTest : public ::testing::Test {
protected:
    // The host is started before the palette is set and anything is drawn. The desktop starts 30
    // rows down and gets its own colour, so a dialog's pixels can't be mistaken for the
    // background.
    void SetUp() override {
        startHeadlessHost(scriptedHostSettings());
        gfxSetPalette(0, 16, programPalette);
        app = new ScriptedApp("Quorvane");
        desktop = new Desktop(Point{0, 30}, Point{640, 420}, desktopColor);
        app->insert(desktop);
        app->drawView();
    }
    void TearDown() override {
        // The dialog goes before the application, because it sits in the desktop that the
        // application holds.
        destroyView(shown);
        destroyView(app);
        removeInput();
    }

    // The verdict depends on `value`; the optional right label lets the label test vary its
    // length. The returned dialog belongs to the fixture and lasts until the next `scale` or
    // `nolan` call or the end of the test.
    ScaleDialog* scale(int16_t value, const char* rightLabel = "Right") {
        auto* d = new ScaleDialog(scaleOrigin, scaleSize, 11, "Economic Issues", dialogScheme,
                                  value, "Left", "Center", rightLabel, leftSentence, centreSentence,
                                  rightSentence);
        put(d);
        return d;
    }
    // `showUser`, `quadrants` and `positionsShown` act as switches for the mark, the quadrant
    // boxes and the position labels. With all three at 0 the chart shows just its grid and axes,
    // the form `plainChart` needs.
    NolanDialog* nolan(int16_t showUser, int16_t e, int16_t p, int16_t quadrants,
                       int16_t positionsShown, const char* title = "The Nolan Chart",
                       const char* caption = "Press SPACE for some specific positions.") {
        auto* d = new NolanDialog(nolanOrigin, nolanSize, 11, title, dialogScheme, "Personal",
                                  "Economic", caption, showUser, e, p, quadrants, positionsShown);
        put(d);
        return d;
    }
    // Shows a dialog on the desktop, in place of the one shown before.
    void put(Dialog* d) {
        // Removing the old dialog and redrawing the desktop first keeps its pixels from being read
        // as part of the new one.
        destroyView(shown);
        desktop->drawView();
        // A fatal assertion can only be used in a function returning void, which is why this step
        // is here and not in `scale` or `nolan`, which return a pointer.
        ASSERT_TRUE(d->valid(0));
        shown = d;
        desktop->insert(d);
    }

    // Walks the sibling list of the dialog's client view, where the controls live, and keeps those
    // whose dynamic type is `T` or derived from it. Insertion order is preserved, so callers can
    // rely on `front` and `back`.
    template <class T> static std::vector<T*> children(Dialog* d) {
        std::vector<T*> found;
        for (View* v = d->client->first; v; v = v->next)
            if (auto* t = dynamic_cast<T*>(v)) found.push_back(t);
        return found;
    }
    // Returns the first match, or null when there is none, so most callers assert on the result
    // before using it.
    template <class T> static T* child(Dialog* d) {
        std::vector<T*> all = children<T>(d);
        return all.empty() ? nullptr : all.front();
    }

    ScriptedApp* app = nullptr;
    Dialog* shown = nullptr;
};

// --- the scale -------------------------------------------------------------------------------

// The centre mark's column: the only colour-15 pixel on a row above the ticks, with the marker
// away at the right end.
int centreMarkColumn(Point pos, Point size) {
    // One row below the top of the centre mark, which starts at an eighth of the height, while the
    // ticks start at a quarter. With a height of 53 the mark starts at row 6, this reads row 7 and
    // the ticks begin at row 13.
    const int y = pos.y + size.y / 8 + 1;
    int found = -1, count = 0;
    for (int x = pos.x; x <= pos.x + size.x; ++x)
        if (pixel(x, y) == axis) {
            found = x;
            ++count;
        }
    // More than one match means the row crossed something other than the mark, so that fails with
    // -1 just as finding nothing does.
    return count == 1 ? found : -1;
}

// The marker: three full-height columns, and at each end rows that widen to 11 pixels toward
// the view's edge.
void expectMarkerAt(Point pos, Point size, int m) {
    // Sizes here are the offset of the last pixel, not a count, so the loops run up to and
    // including `pos.y + h`.
    const int h = size.y;
    for (int y = pos.y; y <= pos.y + h; ++y)
        for (int x = m - 1; x <= m + 1; ++x)
            ASSERT_EQ(pixel(x, y), marker) << "x " << x << " y " << y;
    for (int k = 0; k <= 5; ++k) {
        // Half widths for k = 0 to 5 are 5, 4, 3, 2, 1, 1, giving rows of 11, 9, 7, 5, 3 and 3
        // pixels. The floor of 1 is the three-pixel shaft.
        const int half = std::max(1, 5 - k);
        for (int y : {pos.y + k, pos.y + h - k}) {
            for (int x = m - half; x <= m + half; ++x)
                EXPECT_EQ(pixel(x, y), marker) << "row " << y << " x " << x;
            for (int x : {m - half - 1, m + half + 1}) {
                // A marker at either end of the scale touches the view's edge: at 5 pixels from
                // the left, its widest row would have its outside neighbour at `pos.x - 1`, which
                // belongs to another view and says nothing about the marker.
                if (x >= pos.x && x <= pos.x + size.x) {
                    EXPECT_NE(pixel(x, y), marker) << "row " << y << " x " << x;
                }
            }
        }
    }
}

// One score and where its marker belongs. Exactly one of the three ways to give the place is set
// in each case below.
struct MarkerCase {
    int16_t value;
    int fromLeft;  // the marker's column from the view's left edge, or -1
    int fromRight; // from the right edge, or -1
    bool onCentreMark;
};

// GoogleTest finds this through the argument's namespace and uses it to name the case in messages,
// instead of dumping the bytes of the struct.
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << "value " << c.value;
}

class ScaleMarkerTest : public ResultsViewsTest,
                        public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ScaleMarkerTest, MarkerSitsWhereTheScoreMapsTo) {
    const MarkerCase& c = GetParam();
    // A first dialog with the marker at the far right leaves the centre mark uncovered so its
    // column can be measured. For a score of 0 the marker would cover it.
    ScaleView* view = child<ScaleView>(scale(100));
    ASSERT_NE(view, nullptr);
    const Point pos = view->screenPosition(), size = view->size;
    const int centre = centreMarkColumn(pos, size);
    ASSERT_GT(centre, pos.x);

    // Showing the second dialog destroys the first, so `view` has to be fetched again. `pos`,
    // `size` and `centre` stay valid because both dialogs share origin and size.
    view = child<ScaleView>(scale(c.value));
    ASSERT_NE(view, nullptr);
    // A score of -100 expects `pos.x + 5` and a score of 100 expects `pos.x + size.x - 5`; the 5
    // pixels leave room for the marker's widest row. A score of 0 uses the measured column, so the
    // test needs no rounding rule of its own.
    int m = c.onCentreMark    ? centre
            : c.fromLeft >= 0 ? pos.x + c.fromLeft
                              : pos.x + size.x - c.fromRight;
    expectMarkerAt(pos, size, m);
}

INSTANTIATE_TEST_SUITE_P(Ends, ScaleMarkerTest,
                         ::testing::Values(MarkerCase{-100, 5, -1, false},
                                           MarkerCase{100, -1, 5, false},
                                           MarkerCase{0, -1, -1, true}));

// Ticks every 5 points from end to end, the axis between the ends, the centre mark above and
// below it; the marker hides one tick.
TEST_F(ResultsViewsTest, ScaleDrawsTicksAxisAndCentreMark) {
    // A score of -100 parks the marker on the leftmost tick, leaving the right end free for the
    // checks on tick length and axis end.
    ScaleView* view = child<ScaleView>(scale(-100));
    ASSERT_NE(view, nullptr);
    const Point pos = view->screenPosition(), size = view->size;
    const int h = size.y, left = pos.x + 5, right = pos.x + size.x - 5;

    // Ticks run from a quarter of the height down for half of it. With h = 53 that is rows 13 to
    // 39, and the checks below look at both ends and at the row just beyond each.
    const int tickRow = pos.y + h / 4;
    int ticks = 0;
    for (int x = pos.x; x <= pos.x + size.x; ++x)
        ticks += pixel(x, tickRow) == tick;
    // From -100 to 100 in steps of 5 there are 200 / 5 + 1 = 41 ticks.
    EXPECT_EQ(ticks, 41 - 2); // one under the marker, one under the centre mark
    EXPECT_EQ(pixel(right, tickRow), tick);
    EXPECT_EQ(pixel(right, tickRow + h / 2), tick);
    EXPECT_EQ(pixel(right, tickRow - 1), viewBack);
    EXPECT_EQ(pixel(right, tickRow + h / 2 + 1), viewBack);

    const int axisRow = pos.y + h / 2;
    // Starts at `left + 2` because the marker's shaft covers `left - 1` to `left + 1`.
    for (int x = left + 2; x <= right; ++x) {
        if (pixel(x, axisRow - 1) != axis) { // not the centre mark
            ASSERT_EQ(pixel(x, axisRow), axis) << x;
        }
    }
    EXPECT_EQ(pixel(right + 1, axisRow), viewBack);

    const int centre = centreMarkColumn(pos, size);
    ASSERT_GT(centre, left);
    // The centre mark is longer than the ticks: it starts at an eighth of the height and runs for
    // three quarters of it, rows 6 to 45 when h = 53.
    EXPECT_EQ(pixel(centre, pos.y + h / 8), axis);
    EXPECT_EQ(pixel(centre, pos.y + h / 8 + 3 * h / 4), axis);
    EXPECT_EQ(pixel(centre, pos.y + h / 8 - 1), viewBack);
    EXPECT_EQ(pixel(centre, pos.y + h / 8 + 3 * h / 4 + 1), viewBack);
    // The distance between the ends may be odd, and then no column is exactly in the middle, so
    // the two halves may differ by one.
    EXPECT_NEAR(centre - left, right - centre, 1);
}

struct SentenceCase {
    int16_t value;
    const char* sentence;
};

void PrintTo(const SentenceCase& c, std::ostream* os) {
    *os << "value " << c.value;
}

class ScaleSentenceTest : public ResultsViewsTest,
                          public ::testing::WithParamInterface<SentenceCase> {};

// The verdict is the last text of the dialog, shown centred.
TEST_P(ScaleSentenceTest, ThresholdsChooseTheSentence) {
    // The value reaches the dialog through `scale`, and `back` is the verdict because it is the
    // last text inserted.
    std::vector<TextView*> texts = children<TextView>(scale(GetParam().value));
    ASSERT_FALSE(texts.empty());
    // The stored text carries a leading character 3, the centring mark, ahead of the sentence, so
    // the comparison has to include it.
    EXPECT_EQ(std::string(texts.back()->text), std::string(1, '\3') + GetParam().sentence);
}

// The cases straddle both thresholds: -33 is still left and -32 is centre, 32 is still centre and
// 33 is right. The ends and the middle are covered too.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ScaleSentenceTest,
    ::testing::Values(SentenceCase{-100, leftSentence}, SentenceCase{-33, leftSentence},
                      SentenceCase{-32, centreSentence}, SentenceCase{0, centreSentence},
                      SentenceCase{32, centreSentence}, SentenceCase{33, rightSentence},
                      SentenceCase{100, rightSentence}));

// The right label ends at the same place whatever its length; the centre label and the verdict
// are centred across the dialog.
TEST_F(ResultsViewsTest, ScaleLabelsKeepTheirPlaces) {
    // Finds the rightmost column with label ink in the label rows, relative to the client. Of the
    // three labels there, the right one reaches furthest.
    auto lastLabelColumn = [this](Dialog* d) {
        const Point client = d->client->screenPosition();
        int last = -1;
        for (int y = client.y + 20; y < client.y + 45; ++y)
            for (int x = client.x; x <= client.x + d->client->size.x; ++x)
                if (pixel(x, y) == 5) last = std::max(last, x);
        return last - client.x;
    };
    // Both labels end in the letter "t", so their last inked columns can be compared directly;
    // words ending in different letters could differ by the shape of the letter alone.
    const int shortEnd = lastLabelColumn(scale(0, "Right"));
    const int longEnd = lastLabelColumn(scale(0, "Interventionist"));
    EXPECT_EQ(shortEnd, longEnd);
    EXPECT_LT(shortEnd, shown->client->size.x);
    EXPECT_GT(shortEnd, shown->client->size.x - 40);

    // Measured on the dialog with the long label, which is the one now shown.
    const Point client = shown->client->screenPosition();
    const int mid = client.x + shown->client->size.x / 2;
    struct Band {
        int y1, y2, halfWidth;
        uint8_t colour;
    };
    // The first band holds the centre label and is kept to 60 pixels either side so the left and
    // right labels stay out of it; the second holds the verdict, in its own colour. The rows match
    // the heights of 25 that the layout test expects.
    for (Band band : {Band{client.y + 20, client.y + 44, 60, 5},
                      Band{client.y + 125, client.y + 149, 180, 1}}) {
        int first = 9999, last = -1;
        for (int y = band.y1; y <= band.y2; ++y)
            for (int x = mid - band.halfWidth; x <= mid + band.halfWidth; ++x)
                if (pixel(x, y) == band.colour) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_GE(last, 0);
        // Compares the middle of the ink, not of the text's box. Letters needn't fill their cells
        // evenly, hence the tolerance of 4.
        EXPECT_NEAR((first + last) / 2, mid, 4) << band.y1;
    }
}

// Expected place of one child, relative to the dialog's client. Width and height are pixel counts,
// one more than the view's `size` holds.
struct Place {
    int16_t x; // centred for -1
    int16_t y, width, height;
};

// The children in the order they are inserted, laid out from the dialog's own width and
// height, not its client's.
void expectLayout(Dialog* d, const std::vector<Place>& places) {
    size_t i = 0;
    for (View* v = d->client->first; v; v = v->next, ++i) {
        ASSERT_LT(i, places.size());
        const Place& p = places[i];
        // A centred child is checked for its centring option instead of a number, so the
        // expectation doesn't depend on the client's width.
        if (p.x < 0)
            EXPECT_TRUE(v->options & ofCenterX) << i;
        else
            EXPECT_EQ(v->origin.x, p.x) << i;
        EXPECT_EQ(v->origin.y, p.y) << i;
        EXPECT_EQ(v->size.x + 1, p.width) << i;
        EXPECT_EQ(v->size.y + 1, p.height) << i;
    }
    // Catches a missing child; an extra one is already stopped by the check against
    // `places.size()` in the loop.
    EXPECT_EQ(i, places.size());
}

TEST_F(ResultsViewsTest, ChildrenAreLaidOutFromTheDialogSize) {
    const int16_t w = scaleSize.x, h = scaleSize.y;
    ScaleDialog* d = scale(0, "Interventionist");
    ASSERT_NE(child<Button>(d), nullptr);
    EXPECT_EQ(child<Button>(d)->helpCtx, 1);
    // The right label's x follows from its 15 letters at 8 pixels each and a margin of 18: 440 -
    // 120 - 18 = 302. The last two rows before the verdict are nested boxes, the inner one 3
    // pixels in on every side.
    expectLayout(d, {{-1, int16_t(h - 80), 75, 32},
                     {2, 20, 140, 25},
                     {-1, 20, 140, 25},
                     {int16_t(w - 8 * 15 - 18), 20, 140, 25},
                     {-1, 50, int16_t(w - 20), 60},
                     {-1, 53, int16_t(w - 26), 54},
                     {-1, 125, int16_t(w - 20), 25}});

    const int16_t nw = nolanSize.x, nh = nolanSize.y;
    std::vector<Place> nolanPlaces = {{-1, int16_t(nh - 80), 75, 32},
                                      {22, 14, int16_t(nw - 44), int16_t(nh - 144)},
                                      {25, 17, int16_t(nw - 50), int16_t(nh - 150)}};
    // The letters are centred as a block of 8 rows of 16 pixels: (420 - 97 - 128) / 2 = 97 for the
    // first, then 113, and so on to 209 for the last.
    for (int16_t i = 0; i < 8; ++i) // "Personal", one letter a row
        nolanPlaces.push_back({6, int16_t((nh - 97 - 16 * 8) / 2 + 16 * i), 10, 16});
    nolanPlaces.push_back({-1, int16_t(nh - 132), int16_t(nw - 20), 25});
    nolanPlaces.push_back({-1, int16_t(nh - 112), int16_t(nw - 20), 25});
    expectLayout(nolan(0, 0, 0, 0, 0), nolanPlaces);
}

// --- the Nolan Chart -------------------------------------------------------------------------

struct Chart {
    Point pos;
    Point size;
    int left, right, top, bottom; // the grid's edges on the screen
    int axisX, axisY;             // the axes' crossing
};

// The grid and the axes as the plain chart (no quadrants, positions or mark) shows them.
Chart plainChart(NolanChartView* view) {
    // The edges start out reversed, 9999 for the minimums and -1 for the maximums, so the first
    // matching pixel sets all four. The axes stay at -1 if they are never found.
    Chart c{view->screenPosition(), view->size, 9999, -1, 9999, -1, -1, -1};
    for (int y = c.pos.y; y <= c.pos.y + c.size.y; ++y)
        for (int x = c.pos.x; x <= c.pos.x + c.size.x; ++x) {
            const uint8_t colour = pixel(x, y);
            if (colour != grid && colour != axis) continue;
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x);
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
        }
    // The vertical axis is the one line of axis colour meeting the grid's top row, and the
    // horizontal axis likewise meets its left column, so one row and one column are enough to find
    // the crossing.
    for (int x = c.left; x <= c.right; ++x)
        if (pixel(x, c.top) == axis) c.axisX = x;
    for (int y = c.top; y <= c.bottom; ++y)
        if (pixel(c.left, y) == axis) c.axisY = y;
    return c;
}

TEST_F(ResultsViewsTest, ChartGridAndAxesSpanTheView) {
    NolanChartView* view = child<NolanChartView>(nolan(0, 0, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    const Chart c = plainChart(view);
    // The 5 pixel border between grid and view edge is where the arrowheads are drawn.
    EXPECT_EQ(c.left, c.pos.x + 5);
    EXPECT_EQ(c.right, c.pos.x + c.size.x - 5);
    EXPECT_EQ(c.top, c.pos.y + 5);
    EXPECT_EQ(c.bottom, c.pos.y + c.size.y - 5);
    EXPECT_NEAR(c.axisX - c.left, c.right - c.axisX, 1);
    EXPECT_NEAR(c.axisY - c.top, c.bottom - c.axisY, 1);
    // 21 lines each way: on the top row, the 21 columns of the vertical lines.
    int columns = 0;
    // One row below the top line no horizontal grid line is in the way, so the columns that aren't
    // background are exactly the vertical lines. 21 lines make 20 gaps, 10 points each over a
    // range of -100 to 100.
    for (int x = c.left; x <= c.right; ++x)
        columns += pixel(x, c.top + 1) != viewBack;
    EXPECT_EQ(columns, 21);
}

// The target's rings, read downwards from its centre: colour 2 at radius 2, 6, 10 and colour 6
// at 4, 8, 12.
void expectTargetAt(int x, int y) {
    // The guide line also runs downwards from the mark, so finding ring colours here shows that
    // the target is drawn over it.
    for (int r = 2; r <= 12; r += 2)
        EXPECT_EQ(pixel(x, y + r), r % 4 == 2 ? innerRing : arrow) << "radius " << r;
}

TEST_F(ResultsViewsTest, CentreScoresPutTheTargetOnTheCrossingOverCentrists) {
    // The crossing is measured on a plain chart because the labels and the target of the next
    // dialog hide it.
    const Chart c = plainChart(child<NolanChartView>(nolan(0, 0, 0, 0, 0)));
    // With positions shown, the "Centrists" label lies at 0, 0 as well, so this also checks that
    // the target is drawn on top of the labels.
    NolanChartView* view = child<NolanChartView>(nolan(1, 0, 0, 0, 1));
    ASSERT_NE(view, nullptr);
    expectTargetAt(c.axisX, c.axisY);
    // Guide lines from the crossing to the left and bottom of the grid, each with its arrowhead.
    for (int d = -1; d <= 1; ++d) {
        EXPECT_EQ(pixel(c.left + 10, c.axisY + d), guide);
        EXPECT_EQ(pixel(c.axisX + d, c.bottom - 10), guide);
    }
    // An arrowhead's base is 11 pixels wide and lies on the view's own edge, 5 pixels outside the
    // grid. The checks one pixel further out pin its width.
    for (int i = -5; i <= 5; ++i) {
        EXPECT_EQ(pixel(c.pos.x, c.axisY + i), arrow) << i;
        EXPECT_EQ(pixel(c.axisX + i, c.pos.y + c.size.y), arrow) << i;
    }
    EXPECT_NE(pixel(c.pos.x, c.axisY + 6), arrow);
    EXPECT_NE(pixel(c.axisX + 6, c.pos.y + c.size.y), arrow);
    // No guide line above or right of the mark.
    EXPECT_NE(pixel(c.axisX, c.top + 10), guide);
    EXPECT_NE(pixel(c.right - 10, c.axisY), guide);
}

TEST_F(ResultsViewsTest, CornerScoresRunTheGuideTheFullHeight) {
    const Chart c = plainChart(child<NolanChartView>(nolan(0, 0, 0, 0, 0)));
    // The lowest economic and highest personal score put the mark at the grid's top left corner:
    // the guide down spans the whole height and the guide to the left has no length.
    nolan(1, -100, 100, 0, 0);
    expectTargetAt(c.left, c.top);
    // Starts at 13 because the rings reach radius 12, and stops before the bottom row, where the
    // arrowhead takes over.
    for (int y = c.top + 13; y < c.bottom; ++y)
        for (int d = -1; d <= 1; ++d)
            ASSERT_EQ(pixel(c.left + d, y), guide) << y;
    EXPECT_EQ(pixel(c.left, c.bottom), arrow);
    // Zero length across: the top grid line right of the rings is untouched.
    EXPECT_EQ(pixel(c.left + 13, c.top), grid);
    EXPECT_EQ(pixel(c.left + 13, c.top + 1), viewBack);
}

struct Caption {
    int16_t e, p;
};
// The centres of the four quadrants in score units, halfway between the axes and the grid's edges.
constexpr Caption captionCentres[] = {{-50, 50}, {50, 50}, {-50, -50}, {50, -50}};

TEST_F(ResultsViewsTest, QuadrantBoxesCoverTheGridWithTheirCaptions) {
    NolanChartView* view = child<NolanChartView>(nolan(0, 0, 0, 1, 0));
    ASSERT_NE(view, nullptr);
    const Point pos = view->screenPosition();
    for (Caption q : captionCentres) {
        // The program's own mapping from score to pixel gives the centre, so this test checks what
        // is drawn around that point and not the mapping itself.
        const int cx = pos.x + chartOffsetAcross(view->size.x, q.e);
        const int cy = pos.y + chartOffsetUp(view->size.y, q.p);
        // 141 columns by 101 rows, from the inclusive offsets of 70 and 50 on each side of the
        // centre.
        const int box = 141 * 101;
        const int title = countIn(cx - 70, cx + 70, cy - 28, cy - 12, 14);
        const int lines = countIn(cx - 70, cx + 70, cy - 8, cy + 24, 15);
        EXPECT_GT(title, 40);
        EXPECT_GT(lines, 80);
        // The three counts must add up to the whole box. A grid line showing through, or text
        // outside its own rows, would leave the sum short.
        EXPECT_EQ(countIn(cx - 70, cx + 70, cy - 50, cy + 50, quadrantBox) + title + lines, box);
        // The column left of the box and the row below it must have none of its colour, which
        // fixes the box's size as well as its filling.
        EXPECT_EQ(countIn(cx - 71, cx - 71, cy - 50, cy + 50, quadrantBox), 0);
        EXPECT_EQ(countIn(cx - 70, cx + 70, cy + 51, cy + 51, quadrantBox), 0);
        // The title is centred over the box.
        EXPECT_GT(countIn(cx - 48, cx - 1, cy - 28, cy - 12, 14), 10);
        EXPECT_GT(countIn(cx + 1, cx + 48, cy - 28, cy - 12, 14), 10);
    }
}

struct Position {
    const char* label;
    int16_t e, p;
    uint8_t colour;
};
// The order matters: it is the order in which labels are expected to cover each other, so the test
// treats a later entry as lying on top of an earlier one.
constexpr Position positionTable[] = {
    {"Libertarians", 60, 85, 7}, {"Socialists", -70, 80, 14}, {"Democrats", -40, 40, 6},
    {"Centrists", 0, 0, 15},     {"Republicans", 40, -40, 6}, {"Religious Right", 55, -85, 14},
    {"Communists", -70, -50, 2}, {"Fascists", -35, -70, 14},  {"Totalitarians", -60, -90, 7},
};

// Each label is written in its colour, centred in a box that blanks the grid; later labels may
// cover earlier ones, and no quadrant box appears.
TEST_F(ResultsViewsTest, PositionLabelsBlankTheGridInTheirColours) {
    NolanChartView* view = child<NolanChartView>(nolan(0, 0, 0, 0, 1));
    ASSERT_NE(view, nullptr);
    const Point pos = view->screenPosition();
    struct Box {
        int x1, x2, y1, y2;
    };
    std::vector<Box> boxes;
    for (const Position& p : positionTable) {
        const int px = pos.x + chartOffsetAcross(view->size.x, p.e);
        const int py = pos.y + chartOffsetUp(view->size.y, p.p);
        // Half of 8 pixels per character: "Libertarians" has 12 letters, so its box reaches 48
        // pixels to each side. The height is always 8 pixels up and down.
        const int half = 4 * int(std::strlen(p.label));
        boxes.push_back(Box{px - half, px + half, py - 8, py + 8});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const uint8_t colour = positionTable[i].colour;
        int leftHalf = 0, rightHalf = 0;
        for (int y = b.y1; y <= b.y2; ++y)
            for (int x = b.x1; x <= b.x2; ++x) {
                // Pixels under any later box are left out, since they show that label's colour or
                // background instead of this one's.
                bool covered = false;
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    covered |= x >= boxes[j].x1 && x <= boxes[j].x2 && y >= boxes[j].y1 &&
                               y <= boxes[j].y2;
                if (covered) continue;
                const uint8_t got = pixel(x, y);
                ASSERT_TRUE(got == viewBack || got == colour)
                    << positionTable[i].label << " at " << x << ", " << y << ": " << int(got);
                // The conditional picks which counter to increase. Requiring ink in both halves
                // shows that the label is spread around its centre and not pushed to one side.
                if (got == colour) (x < (b.x1 + b.x2) / 2 ? leftHalf : rightHalf) += 1;
            }
        EXPECT_GT(leftHalf, 10) << positionTable[i].label;
        EXPECT_GT(rightHalf, 10) << positionTable[i].label;
    }
    EXPECT_EQ(countIn(pos.x, pos.x + view->size.x, pos.y, pos.y + view->size.y, quadrantBox), 0);
}

// The vertical axis label is written downwards, one letter a row, on the chart's left.
TEST_F(ResultsViewsTest, VerticalLabelRunsDownTheLeftSide) {
    std::vector<TextView*> texts = children<TextView>(nolan(0, 0, 0, 0, 0));
    std::string letters;
    // The letters are picked out by their column, x = 6, which the other texts don't use. Joining
    // them in insertion order must spell the label from top to bottom.
    for (TextView* t : texts)
        if (t->origin.x == 6) {
            EXPECT_EQ(std::strlen(t->text), 1u);
            letters += t->text;
        }
    EXPECT_EQ(letters, "Personal");
}

// Both dialogs end through their default OK button (Enter) or Esc.
TEST_F(ResultsViewsTest, DialogsEndWithOkOrEsc) {
    for (uint16_t key : {kbEnter, kbEsc}) {
        for (int kind = 0; kind < 2; ++kind) {
            Dialog* d =
                kind == 0
                    ? static_cast<Dialog*>(new ScaleDialog(
                          scaleOrigin, scaleSize, 11, "Economic Issues", dialogScheme, 10, "Left",
                          "Center", "Right", leftSentence, centreSentence, rightSentence))
                    : new NolanDialog(nolanOrigin, nolanSize, 11, "The Nolan Chart", dialogScheme,
                                      "Personal", "Economic", "", 0, 0, 0, 1, 0);
            // The key is posted before `execView`, which doesn't return until the dialog ends, so
            // there would be no later chance to send it. These dialogs bypass `put`, so the test
            // destroys them itself.
            Event e;
            e.what = evKeyDown;
            e.keyCode = key;
            postEvent(e);
            EXPECT_EQ(desktop->execView(d), key == kbEnter ? cmOK : cmCancel) << kind;
            destroyView(d);
        }
    }
}

// Pictures of the screens as the results show them.
TEST_F(ResultsViewsTest, Screenshots) {
    // Nothing is compared here: the test passes when each picture could be saved, and the files
    // are meant to be looked at. The four dialogs cover the scale, the quadrants, the positions
    // and the user's mark over the positions.
    const std::string dir = testOutputFolder().string();
    scale(-45, "Right");
    EXPECT_TRUE(Host::get().screenshot(dir + "/results-scale.png"));
    nolan(0, 0, 0, 1, 0);
    EXPECT_TRUE(Host::get().screenshot(dir + "/results-nolan-quadrants.png"));
    nolan(0, 0, 0, 0, 1, "The Nolan Chart: Some Positions", "Press SPACE to see where you stand.");
    EXPECT_TRUE(Host::get().screenshot(dir + "/results-nolan-positions.png"));
    nolan(1, -40, 60, 0, 1, "The Nolan Chart: Your Position",
          "Here's where you stand on this chart.");
    EXPECT_TRUE(Host::get().screenshot(dir + "/results-nolan-you.png"));
}

} // namespace

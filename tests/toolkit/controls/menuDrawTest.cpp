/*
 * Checks what the menus draw, pixel by pixel, on a headless 640 x 480 screen. A test builds the
 * bar, queues key and pointer steps, then queues a probe that copies what it sees into the test's
 * own variables while the menus are still open. Nothing happens until run() plays the steps in
 * order, so the expectations on those variables stand after it. Tables of cases drive three such
 * tests: colours inside rectangles, the screen saved under a box, and where a box lands near the
 * screen's edge. The last test sets another palette and checks a screenshot file as well.
 */
#include "menuFixture.h"

#include "tests/support/readPng.h"
#include "tests/support/testFiles.h"

#include <string>

namespace {

// --- pixels at the places the drawing rules fix -------------------------------------------------

enum class Expect { none, some, all };

struct PixelCase {
    const char* name;
    bool zeroDisabled;
    std::vector<std::string> steps;
    bool redrawBox; // draw the open box again as a whole before looking
    // Corners of the rectangle, both inclusive: a single row has y1 == y2.
    int x1, y1, x2, y2;
    uint16_t color;
    // Text asks for some: its strokes fill part of the rectangle, so neither an empty nor a solid
    // one passes.
    Expect expect;
};

using menuColor::bar, menuColor::light, menuColor::dark, menuColor::text, menuColor::hot,
    menuColor::disabled, menuColor::highlight, menuColor::highlightText;

// The bar: Survey's label from x = 16 (its highlight 8-72), Options' from 96, baseline 22.
// The Survey box: (8, 30), 152 x 72; entry k has its baseline on row 49 + 16k; its accelerator
// texts end on x = 150. The Options box: (88, 30), 184 wide.
const PixelCase pixelCases[] = {
    {"BarBackground", false, {}, false, 300, 2, 300, 27, bar, Expect::all},
    {"BarRaisedTop", false, {}, false, 2, 0, 637, 1, light, Expect::all},
    {"BarRaisedLeft", false, {}, false, 0, 0, 1, 27, light, Expect::all},
    {"BarRaisedBottom", false, {}, false, 2, 28, 639, 29, dark, Expect::all},
    {"BarRaisedRight", false, {}, false, 638, 2, 639, 29, dark, Expect::all},
    {"TitleHotLetter", false, {}, false, 16, 7, 23, 22, hot, Expect::some},
    {"TitleText", false, {}, false, 24, 7, 63, 22, text, Expect::some},
    {"TitleRestHasNoHotColour", false, {}, false, 24, 2, 87, 27, hot, Expect::none},
    {"NextTitleStartsAfterGap", false, {}, false, 96, 7, 103, 22, hot, Expect::some},
    {"HighlightFill", false, {"key F10"}, false, 10, 6, 15, 23, highlight, Expect::all},
    {"HighlightSunkenLeft", false, {"key F10"}, false, 8, 4, 9, 23, dark, Expect::all},
    {"HighlightSunkenTop", false, {"key F10"}, false, 10, 4, 70, 5, dark, Expect::all},
    {"HighlightSunkenRight", false, {"key F10"}, false, 71, 6, 72, 25, light, Expect::all},
    {"HighlightSunkenBottom", false, {"key F10"}, false, 10, 24, 70, 25, light, Expect::all},
    {"HighlightedTitleText", false, {"key F10"}, false, 24, 7, 63, 22, highlightText, Expect::some},
    {"HighlightedTitleNoPlainText", false, {"key F10"}, false, 10, 6, 70, 23, text, Expect::none},
    {"OtherTitleNotHighlighted", false, {"key F10"}, false, 73, 4, 95, 25, bar, Expect::all},
    {"GreyedTitle", true, {}, false, 16, 7, 63, 22, disabled, Expect::some},
    {"GreyedTitleNoHotColour", true, {}, false, 8, 4, 250, 25, hot, Expect::none},
    {"GreyedTitleNotHighlighted", true, {"key F10"}, false, 8, 4, 72, 25, highlight, Expect::none},
    {"BoxRaisedLeft", false, {"key Alt+S"}, false, 8, 30, 9, 99, light, Expect::all},
    {"BoxRaisedTop", false, {"key Alt+S"}, false, 8, 30, 158, 31, light, Expect::all},
    {"BoxRaisedRight", false, {"key Alt+S"}, false, 158, 32, 159, 101, dark, Expect::all},
    {"BoxRaisedBottom", false, {"key Alt+S"}, false, 10, 100, 159, 101, dark, Expect::all},
    {"BoxBackgroundRightOfTexts", false, {"key Alt+S"}, false, 151, 50, 157, 64, bar, Expect::all},
    {"HighlightBandOfEntry", false, {"key Alt+S"}, false, 12, 33, 15, 48, highlight, Expect::all},
    {"EntryDrawLeavesBaselineRow",
     false,
     {"key Alt+S"},
     false,
     10,
     49,
     157,
     49,
     highlight,
     Expect::none},
    {"HighlightBandEndsInside",
     false,
     {"key Alt+S"},
     false,
     151,
     34,
     155,
     48,
     highlight,
     Expect::all},
    {"RowAboveBandUntouched", false, {"key Alt+S"}, false, 10, 32, 157, 32, bar, Expect::all},
    {"MarginsBesideBandUntouched", false, {"key Alt+S"}, false, 156, 33, 157, 48, bar, Expect::all},
    {"WholeBoxDrawHighlightsItemRect",
     false,
     {"key Alt+S"},
     true,
     12,
     33,
     15,
     48,
     highlight,
     Expect::all},
    {"WholeBoxDrawLeavesBaselineRow",
     false,
     {"key Alt+S"},
     true,
     10,
     49,
     157,
     49,
     highlight,
     Expect::none},
    {"HighlightedLabel", false, {"key Alt+S"}, false, 24, 34, 47, 49, highlightText, Expect::some},
    {"AcceleratorStart", false, {"key Alt+S"}, false, 111, 34, 118, 49, hot, Expect::some},
    {"AcceleratorEnd", false, {"key Alt+S"}, false, 143, 34, 150, 49, hot, Expect::some},
    {"GapBeforeAccelerator", false, {"key Alt+S"}, false, 24, 34, 110, 49, hot, Expect::none},
    {"DisabledEntryLabel", false, {"key Alt+S"}, false, 16, 50, 103, 65, disabled, Expect::some},
    {"DisabledEntryAccelerator",
     false,
     {"key Alt+S"},
     false,
     111,
     50,
     150,
     65,
     disabled,
     Expect::some},
    {"DisabledEntryNoHotColour", false, {"key Alt+S"}, false, 10, 50, 157, 65, hot, Expect::none},
    {"SeparatorDarkRows", false, {"key Alt+S"}, false, 10, 72, 157, 73, dark, Expect::all},
    {"SeparatorLightRow", false, {"key Alt+S"}, false, 10, 74, 157, 74, light, Expect::all},
    {"SeparatorClearAbove", false, {"key Alt+S"}, false, 10, 66, 157, 71, bar, Expect::all},
    {"SeparatorClearBelow", false, {"key Alt+S"}, false, 10, 75, 157, 80, bar, Expect::all},
    {"SeparatorUnderPointerFilled",
     false,
     {"press 20 15", "move 40 72"},
     false,
     12,
     65,
     155,
     71,
     highlight,
     Expect::all},
    {"SeparatorUnderPointerDarkRows",
     false,
     {"press 20 15", "move 40 72"},
     false,
     12,
     72,
     155,
     73,
     dark,
     Expect::all},
    {"SeparatorUnderPointerLightRow",
     false,
     {"press 20 15", "move 40 72"},
     false,
     12,
     74,
     155,
     74,
     light,
     Expect::all},
    {"SeparatorUnderPointerFilledBelow",
     false,
     {"press 20 15", "move 40 72"},
     false,
     12,
     75,
     155,
     80,
     highlight,
     Expect::all},
    {"SubMenuTriangle", false, {"key Alt+O"}, false, 255, 82, 262, 97, text, Expect::some},
    {"CheckMarkInFirstCell",
     false,
     {"key Alt+O"},
     false,
     96,
     34,
     103,
     49,
     highlightText,
     Expect::some},
};

// GoogleTest finds this through the argument's namespace and prints the name in failure messages
// instead of the struct's bytes, so it has to stay beside the type.
void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuPixels : public MenuTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(MenuPixels, DrawsByTheRules) {
    const PixelCase& c = GetParam();
    build();
    // build() has already drawn the bar with its titles enabled, so it is drawn again for the grey
    // to reach the screen.
    if (c.zeroDisabled) {
        app->disableCommand(0);
        bar->drawView();
    }
    inputs(c.steps);
    // A value that no expectation accepts: the ASSERT in the probe leaves just the lambda, not the
    // test, and the case then still fails below.
    int found = -1;
    then([&] {
        // The box painted as a whole, with its highlighted entry, must give the same band as the
        // drawing that opening it left.
        if (c.redrawBox) {
            MenuBox* box = openBox();
            ASSERT_TRUE(box);
            box->drawView();
        }
        found = countOf(c.color, c.x1, c.y1, c.x2, c.y2);
    });
    run();
    // Both ends count, hence the + 1: BarRaisedTop, from (2, 0) to (637, 1), is 636 x 2 = 1272
    // pixels.
    int area = (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1);
    switch (c.expect) {
    case Expect::none:
        EXPECT_EQ(found, 0);
        break;
    case Expect::some:
        EXPECT_GT(found, 0);
        EXPECT_LT(found, area);
        break;
    case Expect::all:
        EXPECT_EQ(found, area);
        break;
    }
    // Runs after the loop has ended, so the picture shows the screen as the quit left it, which
    // need not be what the probe counted.
    if (HasFailure()) {
        std::string shot = testOutputFile(std::string("menu-") + c.name + ".png");
        Host::get().screenshot(shot);
    }
}

// The case's name becomes the last part of the test's name, so names must be unique in the table
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Menus, MenuPixels, ::testing::ValuesIn(pixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the screen under a box
// ------------------------------------------------------------------------

// One title whose box has `entries` entries with labels of `chars` characters.
MenuItem* oneTitle(int entries, int chars) {
    MenuItem* m = new SubMenuItem("~B~ig", 0x3000, 0);
    for (int i = 0; i < entries; ++i) {
        // The tildes mark the hot letter and take no room on screen: with chars = 40 the string
        // has 42 characters but fills 40 cells.
        std::string label = "~" + std::string(1, char('a' + i)) + "~" + std::string(chars - 1, 'x');
        appendSubItem(m, new MenuItem(label.c_str(), uint16_t(1100 + i), 0, 0, nullptr, nullptr));
    }
    return m;
}

// Writes a pattern below the bar, so that a misplaced save or restore shows.
void paintPattern() {
    // Call this after build(), whose drawing would paint over it. One pixel to the right changes
    // the value by 7 modulo 16 and one row down by 3, so a block put back one off in either
    // direction shows. The pattern repeats after 16 pixels either way.
    uint8_t* screen = Host::get().video.page(0);
    for (int y = 30; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            screen[y * 640 + x] = uint8_t((x * 7 + y * 3) % 16);
}

struct SaveCase {
    const char* name;
    int entries;
    int chars;
    bool onHeap;
};

// The boxes measure 336 x 56, 176 x 200 and 336 x 200 pixels: one that is just wide or just tall
// still goes to page 1, one that is both does not.
const SaveCase saveCases[] = {
    {"ShortWideBoxOnPageOne", 3, 40, false},
    {"TallNarrowBoxOnPageOne", 12, 20, false},
    {"TallWideBoxOnHeap", 12, 40, true},
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuSave : public MenuTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(MenuSave, KeepsAndRestoresTheScreenUnderTheBox) {
    const SaveCase& c = GetParam();
    build(oneTitle(c.entries, c.chars));
    paintPattern();
    std::vector<uint8_t> before = screenCopy();
    // Cells are 8 pixels wide, with one spare on either side of the label; entries are 16 rows
    // high, with 8 rows beyond them. Three entries of 40 characters give 8 * 42 = 336 by 16 * 3 +
    // 8 = 56.
    int width = 8 * (c.chars + 2), height = 16 * c.entries + 8;
    int16_t saveX = -1, saveY = -1;
    bool buffer = false, pageOneHoldsScreen = false;
    input("key Alt+B");
    then([&] {
        MenuBox* box = openBox();
        ASSERT_TRUE(box);
        ASSERT_EQ(box->origin, (Point{8, 30}));
        saveX = box->saveX;
        saveY = box->saveY;
        buffer = box->saveBuffer != nullptr;
        // Zero marks a box kept on the heap, with no block on page 1 to compare;
        // pageOneHoldsScreen then stays false, as expected below.
        if (saveY == 0) return;
        pageOneHoldsScreen = true;
        // saveY is the bottom row of the saved block, so its top is saveY - height + 1: for height
        // 56, 320 - 55 = 265. The other side of the comparison starts at the box's own corner, (8,
        // 30), in the earlier copy.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pageOneHoldsScreen &=
                    pixel(saveX + x, saveY - height + 1 + y, 1) == before[(30 + y) * 640 + 8 + x];
    });
    input("key Esc");
    run();
    // The block stands against the right edge of the page, its left side rounded down to a
    // multiple of 8: 639 - 336 = 303 gives 296, and 639 - 176 = 463 gives 456.
    EXPECT_EQ(saveX, (639 - width) & ~7);
    EXPECT_EQ(saveY, c.onHeap ? 0 : 320);
    EXPECT_EQ(buffer, c.onHeap);
    EXPECT_EQ(pageOneHoldsScreen, !c.onHeap);
    // Compares the whole screen, so a highlight left behind on the bar fails it too.
    EXPECT_TRUE(screenCopy() == before);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuSave, ::testing::ValuesIn(saveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- placement
// -------------------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    int chars; // of the box's one entry
    // Expected left edge. Widths are 8 * (chars + 2): 176 fits from 440 up to 616; 256 would pass
    // 640 and moves to 384; 736 is wider than the screen and stops at 0.
    int16_t x;
};

// The second title starts at 432, so its box hangs from x = 440.
const PlaceCase placeCases[] = {
    {"FittingBoxHangsBelowTitle", 20, 440},
    {"BoxPastRightEdgeMovesLeft", 30, 640 - 256},
    {"BoxWiderThanScreenStopsAtZero", 90, 0},
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuPlace : public MenuTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MenuPlace, KeepsBoxOnScreen) {
    const PlaceCase& c = GetParam();
    // Fifty letters and two cells of space on each side take 8 * (50 + 4) = 432 pixels of the bar,
    // which pushes the second title and its box toward the right edge.
    MenuItem* m = new SubMenuItem(("~A~" + std::string(49, 'a')).c_str(), 0x1E00, 0);
    appendSubItem(m, new MenuItem("~O~ne", 1100, 0, 0, nullptr, nullptr));
    appendItem(m, new SubMenuItem(("~B~" + std::string(15, 'b')).c_str(), 0x3000, 0));
    std::string label = "~W~" + std::string(c.chars - 1, 'w');
    appendSubItem(m, new MenuItem(label.c_str(), 1101, 0, 0, nullptr, nullptr));
    build(m);
    paintPattern();
    std::vector<uint8_t> before = screenCopy();
    Point origin{-1, -1};
    uint8_t leftEdge = 0;
    input("key Alt+B");
    then([&] {
        MenuBox* box = openBox();
        ASSERT_TRUE(box);
        origin = box->origin;
        // At row 40 the pattern holds 0, 8 and 8 at the three expected positions, so finding the
        // light colour, 15, shows that the box was painted there and not just given that origin.
        leftEdge = pixel(c.x, 40);
    });
    input("key Esc");
    run();
    EXPECT_EQ(origin, (Point{c.x, 30}));
    EXPECT_EQ(leftEdge, menuColor::light);
    EXPECT_TRUE(screenCopy() == before);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuPlace, ::testing::ValuesIn(placeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- gallery
// ---------------------------------------------------------------------------------------

TEST_F(MenuTest, GalleryShowsOpenBox) {
    // The survey program's palette and colours.
    const uint8_t palette[16 * 3] = {0,  0,  0,  42, 0,  12, 63, 20, 12, 61, 52, 23,
                                     0,  35, 0,  0,  0,  42, 37, 63, 12, 63, 40, 35,
                                     28, 4,  26, 18, 15, 22, 33, 33, 34, 49, 50, 51,
                                     13, 28, 33, 18, 44, 48, 24, 63, 63, 63, 63, 63};
    gfxSetPalette(0, 16, palette);
    // In the order of the fixture's menuColors: light, dark, text, hot, disabled, highlight,
    // highlighted text. Some numbers serve twice here, so a colour no longer tells which rule drew
    // it.
    const uint16_t surveyColors[MenuView::colorCount] = {15, 10, 5, 1, 10, 15, 5};
    build(nullptr, surveyColors, 11, 12);
    bool written = false;
    Point origin{-1, -1};
    int edge = -1, background = -1;
    input("key Alt+O");
    then([&] {
        // No ASSERT here, so the picture is written even when no box opened; the origin left at
        // (-1, -1) then fails the test.
        if (MenuBox* box = openBox()) origin = box->origin;
        // The Options box's raised left edge in the survey's light colour, its face in the bar's.
        edge = countOf(15, 88, 30, 89, 80);
        // The box spans x = 88 to 271; without two pixels of edge on each side, 90 to 269 makes
        // 180.
        background = countOf(11, 90, 32, 269, 32); // the row above the first entry
        written = Host::get().screenshot(testOutputFile("gallery-menu.png"));
    });
    input("key Esc");
    run();
    EXPECT_EQ(origin, (Point{88, 30}));
    EXPECT_EQ(edge, 2 * 51);
    EXPECT_EQ(background, 180);
    // The picture is the screen: the edge white, the face colour 11 through the palette.
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(written);
    ASSERT_TRUE(readPng(testOutputFile("gallery-menu.png"), pixels, width, height));
    ASSERT_EQ(width * height, 640 * 480);
    EXPECT_EQ(pixels[40 * 640 + 88], 0xFFFFFFu);
    // Point (150, 32) on the face. Six bits widen to eight as 4v + v / 16: 49 gives 196 + 3 = 199,
    // or 0xC7.
    EXPECT_EQ(pixels[32 * 640 + 150], 0xC7CBCFu); // (49, 50, 51)
}

} // namespace

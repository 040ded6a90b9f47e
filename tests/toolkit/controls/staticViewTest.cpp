/*
 * Checks the toolkit's passive views (plain and framed text, a bare bevel, a picture stored as
 * runs), mostly by painting them in a dialog and reading the screen back. A test creates its view,
 * opens the dialog, then compares colours at offsets from screenPosition(). A view's size is the
 * offset of its last column and row, so p.x + size.x is still inside it and one more is outside.
 */
#include "controlsFixture.h"

#include "toolkit/common/bevel.h"
#include "toolkit/controls/BevelPanel.h"
#include "toolkit/controls/FramedTextView.h"
#include "toolkit/controls/PictureView.h"
#include "toolkit/controls/TextView.h"

#include <cstring>

namespace {

constexpr uint16_t ink = 0, paper = 15;

using StaticViewTest = ControlsTest;

TEST_F(StaticViewTest, MarkedTextIsCentredOtherTextStartsInsideTheLeftEdge) {
    auto* left = add<TextView>(Point{30, 20}, Point{200, 20}, ink, paper, "AB", 0);
    auto* centred = add<TextView>(Point{30, 60}, Point{200, 21}, ink, paper,
                                  "\x03"
                                  "AB",
                                  0);
    // Ten characters of 8 pixels need 80 columns, twice what the view has, so uncut text would
    // show up to its right.
    auto* narrow = add<TextView>(Point{30, 100}, Point{40, 20}, ink, paper, "ABCDEFGHIJ", 0);
    openDialog();

    struct Expect {
        TextView* view;
        int textLeft; // where the first character's cell starts
    };
    // The leading \x03 asks for centring and takes no cell itself. "AB" is 16 pixels wide, so it
    // starts 8 left of the middle: 100 - 8 = 92 columns into the 200-pixel view.
    const Expect expects[] = {
        {left, left->screenPosition().x + 1},
        {centred, centred->screenPosition().x + (centred->size.x + 1) / 2 - 8},
    };
    Span spans[2];
    for (int i = 0; i < 2; ++i) {
        Point p = expects[i].view->screenPosition();
        Point s = expects[i].view->size;
        spans[i] = spanOf(ink, p.x, p.y, p.x + s.x, p.y + s.y);
        ASSERT_FALSE(spans[i].empty());
        spans[i].minX -= expects[i].textLeft;
        spans[i].maxX -= expects[i].textLeft;
        EXPECT_GE(spans[i].minX, 0);
        EXPECT_LE(spans[i].maxX, 15);
        // A 16-row glyph centred on the middle row.
        EXPECT_GE(spans[i].minY, p.y + s.y / 2 - 8);
        EXPECT_LE(spans[i].maxY, p.y + s.y / 2 + 7);
        // The views are 20 and 21 rows high, so rows too are made relative, to each view's own
        // middle, before the two spans can be compared.
        spans[i].minY -= p.y + s.y / 2;
        spans[i].maxY -= p.y + s.y / 2;
    }
    EXPECT_EQ(spans[0].minX, spans[1].minX) << "the same glyphs, moved";
    EXPECT_EQ(spans[0].maxX, spans[1].maxX);
    EXPECT_EQ(spans[0].minY, spans[1].minY);

    Point p = narrow->screenPosition();
    EXPECT_EQ(countOf(ink, p.x + narrow->size.x + 1, p.y, p.x + narrow->size.x + 60,
                      p.y + narrow->size.y),
              0)
        << "cut at the view's edge";
    EXPECT_EQ(pixel(p.x + narrow->size.x + 1, p.y + 10), dialogColor);
}

TEST_F(StaticViewTest, SetTextReusesALongEnoughBuffer) {
    auto* v = add<TextView>(Point{30, 20}, Point{200, 20}, ink, paper, "Question 10", 0);
    char* buffer = v->text;
    // "Question 9" and its terminator take 11 bytes and fit where the 12 of "Question 10" were.
    // "Question 100" needs 13, so for it only the contents are checked, not the address.
    EXPECT_TRUE(v->setText("Question 9"));
    EXPECT_EQ(v->text, buffer);
    EXPECT_STREQ(v->text, "Question 9");
    EXPECT_TRUE(v->setText("Question 100"));
    EXPECT_STREQ(v->text, "Question 100");
    EXPECT_TRUE(v->valid(0));
}

TEST_F(StaticViewTest, TextViewWithoutTextFailsTheConstructionCheck) {
    // This view is never inserted into a group, so the test has to destroy it itself.
    auto* v = new TextView(Point{0, 0}, Point{10, 10}, ink, paper, nullptr, 0);
    EXPECT_FALSE(v->valid(0));
    destroyView(v);
}

TEST_F(StaticViewTest, FramedTextSitsInsideItsBevel) {
    auto* v = add<FramedTextView>(Point{30, 20}, Point{200, 30}, ink, paper, 14, 8, "AB",
                                  bevelRaised, 3, 0);
    openDialog();
    Point p = v->screenPosition();
    Point s = v->size;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pixel(p.x + i, p.y + s.y / 2), 14);
        EXPECT_EQ(pixel(p.x + s.x - i, p.y + s.y / 2), 8);
    }
    // The bevel covers columns 0 to 2, column 3 is a gap in the paper colour, and the two
    // character cells span columns 4 to 19.
    EXPECT_EQ(pixel(p.x + 3, p.y + s.y / 2), paper);
    Span text = spanOf(ink, p.x, p.y, p.x + s.x, p.y + s.y);
    EXPECT_GE(text.minX, p.x + 4);
    EXPECT_LE(text.maxX, p.x + 4 + 15);
}

TEST_F(StaticViewTest, BevelPanelFramesWhatLiesBeneath) {
    auto* panel = new BevelPanel(Point{30, 20}, Point{60, 40}, 15, 8, 2, bevelSunken);
    openDialog();
    dialog->insert(panel);
    Point p = panel->screenPosition();
    // The marks lie on the first column and row inside the 2-pixel bevel, so a bevel one pixel too
    // thick would erase them. They are set after the dialog has painted and before the panel is
    // redrawn.
    setPixel(p.x + 2, p.y + 20, 5);
    setPixel(p.x + 30, p.y + 2, 5);
    panel->drawView();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pixel(p.x + i, p.y + 20), 8) << "dark left edge " << i;
        EXPECT_EQ(pixel(p.x + 30, p.y + i), 8) << "dark top edge " << i;
        EXPECT_EQ(pixel(p.x + panel->size.x - i, p.y + 20), 15) << "light right edge " << i;
        EXPECT_EQ(pixel(p.x + 30, p.y + panel->size.y - i), 15) << "light bottom edge " << i;
    }
    EXPECT_EQ(pixel(p.x + 2, p.y + 20), 5) << "the inside is left alone";
    EXPECT_EQ(pixel(p.x + 30, p.y + 2), 5);
    EXPECT_EQ(pixel(p.x + 30, p.y + 20), dialogColor);
}

TEST_F(StaticViewTest, PictureRunsFillTheInsideFromTheBottomRow) {
    // Inside 4 x 3 pixels: bottom row 1 1 1 1, middle 2 2 3 3, top 4 4 4 4; the last run lies
    // beyond the inside and must not reach the bevel.
    static const uint8_t runs[] = {1, 4, 2, 2, 3, 2, 4, 4, 6, 4};
    static const uint16_t bevel[2] = {15, 8};
    // Each pair in runs is a colour and a length, and 5 is the number of pairs. The first four
    // lengths, 4 + 2 + 2 + 4, fill the 12 inside pixels; the fifth pair, colour 6, has no room
    // left.
    auto* v = add<PictureView>(Point{31, 20}, Point{8, 7}, 0, bevel, runs, 5, bevelSunken, 2);
    openDialog();
    Point p = v->screenPosition();
    ASSERT_NE(p.x % 8, 0) << "placed inside an 8-pixel column";
    const uint8_t expected[3][4] = {{4, 4, 4, 4}, {2, 2, 3, 3}, {1, 1, 1, 1}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(pixel(p.x + 2 + col, p.y + 2 + row), expected[row][col])
                << "row " << row << " column " << col;
    for (int col = 0; col < 8; ++col) {
        // These are the inner rows of the 2-pixel edges. The corner at column 6 of the upper row
        // belongs to the dark top, the one at column 1 of the lower row to the light bottom; only
        // the outer ring's side column differs.
        EXPECT_EQ(pixel(p.x + col, p.y + 1), col < 7 ? 8 : 15) << "top edge " << col;
        EXPECT_EQ(pixel(p.x + col, p.y + 5), col < 1 ? 8 : 15) << "bottom edge " << col;
    }
    EXPECT_EQ(pixel(p.x - 1, p.y + 3), dialogColor);
    EXPECT_EQ(pixel(p.x + 8, p.y + 3), dialogColor);
}

} // namespace

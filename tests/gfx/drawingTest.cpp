/*
 * Checks the drawing calls by drawing on a headless video page and reading its pixels back. A
 * table of operations runs through two shared tests, one for clipping and one for exclusive-or;
 * the other tests pin down exact shapes, often with a count of inked pixels so that stray ink
 * shows too. Setting mode 18 again between cases clears the page and restores the default colour,
 * clip, write mode and box width. The last test reads the marks of written rows instead of pixels.
 */
#include "GfxFixture.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Drawing operations that all cross the rectangle (100..199, 50..149) from outside.
struct DrawOp {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing. Each sets its own
    // position and shape but leaves clip and write mode to the test.
    void (*draw)();
};

const uint8_t runs[] = {1, 200, 2, 200, 3, 250, 4, 250, 5, 250, 6, 250, 7, 250, 8, 250};
const uint8_t hatch[4] = {0x66, 0x99, 0x66, 0x99};
const int16_t triangle[] = {60, 40, 240, 100, 120, 200};

// A new entry must leave some ink inside the rectangle and some outside it, or the clip test
// proves nothing, and must not write a pixel twice.
const DrawOp drawOps[] = {
    {"LineTo", [] { gfxMoveTo(50, 60), gfxLineTo(250, 140); }},
    {"LineRel", [] { gfxMoveTo(150, 0), gfxLineRel(10, 300); }},
    {"DashRel", [] { gfxMoveTo(80, 100), gfxDashRel(200, 0, 0xF0F0); }},
    {"Points",
     [] {
         // Points with x from 102 to 198 have y from 51 to 99 and fall inside the rectangle; the
         // rest lie outside.
         for (int i = 0; i < 300; i += 3)
             gfxPoint(i, i / 2);
     }},
    {"FillRectClipped", [] { gfxFillRectClipped(80, 220, 40, 160); }},
    {"Box", [] { gfxSetBoxWidth(3, 5), gfxBox(90, 150, 45, 120); }},
    {"Polygon", [] { gfxFillPolygon(triangle, 3); }},
    {"Circle", [] { gfxMoveTo(150, 100), gfxCircle(70); }},
    {"Runs", [] { gfxMoveTo(80, 160), gfxDisplayRuns(runs, 8, 150); }},
    {"Pattern", [] { gfxFillPattern(0, 300, 0, 300, hatch); }},
    {"Text", [] { gfxMoveTo(60, 100), gfxText("\xDB Clipped text \xB2\xDB", 17); }},
};

class DrawOpTest : public GfxFixture, public ::testing::WithParamInterface<DrawOp> {};

TEST_P(DrawOpTest, StaysInsideTheClipAndTheActivePage) {
    const Rect clip{100, 199, 50, 149};
    gfxSetClip(clip.minX, clip.maxX, clip.minY, clip.maxY);
    gfxSetColor(5);
    GetParam().draw();
    const Rect ink = inkBounds(0);
    // An empty page gives minX 640 and maxX -1, so this reports missing ink by name before the
    // bounds are judged.
    ASSERT_LE(ink.minX, ink.maxX) << "nothing drawn";
    EXPECT_TRUE(clip.contains(ink.minX, ink.minY) && clip.contains(ink.maxX, ink.maxY))
        << ink.minX << ".." << ink.maxX << ", " << ink.minY << ".." << ink.maxY;
    EXPECT_EQ(inkCount(1), 0);
}

// A pixel written twice under exclusive-or cancels itself, 5 ^ 5 = 0, and would be missing from
// the page that replace mode drew.
TEST_P(DrawOpTest, WritesEachPixelOnceSoExclusiveOrTwiceRestores) {
    gfxSetColor(5);
    GetParam().draw();
    const std::vector<uint8_t> replaced = pageCopy(0);

    // Clears the page but also resets colour and write mode, so both must be set after it.
    gfxSetMode(18);
    gfxSetColor(5);
    gfxSetWriteMode(3);
    GetParam().draw();
    EXPECT_EQ(pageCopy(0), replaced) << "exclusive-or over black differs from replace";

    paintPattern(0);
    const std::vector<uint8_t> before = pageCopy(0);
    GetParam().draw();
    // Guards the last check, which an operation that draws nothing would pass as well.
    EXPECT_NE(pageCopy(0), before);
    GetParam().draw();
    EXPECT_EQ(pageCopy(0), before);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ops, DrawOpTest, ::testing::ValuesIn(drawOps),
                         [](const auto& info) { return std::string(info.param.name); });

using Drawing = GfxFixture;

TEST_F(Drawing, FillRectIsCutOnlyToThePageWhileTheClippedFillKeepsToTheClip) {
    struct Case {
        bool clipped;
        Rect fill, expected;
    };
    // The first fill ignores the clip and stops at the page edge. The last lies left of column
    // 100, so its expected bounds are the ones inkBounds gives for an empty page.
    const Case cases[] = {
        {false, {-20, 700, 300, 900}, {0, 639, 300, 479}},
        {false, {120, 130, 10, 20}, {120, 130, 10, 20}},
        {true, {-20, 700, -5, 120}, {100, 199, 50, 120}},
        {true, {0, 90, 0, 479}, {640, -1, 480, -1}},
    };
    for (const Case& c : cases) {
        gfxSetMode(18);
        gfxSetClip(100, 199, 50, 149);
        gfxSetColor(9);
        if (c.clipped)
            gfxFillRectClipped(c.fill.minX, c.fill.maxX, c.fill.minY, c.fill.maxY);
        else
            gfxFillRect(c.fill.minX, c.fill.maxX, c.fill.minY, c.fill.maxY);
        const Rect ink = inkBounds();
        EXPECT_EQ(ink.minX, c.expected.minX);
        EXPECT_EQ(ink.maxX, c.expected.maxX);
        EXPECT_EQ(ink.minY, c.expected.minY);
        EXPECT_EQ(ink.maxY, c.expected.maxY);
        // Empty bounds need their own case: the product would be -640 * -480, a full page.
        const int area =
            ink.minX > ink.maxX ? 0 : (ink.maxX - ink.minX + 1) * (ink.maxY - ink.minY + 1);
        EXPECT_EQ(inkCount(), area) << "not solid";
    }
}

TEST_F(Drawing, LinesIncludeBothEndsAndMoveThePositionToTheEnd) {
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {{10, 10, 40, 10},    {20, 50, 20, 5},      {5, 5, 35, 35},
                          {100, 100, 90, 160}, {300, 200, 200, 180}, {7, 7, 7, 7}};
    for (const Case& c : cases) {
        gfxSetMode(18);
        gfxMoveTo(c.x0, c.y0);
        gfxLineTo(c.x1, c.y1);
        EXPECT_EQ(pixel(c.x0, c.y0), 15);
        EXPECT_EQ(pixel(c.x1, c.y1), 15);
        // One pixel for each step along the longer axis, plus the start: (100,100) to (90,160)
        // takes 61, and a line onto its own start takes 1.
        EXPECT_EQ(inkCount(), std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)) + 1);
        EXPECT_EQ(gfxGetX(), c.x1);
        EXPECT_EQ(gfxGetY(), c.y1);
    }
    gfxSetMode(18);
    gfxMoveTo(5, 5);
    gfxLineRel(30, 30);
    for (int i = 0; i <= 30; ++i)
        EXPECT_EQ(pixel(5 + i, 5 + i), 15) << i;
    EXPECT_EQ(gfxGetX(), 35);
}

TEST_F(Drawing, DashPatternRunsFromBit15AndRepeats) {
    const uint16_t patterns[] = {0x8000, 0x0001, 0xF0F0, 0xCCCC, 0xA001};
    for (uint16_t pattern : patterns) {
        gfxSetMode(18);
        gfxMoveTo(0, 10);
        gfxDashRel(39, 0, pattern);
        for (int x = 0; x < 40; ++x) {
            // Bit 15 belongs to x = 0 and bit 0 to x = 15, then it starts over: 0xA001 lights 0,
            // 2, 15, 16, 18, 31 and so on.
            const bool on = (pattern << (x % 16)) & 0x8000;
            EXPECT_EQ(pixel(x, 10) != 0, on) << std::hex << pattern << " at " << std::dec << x;
        }
        EXPECT_EQ(gfxGetX(), 39);
    }
    // Downwards too: the pattern follows the line, not the screen.
    gfxSetMode(18);
    gfxMoveTo(50, 100);
    // Four pixels on and twelve off, counted from the start: y 100 to 97 are lit, 96 to 85 dark,
    // and 84 begins the repeat.
    gfxDashRel(0, -20, 0xF000);
    EXPECT_EQ(pixel(50, 100), 15);
    EXPECT_EQ(pixel(50, 97), 15);
    EXPECT_EQ(pixel(50, 96), 0);
    EXPECT_EQ(pixel(50, 84), 15);
    EXPECT_EQ(gfxGetY(), 80);
}

TEST_F(Drawing, BoxEdgesHaveTheSetThickness) {
    struct Case {
        int rows, cols;
    };
    // Zero rows leave only the side bands. With 12 and 12 the bands overlap in the 20-pixel box
    // and fill it.
    const Case cases[] = {{1, 1}, {2, 3}, {3, 1}, {0, 2}, {12, 12}};
    const Rect box{10, 29, 40, 59};
    for (const Case& c : cases) {
        gfxSetMode(18);
        gfxSetBoxWidth(c.rows, c.cols);
        gfxBox(box.minX, box.maxX, box.minY, box.maxY);
        // Scans one pixel beyond the box, so an edge that grows outwards fails too.
        for (int y = box.minY - 1; y <= box.maxY + 1; ++y)
            for (int x = box.minX - 1; x <= box.maxX + 1; ++x) {
                const bool edge =
                    box.contains(x, y) && (y < box.minY + c.rows || y > box.maxY - c.rows ||
                                           x < box.minX + c.cols || x > box.maxX - c.cols);
                ASSERT_EQ(pixel(x, y) != 0, edge)
                    << c.rows << "x" << c.cols << " at " << x << "," << y;
            }
    }
}

TEST_F(Drawing, PolygonCoversItsInteriorAndOutline) {
    // A right triangle with a 45-degree side: exactly the pixels with x + y <= 40.
    const int16_t right[] = {10, 10, 30, 10, 10, 30};
    gfxFillPolygon(right, 3);
    for (int y = 5; y < 35; ++y)
        for (int x = 5; x < 35; ++x)
            ASSERT_EQ(pixel(x, y) != 0, x >= 10 && y >= 10 && x + y <= 40) << x << "," << y;

    // A U shape: the notch between the arms stays empty.
    gfxSetMode(18);
    const int16_t u[] = {100, 100, 160, 100, 160, 160, 140, 160,
                         140, 120, 120, 120, 120, 160, 100, 160};
    gfxFillPolygon(u, 8);
    EXPECT_EQ(pixel(110, 150), 15);
    EXPECT_EQ(pixel(150, 150), 15);
    EXPECT_EQ(pixel(130, 110), 15);
    EXPECT_EQ(pixel(130, 150), 0);
    // The outer square has 61 pixels a side with its outline. The notch loses columns 121 to 139
    // and rows 121 to 160, because its edges at 120 and 140 are inked.
    EXPECT_EQ(inkCount(), 61 * 61 - 19 * 40);

    // Degenerate polygons still show their one point or line.
    gfxSetMode(18);
    const int16_t flat[] = {200, 200, 220, 200};
    gfxFillPolygon(flat, 2);
    EXPECT_EQ(inkCount(), 21);
}

TEST_F(Drawing, CircleIsRoundAndSymmetric) {
    const int radii[] = {0, 1, 4, 12, 50, 100};
    const int cx = 300, cy = 240;
    for (int r : radii) {
        gfxSetMode(18);
        gfxMoveTo(cx, cy);
        gfxCircle(r);
        EXPECT_EQ(pixel(cx + r, cy), 15) << r;
        EXPECT_EQ(pixel(cx - r, cy), 15) << r;
        EXPECT_EQ(pixel(cx, cy + r), 15) << r;
        EXPECT_EQ(pixel(cx, cy - r), 15) << r;
        // Radius 0 is a single pixel at the centre, so only larger circles have a hollow one.
        if (r > 0) {
            EXPECT_EQ(pixel(cx, cy), 0);
        }
        for (int dy = -r - 2; dy <= r + 2; ++dy)
            for (int dx = -r - 2; dx <= r + 2; ++dx) {
                const bool on = pixel(cx + dx, cy + dy) != 0;
                // Mirroring in both axes and swapping dx with dy together tie all eight octants to
                // one another.
                ASSERT_EQ(on, pixel(cx - dx, cy + dy) != 0) << r;
                ASSERT_EQ(on, pixel(cx + dx, cy - dy) != 0) << r;
                ASSERT_EQ(on, pixel(cx + dy, cy + dx) != 0) << r;
                if (on) {
                    // Keeps the outline within a pixel of the true radius; at radius 1 the corner
                    // (1,1) would still pass, at a distance of 1.41.
                    ASSERT_LT(std::abs(std::hypot(dx, dy) - r), 1.0)
                        << r << ": " << dx << "," << dy;
                }
            }
        EXPECT_EQ(gfxGetX(), cx);
    }
}

TEST_F(Drawing, FarOutsideCoordinatesAreCutNotWrapped) {
    gfxMoveTo(-100000, 5);
    gfxLineTo(100000, 5);
    EXPECT_EQ(inkCount(), 640);
    // The width of this range does not fit an int, so the fill has to cut the ends before
    // subtracting. Rows 400 to 479 add 80 full rows to the line at row 5.
    gfxFillRect(INT_MIN, INT_MAX, 400, INT_MAX);
    EXPECT_EQ(inkCount(), 640 + 640 * 80);
    gfxSetMode(18);
    // The corners are the limits of int16_t, so the edge lengths of 65535 no longer fit that type.
    const int16_t huge[] = {-32768, -32768, 32767, -32768, 32767, 32767, -32768, 32767};
    gfxFillPolygon(huge, 4);
    EXPECT_EQ(inkCount(), 640 * 480);
    gfxSetMode(18);
    gfxMoveTo(320, 240);
    // The page lies wholly inside this circle, so its outline never crosses it.
    gfxCircle(1000000);
    gfxMoveTo(1000000, 100);
    gfxText("far", 3);
    gfxMoveTo(-1000000, 100);
    gfxText("far", 3);
    // Both pages are blank here, so the zero count below covers the circle, the two texts and this
    // copy together.
    gfxCopyRect(-100000, 100000, -100000, 100000, 0, 100000, 1, 0);
    EXPECT_EQ(inkCount(), 0);
}

} // namespace

// The window looks only at the rows the kit marks as written, so every drawing path must mark
// the rows it touches: a full-width block fill, a span fill, text, a line and a page copy.
TEST_F(Drawing, MarksExactlyTheRowsItWrites) {
    std::array<uint8_t, VideoMemory::height> rows{};
    auto marked = [&](int page = 0) {
        // Taking the marks also clears them, which is why each check below sees only the rows of
        // the latest call.
        video().takeWrittenRows(page, rows);
        std::vector<int> out;
        for (int y = 0; y < VideoMemory::height; ++y)
            if (rows[size_t(y)]) out.push_back(y);
        return out;
    };
    auto range = [](int first, int last) {
        std::vector<int> out;
        for (int y = first; y <= last; ++y)
            out.push_back(y);
        return out;
    };
    // Drops the marks left from setting up the page.
    marked();
    gfxSetColor(4);
    gfxFillRect(0, 639, 100, 103);
    EXPECT_EQ(marked(), range(100, 103));
    gfxFillRect(10, 20, 7, 8);
    EXPECT_EQ(marked(), range(7, 8));
    gfxMoveTo(5, 300);
    gfxLineTo(50, 302);
    EXPECT_EQ(marked(), range(300, 302));
    gfxSetTextJustify(-1, -1);
    gfxMoveTo(40, 215);
    gfxText("Hi", 2);
    std::vector<int> text = marked();
    ASSERT_FALSE(text.empty());
    // Text 16 rows high with its bottom at 215 may reach from 200 to 215, but letters need not
    // touch each of these rows, so only the limits are checked.
    EXPECT_GE(text.front(), 200);
    EXPECT_LE(text.back(), 215);
    gfxCopyRect(0, 639, 0, 10, 0, 400, 1, 0);
    // The target y names the bottom row of the copy: 11 rows placed at 400 cover 390 to 400.
    EXPECT_EQ(marked(0), range(390, 400));
}

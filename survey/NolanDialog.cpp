/*
 * Draws a two-axis chart of economic against personal scores and lays out the dialog around it.
 * The dialog's constructor passes the scores and switches to the chart view, which keeps them and
 * reads them at each draw. The chart's layers place themselves through chartPoint, which turns a
 * score pair into screen coordinates, so they stay aligned with the grid at any view size.
 * Captions and group labels come from two fixed tables.
 */
#include "survey/NolanDialog.h"

#include "survey/dialogParts.h"
#include "survey/scoring.h"
#include "toolkit/common/bevel.h"
#include "toolkit/controls/BevelPanel.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/drawing.h"

#include "gfx/gfx.h"

#include <cstring>
#include <new>

namespace {

constexpr uint16_t gridColor = 3;
constexpr uint16_t axisColor = 15;
// Must divide 100 evenly, or the grid misses its far edge and the axes: 10 gives 21 lines each
// way, while 30 would stop at 80.
constexpr int gridStep = 10;

constexpr uint16_t positionBlankColor = 1;
constexpr uint16_t quadrantBoxColor = 5;
constexpr uint16_t quadrantTitleColor = 14;
constexpr uint16_t quadrantLineColor = 15;
constexpr int quadrantHalfWidth = 70;
constexpr int quadrantHalfHeight = 50;

constexpr uint16_t guideColor = 14;
constexpr uint16_t arrowColor = 6;
constexpr uint16_t innerRingColor = 2;
constexpr int arrowRows = 6;
constexpr int outerRings[] = {12, 8, 4};
constexpr int innerRings[] = {10, 6, 2};

constexpr uint16_t childColor = 11; // the backgrounds of the texts
constexpr uint16_t axisLabelColor = 1;
constexpr uint16_t captionColor = 5;
constexpr uint16_t chartColor = 1;
// The height is also the line spacing of the vertical label; the 16 in the constructor's centring
// sum has to change with it.
constexpr Point letterSize{10, 16};

// Text centred both ways on (x, y) in the current colour.
void centredText(int x, int y, const char* text) {
    gfxSetTextJustify(0, 0);
    gfxMoveTo(x, y);
    gfxText(text, int(std::strlen(text)));
}

} // namespace

// Drawn in this order, so a later label covers an earlier one where they meet. The count must
// match the entries: a missing one would leave a null label for strlen.
const NolanPosition nolanPositions[nolanPositionCount] = {
    {"Libertarians", 60, 85, 7}, {"Socialists", -70, 80, 14}, {"Democrats", -40, 40, 6},
    {"Centrists", 0, 0, 15},     {"Republicans", 40, -40, 6}, {"Religious Right", 55, -85, 14},
    {"Communists", -70, -50, 2}, {"Fascists", -35, -70, 14},  {"Totalitarians", -60, -90, 7},
};

// The centres lie halfway along each axis half. Positive scores mean freedom and negative ones
// control, so (50, -50) is economic freedom with personal control.
const NolanQuadrant nolanQuadrants[nolanQuadrantCount] = {
    {-50, 50, "LIBERAL", "Personal freedom", "Economic control"},
    {50, 50, "LIBERTARIAN", "Personal freedom", "Economic freedom"},
    {-50, -50, "POPULIST", "Personal control", "Economic control"},
    {50, -50, "CONSERVATIVE", "Personal control", "Economic freedom"},
};

NolanChartView::NolanChartView(Point origin, Point size, uint16_t color, int16_t showUser,
                               int16_t economic, int16_t personal, int16_t showQuadrants,
                               int16_t showPositions)
    : View(origin, size, color), showUser(showUser), economic(economic), personal(personal),
      showQuadrants(showQuadrants), showPositions(showPositions) {}

NolanChartView::~NolanChartView() = default;

// Later layers paint over earlier ones, which is why the user's mark comes last. The colour
// returned by beginViewDrawing has to reach endViewDrawing, so an early return between them would
// skip the restore.
void NolanChartView::draw() {
    View::draw();
    const int oldColor = beginViewDrawing(0);
    setClip();
    drawGrid();
    if (showQuadrants) drawQuadrants();
    if (showPositions) drawPositions();
    if (showUser) drawUserMark();
    endViewDrawing(oldColor, 0);
}

// The screen position is asked for on each call instead of being stored, so the chart follows its
// dialog. Higher personal scores give smaller y values.
Point NolanChartView::chartPoint(int16_t economicScore, int16_t personalScore) {
    const Point pos = screenPosition();
    return Point{int16_t(pos.x + chartOffsetAcross(size.x, economicScore)),
                 int16_t(pos.y + chartOffsetUp(size.y, personalScore))};
}

void NolanChartView::drawGrid() {
    const Point low = chartPoint(-100, -100); // bottom left
    const Point high = chartPoint(100, 100);  // top right
    gfxSetColor(gridColor);
    // One value serves both directions: v = -100 draws the left and bottom edges, v = 100 the
    // right and top ones.
    for (int16_t v = -100; v <= 100; v = int16_t(v + gridStep)) {
        const Point at = chartPoint(v, v);
        gfxMoveTo(at.x, high.y);
        gfxLineTo(at.x, low.y);
        gfxMoveTo(low.x, at.y);
        gfxLineTo(high.x, at.y);
    }
    // The axes go over the grid lines already drawn at score 0, so they must come after the loop.
    const Point centre = chartPoint(0, 0);
    gfxSetColor(axisColor);
    gfxMoveTo(low.x, centre.y);
    gfxLineTo(high.x, centre.y);
    gfxMoveTo(centre.x, high.y);
    gfxLineTo(centre.x, low.y);
}

void NolanChartView::drawQuadrants() {
    for (const NolanQuadrant& q : nolanQuadrants) {
        const Point c = chartPoint(q.economic, q.personal);
        gfxSetColor(quadrantBoxColor);
        gfxFillRectClipped(c.x - quadrantHalfWidth, c.x + quadrantHalfWidth,
                           c.y - quadrantHalfHeight, c.y + quadrantHalfHeight);
        gfxSetColor(quadrantTitleColor);
        centredText(c.x, c.y - 20, q.title);
        gfxSetColor(quadrantLineColor);
        centredText(c.x, c.y, q.line1);
        centredText(c.x, c.y + 16, q.line2);
    }
}

void NolanChartView::drawPositions() {
    for (const NolanPosition& p : nolanPositions) {
        const Point at = chartPoint(p.economic, p.personal);
        // Allows 8 pixels a character: "Democrats" has 9, so its blank reaches 36 pixels to either
        // side of the centre.
        const int halfWidth = 4 * int(std::strlen(p.label));
        gfxSetColor(positionBlankColor);
        gfxFillRectClipped(at.x - halfWidth, at.x + halfWidth, at.y - 8, at.y + 8);
        gfxSetColor(p.color);
        centredText(at.x, at.y, p.label);
    }
}

void NolanChartView::drawUserMark() {
    const Point pos = screenPosition();
    const Point u = chartPoint(economic, personal);
    const Point gridCorner = chartPoint(-100, -100); // left and bottom of the grid
    gfxSetColor(guideColor);
    // Three lines side by side make each guide 3 pixels thick. They run from the mark down to the
    // grid's bottom and from its left edge across to the mark.
    for (int d : {0, -1, 1}) {
        gfxMoveTo(u.x + d, u.y);
        gfxLineTo(u.x + d, gridCorner.y);
        gfxMoveTo(gridCorner.x, u.y + d);
        gfxLineTo(u.x, u.y + d);
    }
    gfxSetColor(arrowColor);
    // Each pass widens both arrowheads by one pixel per side, from a half-width of 0 to 5. The
    // bottom one widens downwards and so points up; the left one widens leftwards and points
    // right. Both are placed from the view's edges, not the grid's.
    for (int i = 0; i < arrowRows; ++i) {
        gfxMoveTo(u.x - i, pos.y + size.y - 5 + i);
        gfxLineTo(u.x + i, pos.y + size.y - 5 + i);
        gfxMoveTo(pos.x + 5 - i, u.y - i);
        gfxLineTo(pos.x + 5 - i, u.y + i);
    }
    for (int r : outerRings) {
        gfxMoveTo(u.x, u.y);
        gfxCircle(r);
    }
    gfxSetColor(innerRingColor);
    // These radii fall between the outer ones, so the colours alternate from 12 down to 2.
    for (int r : innerRings) {
        gfxMoveTo(u.x, u.y);
        gfxCircle(r);
    }
}

NolanDialog::NolanDialog(Point origin, Point size, uint16_t color, const char* title,
                         const uint16_t* scheme, const char* verticalLabel,
                         const char* horizontalLabel, const char* caption, int16_t showUser,
                         int16_t economic, int16_t personal, int16_t showQuadrants,
                         int16_t showPositions)
    : Dialog(origin, size, color, title, scheme) {
    const int16_t w = size.x, h = size.y;
    insert(makeResultsOkButton(h));

    insert(new (std::nothrow) BevelPanel(Point{22, 14}, Point{int16_t(w - 44), int16_t(h - 144)},
                                         15, 10, 3, bevelSunken));
    // Sits 3 pixels inside the panel on all sides (25 - 22 and 17 - 14, with 6 less in width and
    // height), so a change to one rectangle needs the same change to the other.
    insert(new (std::nothrow)
               NolanChartView(Point{25, 17}, Point{int16_t(w - 50), int16_t(h - 150)}, chartColor,
                              showUser, economic, personal, showQuadrants, showPositions));

    // A null label counts as empty and adds no letter views.
    const char* letters = verticalLabel ? verticalLabel : "";
    const int16_t length = int16_t(std::strlen(letters));
    // Centres the column of letters in the height less 97. With h = 400 and 8 letters, (400 - 97 -
    // 128) / 2 gives 87, and the last letter starts at 199.
    int16_t y = int16_t((h - 97 - 16 * length) / 2);
    for (int16_t i = 0; i < length; ++i, y = int16_t(y + letterSize.y)) {
        const char letter[2] = {letters[i], '\0'};
        insert(new (std::nothrow)
                   TextView(Point{6, y}, letterSize, axisLabelColor, childColor, letter, 0));
    }

    // The string from centredLine lives only until this statement ends, so the view has to keep
    // its own copy.
    insert(centredX(new (std::nothrow) TextView(
        Point{0, int16_t(h - 132)}, Point{int16_t(w - 20), 25}, axisLabelColor, childColor,
        centredLine(horizontalLabel).c_str(), 0)));
    insert(centredX(new (std::nothrow)
                        TextView(Point{0, int16_t(h - 112)}, Point{int16_t(w - 20), 25},
                                 captionColor, childColor, centredLine(caption).c_str(), 0)));
}

NolanDialog::~NolanDialog() = default;

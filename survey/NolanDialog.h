#pragma once
// The results sequence's Nolan Chart screen: the chart of economic against personal freedom,
// its vertical axis label written downwards on the left, the horizontal axis label and a caption
// under it, and an OK button. It ends through OK (cmOK) or Esc (cmCancel).

#include "toolkit/core/Dialog.h"
#include "toolkit/core/View.h"

#include <cstdint>

// The labelled positions of well-known groups on the chart, and its quadrants' captions (the
// centre of each caption box), as the chart draws them.
struct NolanPosition {
    const char* label;
    int16_t economic;
    int16_t personal;
    uint16_t color;
};
struct NolanQuadrant {
    int16_t economic;
    int16_t personal;
    const char* title;
    const char* line1;
    const char* line2;
};
inline constexpr int nolanPositionCount = 9;
inline constexpr int nolanQuadrantCount = 4;
extern const NolanPosition nolanPositions[nolanPositionCount];
extern const NolanQuadrant nolanQuadrants[nolanQuadrantCount];

// The chart picture: a grid every 10 points with its two axes; optionally the four quadrant
// captions, the labelled positions of well-known groups, and the user's mark (guide lines from
// the left and bottom of the grid with arrowheads, and a target).
class NolanChartView : public View {
public:
    // size is (width, height); scores -100 to 100, switches 0 or 1.
    NolanChartView(Point origin, Point size, uint16_t color, int16_t showUser, int16_t economic,
                   int16_t personal, int16_t showQuadrants, int16_t showPositions);
    ~NolanChartView() override;

    void draw() override;

    int16_t showUser;
    int16_t economic;
    int16_t personal;
    int16_t showQuadrants;
    int16_t showPositions;

private:
    // The screen point of a chart position.
    Point chartPoint(int16_t economicScore, int16_t personalScore);
    void drawGrid();
    void drawQuadrants();
    void drawPositions();
    void drawUserMark();
};

class NolanDialog : public Dialog {
public:
    // size is (width, height); the children are laid out from it, not from the client. The
    // labels and the caption are copied. The last five arguments go to the NolanChartView.
    NolanDialog(Point origin, Point size, uint16_t color, const char* title, const uint16_t* scheme,
                const char* verticalLabel, const char* horizontalLabel, const char* caption,
                int16_t showUser, int16_t economic, int16_t personal, int16_t showQuadrants,
                int16_t showPositions);
    ~NolanDialog() override;
};

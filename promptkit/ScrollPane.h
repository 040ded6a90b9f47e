#pragma once
// The abstract base of an area scrolled by up to two PaneScrollBars: delta.y follows the
// vertical bar, delta.x the horizontal one.

#include <cstdint>

class PaneScrollBar;

struct PanePoint {
    int16_t x = 0;
    int16_t y = 0;
};

class ScrollPane {
public:
    ScrollPane(int x1, int y1, int x2, int y2, PaneScrollBar* hScrollBar,
               PaneScrollBar* vScrollBar);
    virtual ~ScrollPane() = default;

    // Shows the text from column x and line y next time: stores delta and marks a draw pending.
    virtual void scrollTo(int x, int y);
    virtual void setLimits() = 0;
    // The base only clears drawPending.
    virtual void draw();
    // Reads the delta from the bars (0 for a missing bar); when it changed, stores it, redraws
    // both bars and draws.
    virtual void scrollDraw();

    PanePoint delta;
    PanePoint limit;
    PaneScrollBar* vScrollBar;
    PaneScrollBar* hScrollBar;
    int16_t drawPending = 1;
    int16_t x1, x2, y1, y2;

protected:
    // The delta the bars give.
    PanePoint deltaOfBars() const;
    void drawBars();
};

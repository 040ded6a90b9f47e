#pragma once
// The base of views whose contents scroll. A Scroller follows up to two scroll bars: delta is
// the first column (from the horizontal bar) and the first line (from the vertical bar) shown,
// limit the largest delta worth showing. When one of its bars tells the owner of a change, the
// scroller reads the bars' values and redraws (scrollDraw). The bars are views of their own,
// inserted into the same group and owned by it, not by the scroller.

#include "toolkit/controls/ScrollBar.h"
#include "toolkit/core/View.h"

#include <cstdint>

class Scroller : public View {
public:
    // Either bar may be null.
    Scroller(Point origin, Point size, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
             uint16_t color);
    ~Scroller() override;

    void handleEvent(Event& event) override;
    void draw() override;

    // Sets delta without drawing or moving the bars; a change leaves a redraw pending.
    virtual void scrollTo(int16_t x, int16_t y);
    // Computes limit from the contents and hands it to the bars.
    virtual void setLimits() = 0;
    // Takes the new delta from the bars and redraws the bars and the view when it changed and
    // the view is on show; otherwise only remembers that a redraw is pending.
    virtual void scrollDraw();

    Point delta;
    Point limit;
    ScrollBar* vScrollBar;
    ScrollBar* hScrollBar;
    int16_t drawPending = 1; // 1 while the view shows something other than delta

protected:
    // The delta the bars stand for (0 for a missing bar).
    Point barDelta() const;
    // Whether the view is on show (visible, selected or active).
    bool onShow() const;
    void redrawBars();
};

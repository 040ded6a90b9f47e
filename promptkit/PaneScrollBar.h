#pragma once
// A vertical scroll bar for polling loops: a value between 0 and maxValue changed by the
// scrolling keys, arrow clicks (repeating after repeatDelay ticks while held), trough clicks by
// pages and thumb dragging. It tells its pane of every change by calling the pane's scrollDraw.

#include "toolkit/common/scrollMath.h"

#include <cstdint>

class ScrollPane;

class PaneScrollBar {
public:
    // colors: 0 trough and arrow-box face; 1-6 box light, box dark, frame light, frame dark,
    // arrow, arrow shadow (copied). The owner then sets pane.
    PaneScrollBar(int x1, int y1, int x2, int y2, const uint16_t* colors);

    // value is cut to m; the bar is redrawn; true when value changed.
    bool setMax(int m);
    void setSteps(int arrow, int page);
    bool contains(int x, int y) const;
    // The bar in the shared scroll arithmetic's terms.
    ScrollBarShape shape() const;
    // Up, Down, PgUp, PgDn, Home, End: true even when nothing moved; the caller then calls the
    // pane's scrollDraw. Other keys: false.
    bool handleScrollKey(uint16_t key);
    // A press of the select button at (x, y) on the bar, followed until release. False at once
    // when maxValue is 0; otherwise true when the press hit a part of the bar.
    bool clickAt(int x, int y);
    // Follows the pointer with a dotted thumb outline while the select button is held, from a
    // press at (pressX, pressY) on the thumb; on a release inside the bar the value follows the
    // release row. True when the value changed.
    bool dragThumb(int pressX, int pressY);
    void draw();

    int16_t maxValue = 0;
    int16_t value = 0;
    int16_t arrowStep = 1;
    int16_t pageStep = 1;
    int16_t tracking = 0;
    int16_t x1, x2, y1, y2;
    ScrollPane* pane = nullptr;
    uint16_t colors[7];
    uint16_t repeatDelay = 9;

private:
    void notifyPane();
    void stepWhileHeld(int part, int step, int x, int y);
    void showArrowPressed(int part, bool pressed);
    void showOutline(int top);
};

#pragma once
// A vertical scroll bar: a sunken trough between a raised up-arrow box and a raised down-arrow
// box, with a square raised thumb whose place shows value within 0 ... maxValue. The value
// changes by the scrolling keys (when the bar takes keys: add evKeyDown to its event mask, and
// ofPostProcess to have them while another view has the focus), by arrow clicks that repeat
// while held, by clicks in the trough (a page at a time) and by dragging the thumb. Every change
// is told to the owner with the cmScrollBarChanged broadcast naming the bar; the bar does not
// redraw itself for it, the Scroller that follows it does.

#include "toolkit/common/scrollBarPicture.h"
#include "toolkit/common/scrollMath.h"
#include "toolkit/controls/controlCodes.h"
#include "toolkit/core/View.h"

#include <cstdint>

class ScrollBar : public View {
public:
    static constexpr int colorCount = sbColorCount;
    static constexpr int16_t defaultRepeatDelay = 9;

    // size is (width, height); only the vertical form (width = arrow box + 2) is drawn and
    // hit-tested. colors points to colorCount palette indices (ScrollBarColor), copied. The bar
    // follows its owner's height and moves with its width.
    ScrollBar(Point origin, Point size, uint16_t color, const uint16_t* colors);
    ~ScrollBar() override;

    Point minSize() override;
    Point maxOrigin() override;
    Point minOrigin() override;
    void handleEvent(Event& event) override;
    void draw() override;

    // Follows a press at the screen point until the left button is released: arrows and the
    // trough step the value (arrows shown pressed while the pointer is over them; after the
    // first step the steps repeat once repeatDelay ticks have passed), the thumb is dragged.
    // True when the value may have changed.
    virtual bool clickAt(Point where);
    // Drags the dotted outline of the thumb, grabbed grabOffset rows below its top, until the
    // left button is released; a release over the bar sets the value from the release row.
    // True when the value changed.
    virtual bool dragThumb(int16_t pressY, int16_t grabOffset);
    // A value above the new maximum comes down to it, and the change is queued as a
    // cmScrollBarChanged broadcast. Redraws the bar.
    virtual void setMax(int16_t max);
    virtual void setSteps(int16_t arrow, int16_t page);

    ScrollBarShape shape();

    int16_t maxValue = 0;
    int16_t value = 0;
    int16_t arrowStep = 1;
    int16_t pageStep = 1;
    int16_t tracking = 0; // 1 while a press is followed: the arrow boxes are then not redrawn
    uint16_t colors[colorCount];
    int16_t repeatDelay = defaultRepeatDelay;

private:
    void notifyOwner();
    void showArrowPressed(const ScrollRect& box, bool pressed);
    void stepWhileHeld(const ScrollPress& press, Point where);
    void showOutline(int top);
};

#pragma once
// A window's border and title bar. It draws a raised bevel, the title bar (a sunken strip with
// the centred title while the window is active, a plain rule while it is not) and the close and
// zoom boxes, and turns left presses into window actions: a press on a box is tracked until the
// release and becomes cmClose or cmZoom when released on it, a double click on the title bar
// tracks the zoom box, a press elsewhere on the bar moves the window and one on the lower-right
// corner resizes it.

#include "toolkit/core/View.h"

#include <cstdint>

class Window;

class Frame : public View {
public:
    static constexpr int schemeSize = 5;

    Frame(Point origin, Point size, uint16_t color, const uint16_t* scheme);
    ~Frame() override;

    void handleEvent(Event& event) override;
    void draw() override;

    // Hit tests in frame-local coordinates.
    virtual bool closeBoxHit(Point p);
    virtual bool zoomBoxHit(Point p);
    virtual bool resizeHit(Point p);
    // Draw with the kit's clip and page as they are; the pointer must be hidden.
    virtual void drawCloseBox(bool pressed);
    virtual void drawZoomBox(bool pressed);
    virtual void dragWindow(Event& event, uint16_t mode);

    // 0 light bevel, 1 dark bevel, 2 active title text, 3 active title background, 4 inactive
    // title text and rule.
    uint16_t scheme[schemeSize] = {};

private:
    Window* window();
    // Shows the box pressed while the pointer is over it, until the left button is released;
    // true when released over it.
    bool trackBox(bool (Frame::*hit)(Point), void (Frame::*drawBox)(bool));
    void showBox(void (Frame::*drawBox)(bool), bool pressed);
    void drawTitle(Point p, Point s, bool active);
};

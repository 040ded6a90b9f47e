#pragma once
// A small window with a bar that grows from left to right as a long job goes on. It is inserted
// into the desktop (not run modally) and told the amount done with cmPrintProgress broadcasts;
// the job destroys it when it ends.

#include "toolkit/controls/controlCodes.h"
#include "toolkit/core/Window.h"

#include <cstdint>

class ProgressWindow : public Window {
public:
    // scheme: the frame's five colours; entries 0 and 1 also colour the sunken bevel round the
    // bar when inset is not 0. The bar starts empty.
    ProgressWindow(Point origin, Point size, uint16_t color, const char* title,
                   const uint16_t* scheme, int32_t total, int16_t inset, uint16_t barColor);
    ~ProgressWindow() override;

    bool valid(uint16_t command) override;
    // cmPrintProgress with the amount done (0 .. total) as a number in infoPtr resizes the bar
    // and redraws it.
    void handleEvent(Event& event) override;

    View* bar = nullptr;
    int32_t total;
    int16_t inset;
};

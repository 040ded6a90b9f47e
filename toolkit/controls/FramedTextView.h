#pragma once
// A TextView inside a bevelled frame: the text is drawn in the area inside the frame.

#include "toolkit/controls/TextView.h"

class FramedTextView : public TextView {
public:
    // bevelMode: bevelRaised or bevelSunken; bevelThickness in pixels.
    FramedTextView(Point origin, Point size, uint16_t textColor, uint16_t color,
                   uint16_t bevelLight, uint16_t bevelDark, const char* text, int bevelMode,
                   int bevelThickness, int fontHeight);
    ~FramedTextView() override;

    void draw() override;

    int16_t bevelMode;
    int16_t bevelThickness;
};

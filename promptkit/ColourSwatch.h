#pragma once
// A push button whose face shows a colour sample instead of a label and which can stay latched
// down (sunken) to mark the chosen colour.

#include "promptkit/PushButton.h"

class ColourSwatch : public PushButton {
public:
    // The program passes an empty label and hot colour 0.
    ColourSwatch(int x1, int y1, int x2, int y2, const char* label, int faceColour, int lightColour,
                 int darkColour, int sampleColour, int hotColour);

    void destroy(int flags) override;
    // Sunken when pressed or down; the sample fills the face 6 pixels in.
    void draw(int pressed) override;
};

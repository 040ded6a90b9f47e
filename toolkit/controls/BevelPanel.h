#pragma once
// A bevelled frame with nothing inside: it is drawn straight onto the screen over whatever lies
// beneath it, and its inside is not painted.

#include "toolkit/core/View.h"

#include <cstdint>

class BevelPanel : public View {
public:
    // color is the dark edge colour; mode: bevelRaised or bevelSunken.
    BevelPanel(Point origin, Point size, uint16_t lightColor, uint16_t color, int thickness,
               int mode);
    ~BevelPanel() override;

    void draw() override;

    uint16_t lightColor;
    int16_t thickness;
    int16_t mode;
};

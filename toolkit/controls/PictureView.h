#pragma once
// A picture stored as pixel runs, inside an optional bevel. The runs are (colour, count) byte
// pairs that fill rows of the inside's width from the bottom row upwards; they must cover the
// whole inside, since nothing else paints it. The picture is not copied: its owner keeps it alive
// as long as the view.

#include "toolkit/core/View.h"

#include <cstdint>

class PictureView : public View {
public:
    // bevelColors points to the light and dark bevel colours (copied). bevelMode: 0 no bevel,
    // bevelRaised or bevelSunken. runCount is the number of two-byte runs in image.
    PictureView(Point origin, Point size, uint16_t color, const uint16_t* bevelColors,
                const uint8_t* image, uint16_t runCount, int bevelMode, int bevelThickness);
    ~PictureView() override;

    void draw() override;

    const uint8_t* image;
    uint16_t runCount;
    uint16_t bevelLight = 0;
    uint16_t bevelDark = 0;
    int16_t bevelMode;
    int16_t bevelThickness;
};

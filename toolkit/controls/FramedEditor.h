#pragma once
// An Editor inside a sunken bevel of the given thickness; the text is laid out for the full
// width and drawn inside the frame.

#include "toolkit/controls/Editor.h"

#include <cstdint>

class FramedEditor : public Editor {
public:
    // Entries of the colour scheme beyond the Editor's.
    enum FrameColor { bevelLightColor = 4, bevelDarkColor = 5 };
    static constexpr int frameColorCount = 6;

    // colors points to frameColorCount palette indices: the Editor's four, then the bevel's
    // light and dark colours.
    FramedEditor(Point origin, Point size, uint16_t color, const uint16_t* colors, int maxLines,
                 int maxLength, int thickness, int delimiter, int fontHeight, int blinkTicks);
    ~FramedEditor() override;

    void draw() override;
    void drawLine(int i) override;
    void showCursor() override;
    void hideCursor() override;

    int16_t thickness;
    uint16_t frameColors[frameColorCount];
};

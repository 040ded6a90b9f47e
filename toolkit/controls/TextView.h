#pragma once
// One line of static text; it takes no input. The view keeps a heap copy of its text. A text whose
// first byte is centredLineMark (toolkit/common/textTable.h) is drawn centred in the view, without
// that byte; any other text starts one pixel inside the left edge. Either way the line is centred
// vertically and cut at the view's edges.

#include "toolkit/core/View.h"

#include <cstdint>

class TextView : public View {
public:
    // size is (width, height). fontHeight 8, 14 or 16 draws in that height; 0 keeps the start-up
    // height.
    TextView(Point origin, Point size, uint16_t textColor, uint16_t color, const char* text,
             int fontHeight);
    ~TextView() override;

    // valid(0) is false when the text could not be copied.
    bool valid(uint16_t command) override;
    void draw() override;

    // Replaces the text, copying it over the old one in place when that is at least as long.
    // Does not redraw. False when no memory was left for the copy; the view then has no text
    // (and draws only its background) until a later setText succeeds.
    bool setText(const char* newText);

    uint16_t textColor;
    uint16_t bevelLight; // used by FramedTextView; a plain TextView keeps textColor here
    uint16_t bevelDark;
    char* text;
    int16_t fontHeight;
};

#pragma once
// The one-line hint strip at the bottom of the screen. Callers that show a temporary text read
// hintText first and put it back afterwards.

#include <cstdint>

class HintBar {
public:
    // colours: face, top-left edge colour, bottom-right edge colour, text, unused (copied).
    HintBar(int x1, int y1, int x2, int y2, const uint16_t* colours);
    virtual ~HintBar() = default;

    // Composes the strip on page 1 with the text centred and copies it to the screen.
    virtual void draw();
    // Takes at most 80 characters of s and draws.
    virtual void setText(const char* s);

    static constexpr int maxHint = 80;

    uint16_t colours[5];
    char hintText[maxHint + 1] = {};
    int16_t x1, x2, y1, y2;
};

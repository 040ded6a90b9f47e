#pragma once
// The hint line at the bottom of the screen: one centred line of text, the application's hint
// for the help context of whatever the user is working in. The application hands it the current
// help context after every event; it redraws only when the number changes.
//
// The line is composed at the left edge of page 1 and shown at its own x, so it is meant to
// start at the left edge of the screen; the text's baseline on row 22 suits a 30-pixel line.

#include "toolkit/core/Application.h"

#include <cstdint>

class StatusLine : public HintLine {
public:
    // Entries of the colour scheme (StatusLine::colors).
    enum Color { bevelLight, bevelDark, text, unused };
    static constexpr int colorCount = HintLine::schemeSize;

    // colors points to colorCount palette indices, copied.
    StatusLine(Point origin, Point size, uint16_t color, const uint16_t* colors);
    ~StatusLine() override;

    void draw() override;
    // Shows the hint of helpCtx when it differs from the one shown.
    void update(uint16_t helpCtx) override;
    bool schemeColors(uint16_t* scheme) const override;

    uint16_t colors[colorCount];
};

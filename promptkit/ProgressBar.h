#pragma once
// The box shown while a text prints: a caption and a bar that grows from empty to full as
// lines are sent. The bar is only ever extended, never cleared.

#include <cstdint>

class ProgressBar {
public:
    // The caption is copied; current starts at 0. The caller then calls draw.
    ProgressBar(int x1, int y1, int x2, int y2, int panelColour, int lightColour, int darkColour,
                int captionColour, const char* caption, int32_t total);
    virtual ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Frees the caption; with bit 0 of flags also the object.
    virtual void destroy(int flags);

    // The whole box: panel, raised frame, caption and bar.
    void draw();
    void advance(int32_t n);
    // current becomes the smaller of v and total; the bar is redrawn.
    void setPosition(int32_t v);

    int32_t total;
    int32_t current = 0;
    int16_t x1, x2, y1, y2;
    uint16_t panelColour, lightColour, darkColour;
    uint16_t captionColour;
    char* caption = nullptr;

private:
    void drawBar();
};

#pragma once
// The logo on the about box: a picture that reveals a hidden text in a TextView while the left
// button is held on it (hiding it again while the pointer is off the logo and on release), and
// shows or hides it with its key. It looks at keys before the focused control does.

#include "toolkit/controls/PictureView.h"

#include <cstdint>

class TextView;

class LogoView : public PictureView {
public:
    // The PictureView arguments, then the view that shows the text, the text (copied) and the
    // key that shows and hides it.
    LogoView(Point origin, Point size, uint16_t color, const uint16_t* bevelColors,
             const uint8_t* image, uint16_t runCount, int bevelMode, int bevelThickness,
             TextView* revealTarget, const char* revealText, uint16_t revealKey);
    ~LogoView() override;

    // Also false for valid(0) when the text could not be copied.
    bool valid(uint16_t command) override;
    void handleEvent(Event& event) override;

    int16_t revealed = 0;
    uint16_t revealKey;
    TextView* revealTarget;
    char* revealText;

private:
    void reveal();
    void conceal();
    // Follows the pointer until the left button is released.
    void trackPress();
};

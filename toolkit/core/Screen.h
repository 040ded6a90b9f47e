#pragma once
// The screen object and the video-mode switch. The one Screen object is built before the
// program's main routine: it keeps the video mode the program started in, takes over the
// current mode without changing it, and puts the start mode back when it is destroyed at exit.
// Every real mode change goes through setVideoMode, which takes the input hooks out before the
// change and puts them back after it, since a mode set resets the mouse driver.

#include <cstdint>

// The last column and row of the 640 x 480 screen the toolkit draws on.
constexpr int16_t screenRight = 639;
constexpr int16_t screenBottom = 479;

// Rows 0 ... pageOneComposeBottom of page 1 are where views compose what they draw; the screen
// saved under menu boxes lies below them. The prompt builder splits its page 1 by its own rule
// (promptkit/screen.h), since its boxes save what they cover in areas that end at row 300.
constexpr int16_t pageOneComposeBottom = 319;

class Screen {
public:
    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Kept by setVideoMode.
    int16_t maxX = screenRight;
    int16_t maxY = screenBottom;
    int16_t currentMode = 0;
    int16_t startMode = 0;
    int16_t charHeight = 16; // pixel height of a text row
};

extern Screen screen;

// Set by the program when the user chose to run without the mouse: every mode change then
// resets the driver again after installing the input, so no mouse events arrive.
extern bool toolkitNoMouse;

// Sets the video mode (-1 takes over the current one without changing it or touching the
// input hooks) and, unless fontHeight is 0, the ROM font height; then reads the screen values.
void setVideoMode(int mode, int fontHeight);

#pragma once
// The screen, sound and input conventions every prompt-builder control follows: the program's
// palette, the nesting pointer counter, the bevelled frame, the letter of a key, the beep, and
// the polled input of modal loops (ask the BIOS whether a key waits, ask the mouse driver how
// often the select button was pressed). Page 0 is shown; page 1 is scratch: strips are composed
// in its top rows and boxes keep what they cover in save-unders that end at row 300.

#include "host/timer/TimerTick.h"   // noWake
#include "toolkit/common/altKeys.h" // scanLetter

#include <cstdint>

// Colour numbers of the program's palette.
enum PromptColour : uint16_t {
    pcBlack = 0,
    pcRed = 1,
    pcGreen = 2,
    pcCyan = 3,
    pcBlue = 4,
    pcMagenta = 5,
    pcBrown = 6,
    pcDarkGrey = 10,
    pcLightGrey = 11,
    pcLightCyan = 12,
    pcBrightRed = 13,
    pcWhite = 15,
};

// 16 entries of 6-bit red, green, blue.
extern const uint8_t promptPalette[48];
// Loads promptPalette into colour registers 0-15.
void loadPromptPalette();

// The pointer is visible while pointerHideCount is 1 or more; it starts at 0. With noMouse set
// it is never shown: a pointer that follows the mouse would invite clicks that do nothing.
extern int16_t pointerHideCount;
// Program-wide switches, set from the command line: soundOn 1, noMouse 0 at start. selectButton
// and cancelButton are bit masks of the mouse state (1 left, 2 right); a mirrored mouse swaps them.
extern int16_t soundOn;
extern int16_t noMouse;
extern int16_t selectButton;
extern int16_t cancelButton;

// Decrements the counter and hides the pointer when it reaches 0.
void hidePointer();
// Increments the counter and shows the pointer when it is 1 or more.
void showPointer();
// Sets the counter to count, showing or hiding the pointer to match.
void setPointerHideCount(int count);

// n nested one-pixel frames on (x1, y1)-(x2, y2): light on the top and left edges and dark on
// the others (raised) when sunken is 0, swapped when it is 1. Leaves the drawing colour at the
// last one used.
void bevel(int light, int dark, int sunken, int x1, int y1, int x2, int y2, int n);

// Drops both mouse buttons' press counts and every waiting key.
void flushInput();
// Drops both mouse buttons' press counts only, for a box that reads only one of the buttons and
// must not hand presses of the other to the loop it returns to.
void flushPresses();
// 660 Hz for 2 clock ticks while soundOn is set.
void beep();

// --- polled input ------------------------------------------------------------------------
// The mouse driver's button number (0 left, 1 right) of a button bit mask.
int mouseButtonOf(int16_t buttonMask);
// Takes a waiting key into *key; false when none waits.
bool pollKey(uint16_t* key);
// Presses of the button (a bit mask such as selectButton) since the last asking, and where the
// last one was; 0 with noMouse set.
int pollPresses(int16_t buttonMask, int* x, int* y);
// The pointer's position and the buttons down (bit mask); 0 buttons with noMouse set.
int pointerState(int* x, int* y);
// The loop found nothing to do: let the host wait for input, or for wakeTick at the latest.
void waitForInput(uint32_t wakeTick = noWake);
// The clock tick count.
uint32_t clockTicks();
// Lets n clock ticks pass.
void waitClockTicks(int n);

// --- page 1 --------------------------------------------------------------------------------
// Box save-unders end at this row of page 1; strips are composed from row 0 down.
constexpr int saveUnderBottom = 300;

// A strip of the screen being composed on page 1: begin copies rows y1 ... y2 of page 0 (whole
// 8-pixel columns from x1 to x2) to the top of page 1 at the same columns and makes page 1 the
// drawing page; draw with row() for screen rows; end copies columns x1 ... endX back.
class PageStrip {
public:
    PageStrip(int x1, int y1, int x2, int y2);
    ~PageStrip();
    PageStrip(const PageStrip&) = delete;
    PageStrip& operator=(const PageStrip&) = delete;

    // The page 1 row of screen row y.
    int row(int y) const { return y - top; }
    // Copies the strip back (columns x1 ... endX of it) and returns to page 0; the destructor
    // does so for the whole strip when this was not called.
    void copyBack(int endX);

private:
    int left, top, right, bottom;
    int oldPage;
    bool copied = false;
};

// Saves (x1, y1)-(x2, y2) of the screen on page 1 so that it ends at row saveUnderBottom, and
// puts it back.
void saveUnder(int x1, int y1, int x2, int y2);
void restoreUnder(int x1, int y1, int x2, int y2);

#pragma once
// Small pieces the main window and its boxes share: a button tracked with its hint on the hint
// bar, the letter a key chooses, a box's input loop, and the drawing of texts and panels.

#include "promptkit/screen.h"
#include "toolkit/common/editKeys.h" // the key codes of the editing keys, ESC among them

#include <cstdint>

class PushButton;

// Shows hint on the hint bar while the button tracks the pointer, then puts back what the bar
// showed; true when the select button was released on the button.
bool trackWithHint(PushButton* button, const char* hint);

// The letter a key chooses a button by in a box: its character upper-cased, or else (for a key
// without a character, such as an Alt combination) its scanLetter.
char keyLetter(uint16_t key);

// A box's input loop: onKey(key) for each key typed, onSelect(x, y) for a press of the select
// button and onCancel() for a press of the other one, each returning whether the box stays open;
// while nothing waits the host sleeps until input comes. Without a mouse no presses come.
// It starts by dropping what was typed or pressed before the box was up: the main window never
// reads the cancel button, so its presses pile up in the mouse driver's count and would answer
// the box the moment it opened.
template <class OnKey, class OnSelect, class OnCancel>
void runBoxInput(OnKey onKey, OnSelect onSelect, OnCancel onCancel) {
    flushInput();
    for (bool open = true; open;) {
        uint16_t key = 0;
        int x = 0, y = 0;
        if (pollKey(&key))
            open = onKey(key);
        else if (pollPresses(selectButton, &x, &y) > 0)
            open = onSelect(x, y);
        else if (pollPresses(cancelButton, &x, &y) > 0)
            open = onCancel();
        else
            waitForInput();
    }
}

// Text in the ROM font at the given height and colour, centred on x with its top row at y
// (vertical 1) or centred on y (vertical 0). The font height goes back to 16.
void drawCentredText(const char* text, int x, int y, int fontHeight, int colour, int vertical);

constexpr uint16_t keyEnter = 0x1C0D;
constexpr uint16_t keySpace = 0x3920;

#pragma once
// Small pieces the main window and its boxes share: the standard button and its colours, a button
// tracked with its hint on the hint bar, the letter a key chooses and the button it picks, a box's
// input loop, the colours of a scrolled text, and the drawing of texts and panels.

#include "host/keyboard/biosKeys.h"
#include "promptkit/screen.h"

#include <cstdint>

class PushButton;

// The colours every push button of the program is drawn in, in the order PushButton takes them.
struct ButtonColours {
    int face, light, dark, label, hotLetter;
};
inline constexpr ButtonColours standardButtonColours{pcLightGrey, pcWhite, pcDarkGrey, pcBlack,
                                                     pcRed};

// A push button in the standard colours; null without memory.
PushButton* newStandardButton(int x1, int y1, int x2, int y2, const char* label);

// The colours of the help and about boxes' scrolled text: its scroll bar (7, as PaneScrollBar
// takes them) and its text pane (5, as TextPane takes them).
extern const uint16_t textScrollBarColours[7];
extern const uint16_t scrolledTextColours[5];

// Shows hint on the hint bar while the button tracks the pointer, then puts back what the bar
// showed; true when the select button was released on the button.
bool trackWithHint(PushButton* button, const char* hint);

// The letter a key chooses a button by in a box: its character upper-cased, or else (for a key
// without a character, such as an Alt combination) its scanLetter.
char keyLetter(uint16_t key);

// The index of the first of buttons (each a pointer, possibly null) whose hot letter is letter,
// or -1 (also for letter 0). A disabled button is passed over unless evenDisabled is set.
template <class Buttons>
int buttonOfLetter(char letter, const Buttons& buttons, bool evenDisabled = false) {
    if (letter == 0) return -1;
    int i = 0;
    for (const auto& button : buttons) {
        if (button && (evenDisabled || !button->disabled) && letter == char(button->hotLetter))
            return i;
        ++i;
    }
    return -1;
}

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

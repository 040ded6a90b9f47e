#pragma once
// A push button: a bevelled box with a label that posts its command when pressed, by a click
// released over it, by Space or Enter while it has the focus, by Alt and its hot letter, by the
// bare hot letter when no focused view took it, and (the default button) by Enter that no
// focused view took. A button whose command is disabled is drawn in the disabled text colour
// and takes no input until the command is enabled again.

#include "toolkit/core/View.h"

#include <cstdint>

class Button : public View {
public:
    // Entries of the colour scheme (Button::colors).
    enum Color { highlight, shadow, text, hotKey, disabledText, frameLines, unused };
    static constexpr int colorCount = 7;

    // size is (width, height). colors points to colorCount palette indices, copied. fontHeight
    // 8, 14 or 16 draws the label in that height; 0 keeps the start-up height.
    Button(Point origin, Point size, uint16_t color, const char* label, uint16_t command,
           const uint16_t* colors, bool isDefault, int fontHeight);
    ~Button() override;

    // valid(0) is false when the label could not be copied.
    bool valid(uint16_t command) override;
    bool handlesEnter() override;
    void handleEvent(Event& event) override;
    void draw() override;
    void setState(uint16_t flags, bool on, bool redraw) override;

    // Called on every step of mouse tracking while the pointer is over the button.
    virtual void whileHeld();

    uint16_t command;
    char* label;
    uint16_t colors[colorCount];
    int16_t pressed = 0; // 1 while drawn pushed in
    int16_t fontHeight;

private:
    bool keyPresses(const Event& event) const;
    void flash();
    void track();
    void postCommand(Event event);
    void compose(int xo, bool enabled);
    bool defaultMarked() const;
};

#pragma once
// A bevelled push button with a centred label in which the letter between two tildes ("E~x~it")
// is the hot letter. It draws itself up, pressed or disabled (hatched), can stay latched down,
// and its press either shows a short keyboard animation or tracks the pointer while the select
// button is held. Buttons live in no container: their owner keeps pointers and asks each in turn.

#include <cstdint>

class PushButton {
public:
    // The rectangle is inclusive. The label is copied; isValid() tells whether the copy exists.
    PushButton(int x1, int y1, int x2, int y2, const char* label, int faceColour, int lightColour,
               int darkColour, int labelColour, int hotColour);
    virtual ~PushButton();
    PushButton(const PushButton&) = delete;
    PushButton& operator=(const PushButton&) = delete;

    // Frees the label copy; with bit 0 of flags set also the object (as delete does).
    virtual void destroy(int flags);
    // Draws the button up (pressed 0) or pressed (1), pointer hidden, colour kept.
    virtual void draw(int pressed);
    virtual bool isValid();
    // animate: shown pressed for 3 clock ticks, then up; true. Otherwise (right after a press of
    // the select button) tracks the pointer until the select button is released and returns
    // whether it was released inside. A disabled button returns false and draws nothing.
    virtual bool press(int animate);
    virtual bool contains(int x, int y);

    void enable() { disabled = 0; }
    void disable() { disabled = 1; }

    uint16_t faceColour;
    uint16_t lightColour;
    uint16_t darkColour;
    uint16_t labelColour; // a swatch's sample colour
    uint16_t hotColour;
    int16_t x1, y1, x2, y2;
    char* label = nullptr;
    int16_t disabled = 0;
    int16_t down = 0;
    uint16_t hotLetter = 0; // upper case; 0 when the label has no tilde

protected:
    // The disabled hatch (0x66, 0x99 rows) in darkColour over the face.
    void drawHatch();
    void drawLabel(int pressed);
};

// The 4-row hatch pattern of disabled controls.
extern const uint8_t disabledHatch[4];

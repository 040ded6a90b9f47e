#pragma once
// A group of mutually exclusive choices (RadioButtons) inside a sunken bevel, with an optional
// centred title on an etched strip. It keeps one choice checked, moves the focus between its
// choices with Up and Down, and tells the application about every pick: a broadcast whose
// command is the picked choice's command. Every insertion announces the checked choice again,
// or lets the current choice check itself when none is checked.

#include "toolkit/controls/controlCodes.h"
#include "toolkit/core/Group.h"

#include <cstdint>

// "ControlGoup", so spelled, is the class name the view reports (its name field): deliberate.
class ControlGoup : public Group {
public:
    // title may be null (no title strip); it is copied. fontHeight is the character height
    // while the choices are drawn; a height other than 8, 14 or 16 leaves the font alone.
    ControlGoup(Point origin, Point size, uint16_t color, uint16_t highlightColor,
                uint16_t shadowColor, uint16_t titleColor, const char* title, int fontHeight);
    ~ControlGoup() override;

    // valid(0) is also false when a title was given but could not be copied.
    bool valid(uint16_t command) override;
    // Destroys the choices without announcing anything.
    void shutDown() override;
    void handleEvent(Event& event) override;
    void draw() override;
    // Only ChoiceButtons belong in the group; other views count as unchecked.
    void insert(View* v) override;
    void remove(View* v) override;

    char* title = nullptr;
    uint16_t highlightColor;
    uint16_t shadowColor;
    uint16_t titleColor;
    int16_t fontHeight;
    int16_t closing = 0; // 1 while the group is being shut down

private:
    bool titleLost = false;

    void announceChecked();
    bool anyChecked() const;
    void relay(const void* choice);
    void drawTitle(Point pos);
};

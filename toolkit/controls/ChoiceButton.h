#pragma once
// A marked choice: a label beside a mark that shows whether the choice is checked. Picking it
// (a click, Space while it has the focus, Alt and its hot letter, or the bare hot letter when
// no focused view took it) checks it and tells its group, which relays the choice's command to
// the application. Enter does not pick a choice. Subclasses draw the mark and decide what
// pressing does; RadioButton is the one the toolkit has.

#include "toolkit/controls/controlCodes.h"
#include "toolkit/core/View.h"

#include <cstdint>

class ChoiceButton : public View {
public:
    // Entries of the colour scheme (ChoiceButton::colors).
    enum Color {
        focusedBackground,
        markLight,
        markDark,
        focusedMarkLight,
        focusedMarkDark,
        text,
        hotKey,
        disabledText,
        focusedText,
        focusedHotKey,
    };
    static constexpr int colorCount = 10;

    // size is (width, height). colors points to colorCount palette indices, copied.
    ChoiceButton(Point origin, Point size, uint16_t color, const uint16_t* colors,
                 const char* label, uint16_t command, uint16_t helpCtx, int fontHeight);
    ~ChoiceButton() override;

    // valid(0) is false when the label could not be copied.
    bool valid(uint16_t command) override;
    void handleEvent(Event& event) override;
    void draw() override;
    void setState(uint16_t flags, bool on, bool redraw) override;

    // Draws the mark while the choice is being composed on page 1 (its top on row 0, its left
    // at the choice's screen x).
    virtual void drawMark() = 0;
    virtual bool acceptsClick();
    // Checks the choice; redraw asks for it to be shown at once.
    virtual void press(bool redraw) = 0;

    bool isChecked() const { return checked != 0; }

    int16_t disabled = 0; // 1 while the command is disabled
    int16_t checked = 0;
    char* label;
    int16_t fontHeight;
    uint16_t colors[colorCount];
    uint16_t command;

private:
    bool keyPicks(const Event& event) const;
};

#pragma once
// A choice marked with a diamond, one of a ControlGoup's mutually exclusive choices: lit from
// the upper left while unchecked, sunken and filled while checked. It unchecks itself when its
// group announces another choice, and checks itself when the group finds none checked while it
// is the group's current choice.

#include "toolkit/controls/ChoiceButton.h"

class RadioButton : public ChoiceButton {
public:
    RadioButton(Point origin, Point size, uint16_t color, const uint16_t* colors, const char* label,
                uint16_t command, uint16_t helpCtx, int fontHeight);

    void handleEvent(Event& event) override;
    void drawMark() override;
    // Checks the choice; it is redrawn only when asked and it was not checked already.
    void press(bool redraw) override;

    // The diamond's width and height in pixels for a character height.
    static int markSize(int charHeight);
};

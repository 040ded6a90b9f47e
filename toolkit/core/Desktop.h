#pragma once
// The desktop: the group between the menu bar and the status line that holds the windows. It
// fills its background, cycles the selected window on cmPrev and cmNext, and redraws itself
// after a modal run whose view it did not own before (so a temporary dialog disappears).

#include "toolkit/core/Group.h"

class Desktop : public Group {
public:
    Desktop(Point origin, Point size, uint16_t color);

    void handleEvent(Event& event) override;
    void draw() override;
    int execView(View* v) override;
};

// The program's desktop, or null; owned by the application.
extern Desktop* desktop;

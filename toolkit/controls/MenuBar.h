#pragma once
// The menu bar across the top of the screen: the titles of the menu's entries side by side, each
// w + 32 pixels wide (w: the printed width of its label), starting 8 pixels in. It sees keys
// before the focused view, so Alt with a title's hot letter opens that title's box and an
// accelerator key posts its command wherever the focus is; cmMenu highlights the default title
// without opening it. It owns its menu and everything in it.

#include "toolkit/controls/MenuView.h"

class MenuBar : public MenuView {
public:
    // A bar showing a new Menu of the entries from first on (deleted when there is no memory
    // for the Menu; valid(0) then fails).
    MenuBar(Point origin, Point size, MenuItem* first, uint16_t color, const uint16_t* colors);
    // A bar showing menu, which it owns from now on.
    MenuBar(Point origin, Point size, Menu* menu, uint16_t color, const uint16_t* colors);
    ~MenuBar() override;

    // Runs the menu, then redraws the bar so that no title stays highlighted.
    int execute() override;
    void draw() override;
    Rect getItemRect(MenuItem* entry) override;
    // Drawn straight into the screen rows 4-25: the bar is meant to lie at the top.
    void drawItem(MenuItem* entry, uint16_t fillColor) override;

private:
    void init();
    // Where entry's area starts along the bar (from 0) and its label's printed width; false
    // for an entry that takes no room on the bar (a separator) or is not on it.
    bool layoutOf(MenuItem* entry, int& start, int& width);
};

#pragma once
// A pull-down box: one entry per 16-pixel row, separators as etched lines, accelerator texts at
// the right and a triangle beside entries that open a further box. Boxes are made and run only
// by the menu view that opens them (MenuView::execute): the constructor saves the screen under
// the box and restoreBackground puts it back when the box's run ends.

#include "toolkit/controls/MenuView.h"
#include "toolkit/core/Screen.h"

class MenuBox : public MenuView {
public:
    // origin is in the coordinates of the group the box will run in (parentMenu's owner). The
    // box shows menu without owning it.
    MenuBox(Point origin, Point size, Menu* menu, MenuView* parentMenu, uint16_t color,
            const uint16_t* colors);
    ~MenuBox() override;

    // Also false when the screen under the box could not be saved.
    bool valid(uint16_t command) override;
    // Draws only while the screen under the box is saved.
    void draw() override;
    Rect getItemRect(MenuItem* entry) override;
    void restoreBackground() override;
    void drawItem(MenuItem* entry, uint16_t fillColor) override;

    // The size (width, height) of a box showing menu: as wide as its widest entry, 16 pixels
    // for each entry and 8 more.
    static Point sizeFor(const Menu* menu);

    // Saved areas end on this row of page 1, just below the rows left for composing.
    static constexpr int16_t saveBottom = pageOneComposeBottom + 1;

private:
    void saveBackground();
    bool backgroundSaved() const { return saveY != 0 || saveBuffer != nullptr; }
    // The box's top-left corner on the screen, also before it is inserted.
    Point placedAt();
    int indexOf(const MenuItem* entry) const;
    void drawEntry(MenuItem* entry, int baseline, bool highlighted);
    void drawSeparator(int top);
};

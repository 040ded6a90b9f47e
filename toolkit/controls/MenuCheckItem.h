#pragma once
// A menu entry that is on or off: the first character of its label is a check mark when on and
// a space when off, and it flips each time the entry is chosen. The creator writes the first
// character according to the starting state.

#include "toolkit/controls/MenuItem.h"

// The check mark of the ROM font (code page 437).
constexpr char menuCheckMark = char(251);

class MenuCheckItem : public MenuItem {
public:
    MenuCheckItem(const char* text, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
                  const char* keyText, MenuItem* next);

    // Flips the mark when entry is this one.
    void chosen(MenuItem* entry) override;

    bool checked() const { return label && label[0] == menuCheckMark; }
};

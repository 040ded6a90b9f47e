/*
 * Builds menu entries that own heap copies of their texts and, where they open one, their submenu.
 * Deleting an entry therefore takes down the tree below it, but not next, so the rest of the list
 * stays with its holder.
 */
#include "toolkit/controls/MenuItem.h"

#include "toolkit/controls/Menu.h"
#include "toolkit/controls/controlSupport.h"

MenuItem::MenuItem(const char* text, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
                   const char* keyText, MenuItem* next)
    : next(next), label(copyText(text)), name(copyText("MenuItem")), command(command),
      keyCode(keyCode), helpCtx(helpCtx) {
    // An entry of command 0 opens a submenu; a text given to it would never be shown.
    if (command != 0) this->keyText = copyText(keyText);
}

MenuItem::MenuItem(const char* text, uint16_t keyCode, Menu* subMenu, uint16_t helpCtx,
                   MenuItem* next)
    : next(next), label(copyText(text)), name(copyText("MenuItem")), command(0), keyCode(keyCode),
      helpCtx(helpCtx), subMenu(subMenu) {}

void MenuItem::chosen(MenuItem*) {}

void MenuItem::setName(const char* text) {
    // The old name goes first, so text must not point into it.
    delete[] name;
    name = copyText(text);
}

MenuItem::~MenuItem() {
    delete[] label;
    delete[] keyText;
    delete subMenu;
    delete[] name;
}

// Command 0 makes opensSubMenu true even while subMenu is still null.
SubMenuItem::SubMenuItem(const char* text, uint16_t keyCode, uint16_t helpCtx)
    : MenuItem(text, 0, keyCode, helpCtx, nullptr, nullptr) {}

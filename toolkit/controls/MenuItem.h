#pragma once
// Entries of a menu. They are not views: a Menu holds a linked list of them, and the menu views
// (MenuView.h) lay them out, draw them and choose them. An entry either posts a command when
// chosen, or (command 0) opens a submenu; an entry without a label is a separator line. Labels
// carry the hot-letter markup of the controls ("E~x~it"); the accelerator text ("Alt-X") is
// only shown, the key that works is keyCode.

#include <cstdint>

class Menu;

class MenuItem {
public:
    // A command entry; all arguments null or 0 make a separator. text and keyText are copied;
    // keyText may be null.
    MenuItem(const char* text, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
             const char* keyText, MenuItem* next);
    // An entry that opens subMenu, which it owns from now on (command 0).
    MenuItem(const char* text, uint16_t keyCode, Menu* subMenu, uint16_t helpCtx, MenuItem* next);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Told about every choice in the entry's menu level; entry is the one chosen.
    virtual void chosen(MenuItem* entry);
    virtual void setName(const char* text);
    // Frees the texts and deletes the submenu with all its entries.
    virtual ~MenuItem();

    bool opensSubMenu() const { return command == 0; }

    MenuItem* next = nullptr;
    char* label = nullptr; // null for a separator
    char* name = nullptr;
    uint16_t command = 0; // 0: opens subMenu
    uint16_t keyCode = 0; // accelerator key (scan code high, character low), 0 for none
    uint16_t helpCtx = 0;
    char* keyText = nullptr; // command entries: the accelerator text shown at the right, or null
    Menu* subMenu = nullptr; // command 0: the submenu, or null while none is attached
};

// An entry that opens a submenu (attached later with appendSubItem). keyCode is the Alt code of
// its hot letter when it stands on the bar.
class SubMenuItem : public MenuItem {
public:
    SubMenuItem(const char* text, uint16_t keyCode, uint16_t helpCtx);
};

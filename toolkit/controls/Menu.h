#pragma once
// One level of a menu: the list of its entries and the entry highlighted when it opens (the
// first at the start, afterwards the one last highlighted). A menu owns its entries.

#include "toolkit/controls/MenuItem.h"

class Menu {
public:
    explicit Menu(MenuItem* items);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    // Deletes every entry.
    virtual ~Menu();

    MenuItem* items = nullptr;
    MenuItem* defaultItem = nullptr;
};

// Links entry after the last entry of list and returns list (entry when list is null).
MenuItem* appendItem(MenuItem* list, MenuItem* entry);

// Makes entry the last entry of the submenu of list's last entry, giving that entry a new Menu
// when it has none yet. Returns list. Without a list to attach to, or without memory for the
// Menu, entry is deleted.
MenuItem* appendSubItem(MenuItem* list, MenuItem* entry);

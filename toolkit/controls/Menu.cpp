/*
 * Keeps menu entries as a singly linked list that the Menu frees, and builds such lists by
 * appending at the tail.
 */
#include "toolkit/controls/Menu.h"

#include <new>

Menu::Menu(MenuItem* items) : items(items), defaultItem(items) {}

Menu::~Menu() {
    while (items) {
        MenuItem* entry = items;
        // next is read before the entry holding it is deleted.
        items = entry->next;
        delete entry;
    }
}

namespace {

MenuItem* lastOf(MenuItem* list) {
    while (list && list->next)
        list = list->next;
    return list;
}

} // namespace

MenuItem* appendItem(MenuItem* list, MenuItem* entry) {
    if (!list) return entry;
    lastOf(list)->next = entry;
    return list;
}

MenuItem* appendSubItem(MenuItem* list, MenuItem* entry) {
    MenuItem* owner = lastOf(list);
    if (!owner) {
        delete entry;
        return list;
    }
    if (owner->subMenu) {
        owner->subMenu->items = appendItem(owner->subMenu->items, entry);
        // A submenu created empty has a null default, so its first entry becomes the default.
        if (!owner->subMenu->defaultItem) owner->subMenu->defaultItem = owner->subMenu->items;
        return list;
    }
    owner->subMenu = new (std::nothrow) Menu(entry);
    if (!owner->subMenu) delete entry;
    return list;
}

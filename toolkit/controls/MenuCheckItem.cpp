/*
 * Keeps an entry's on or off state in the first byte of its own label, which chosen overwrites in
 * place whatever it held.
 */
#include "toolkit/controls/MenuCheckItem.h"

MenuCheckItem::MenuCheckItem(const char* text, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
                             const char* keyText, MenuItem* next)
    : MenuItem(text, command, keyCode, helpCtx, keyText, next) {
    setName("MenuCheckItem");
}

void MenuCheckItem::chosen(MenuItem* entry) {
    if (entry != this || !label) return;
    label[0] = label[0] == menuCheckMark ? ' ' : menuCheckMark;
}

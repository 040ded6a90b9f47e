/*
 * Keeps key codes in a ring: head is the oldest, and count tells a full ring from an empty one.
 */
#include "host/keyboard/BiosKeyboard.h"

bool BiosKeyboard::push(uint16_t code) {
    if (count == capacity) return false;
    codes[(head + count) % capacity] = code;
    ++count;
    return true;
}

uint16_t BiosKeyboard::peek() const {
    return count ? codes[head] : 0;
}

uint16_t BiosKeyboard::pop() {
    if (!count) return 0;
    uint16_t code = codes[head];
    head = (head + 1) % capacity;
    --count;
    return code;
}

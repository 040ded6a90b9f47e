#pragma once
// The BIOS keyboard buffer: 15 key codes in arrival order and the shift flags. The host's BIOS
// keyboard service (Host::biosReadKey and friends) reads it; the back ends and scripts fill it.

#include "host/keyboard/biosKeys.h"

#include <cstdint>

class BiosKeyboard {
public:
    static constexpr int capacity = 15;

    // Queues a code; false (and the key is lost, as the BIOS does) when the buffer is full.
    bool push(uint16_t code);
    bool empty() const { return count == 0; }
    int size() const { return count; }
    // The oldest code without taking it; 0 when empty.
    uint16_t peek() const;
    // Takes the oldest code; 0 when empty.
    uint16_t pop();
    void clear() { head = count = 0; }

    uint8_t shiftFlags() const { return flags; }
    void setShiftFlags(uint8_t value) { flags = value; }

private:
    uint16_t codes[capacity] = {};
    int head = 0;
    int count = 0;
    uint8_t flags = kbNumLockOn; // as most machines start
};

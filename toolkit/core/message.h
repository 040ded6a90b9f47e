#pragma once
// Sending an event to a view at once, without the queue, and the numbers that broadcasts carry in
// place of a pointer.

#include "toolkit/core/View.h"

#include <cstdint>

// Builds an event (time = the clock, everything else 0 but what, command and infoPtr) and hands
// it to view->handleEvent. Returns the handler (the event's infoPtr once it was cleared), or null
// when nobody cleared it or view is null.
void* message(View* view, uint16_t what, uint16_t command, void* infoPtr);

// A broadcast's number travels in the low word of its information pointer: numberInfo puts it
// there, infoNumber takes it out.
inline void* numberInfo(uint16_t number) {
    return reinterpret_cast<void*>(uintptr_t(number));
}
inline uint16_t infoNumber(const void* infoPtr) {
    return uint16_t(reinterpret_cast<uintptr_t>(infoPtr));
}

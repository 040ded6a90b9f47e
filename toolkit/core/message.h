#pragma once
// Sending an event to a view at once, without the queue.

#include "toolkit/core/View.h"

#include <cstdint>

// Builds an event (time = the clock, everything else 0 but what, command and infoPtr) and hands
// it to view->handleEvent. Returns the handler (the event's infoPtr once it was cleared), or null
// when nobody cleared it or view is null.
void* message(View* view, uint16_t what, uint16_t command, void* infoPtr);

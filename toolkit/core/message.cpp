/*
 * Runs a view's handler synchronously on a local event, then reads the reply out of that event.
 */
#include "toolkit/core/message.h"

#include "toolkit/common/hostLink.h"

void* message(View* view, uint16_t what, uint16_t command, void* infoPtr) {
    if (!view) return nullptr;
    Event event;
    event.what = what;
    event.time = hostServices().timer.ticks();
    event.command = command;
    event.infoPtr = infoPtr;
    view->handleEvent(event);
    // Until the event is cleared, infoPtr may still hold the caller's own argument, which must not
    // pass for a handler.
    return event.what == evNothing ? event.infoPtr : nullptr;
}

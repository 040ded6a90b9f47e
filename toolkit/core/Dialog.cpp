/*
 * Turns Esc into cmCancel and Enter into a cmDefault broadcast, and ends a modal run by storing
 * the closing command in endState. Window::handleEvent runs first, so a view that clears a key
 * keeps it from the dialog.
 */
#include "toolkit/core/Dialog.h"

#include "toolkit/core/message.h"

Dialog::Dialog(Point origin, Point size, uint16_t color, const char* title, const uint16_t* scheme,
               const WindowParts& parts)
    : Window(origin, size, color, title, scheme, parts) {
    setName("Dialog");
    windowFlags = wfMove;
    growX = growY = moveX = moveY = 0;
}

Dialog::~Dialog() = default;

void Dialog::handleEvent(Event& event) {
    Window::handleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyCode == kbEsc) {
            // Handled at once, so that a modal dialog ends with cmCancel before the next event.
            message(this, evCommand, cmCancel, this);
            clearEvent(event);
        } else if (event.keyCode == kbEnter) {
            Event broadcast = event;
            broadcast.what = evBroadcast;
            broadcast.command = cmDefault;
            broadcast.infoPtr = nullptr;
            // Unlike cmCancel, this goes through putEvent, so it is handled as an event of its own
            // after this one.
            putEvent(broadcast);
            clearEvent(event);
        }
    } else if (event.what == evCommand) {
        switch (event.command) {
        case cmCancel:
        case cmOK:
        case cmYes:
        case cmNo:
            // When not modal, the dialog leaves endState alone and the command uncleared.
            if (state & sfModal) {
                endState = int16_t(event.command);
                clearEvent(event);
            }
            break;
        default:
            break;
        }
    }
}

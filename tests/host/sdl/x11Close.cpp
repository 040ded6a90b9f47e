/*
 * Posts one client message over a connection opened just for it; true means the event was sent,
 * not that the window closed.
 */
#include "x11Close.h"

#include <X11/Xlib.h>

bool askWindowToClose(const std::string& display, unsigned long window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    bool sent = XSendEvent(connection, window, False, NoEventMask, &event) != 0;
    // Waits until the server has handled the queued event before the connection closes.
    XSync(connection, False);
    XCloseDisplay(connection);
    return sent;
}

/*
 * Reads the icon property over a short-lived connection and copies the first image out before
 * Xlib's buffer is freed; a failed connection or read gives a 0 x 0 icon.
 */
#include "x11Icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

X11Icon windowIconOf(const std::string& display, unsigned long window) {
    X11Icon icon;
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return icon;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom property = XInternAtom(connection, "_NET_WM_ICON", False);
    // The length is in 32-bit units, so at most 1 << 20 values are read.
    if (XGetWindowProperty(connection, window, property, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count >= 2) {
        // Format 32 properties come as longs, one value in each.
        const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
        icon.width = int(values[0]);
        icon.height = int(values[1]);
        const unsigned long size = (unsigned long)(icon.width) * (unsigned long)(icon.height);
        // Pixels follow the two size values; with count 6, at most 4 are copied, whatever size is
        // claimed.
        for (unsigned long i = 0; i < size && i + 2 < count; ++i)
            icon.pixels.push_back(uint32_t(values[i + 2]));
    }
    if (data != nullptr) XFree(data);
    XCloseDisplay(connection);
    return icon;
}

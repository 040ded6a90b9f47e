/*
 * Answers questions about the windows of an X display over a connection that is opened for one
 * question and closed before the answer goes back. The wait polls: it goes through the root
 * window's direct children, reads the title of those that are viewable and stops at a match or
 * when time is up. A display that cannot be opened gives the same answer as finding nothing, 0 or
 * an empty string.
 */
#include "x11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace {

std::string titleOf(Display* connection, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    const Atom netName = XInternAtom(connection, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(connection, "UTF8_STRING", False);
    for (Atom property : {netName, Atom(XA_WM_NAME)}) {
        // The length counts 32-bit units, so 1024 reads at most 4096 bytes of a title.
        if (XGetWindowProperty(connection, window, property, 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr && format == 8 && (type == utf8 || type == XA_STRING)) {
            title.assign(reinterpret_cast<const char*>(data), count);
        }
        // Xlib allocates the data even when its type or format is turned down above. The null
        // afterwards keeps a failing second call from freeing the same block again.
        if (data != nullptr) XFree(data);
        data = nullptr;
        if (!title.empty()) break;
    }
    return title;
}

unsigned long findMapped(Display* connection, const std::string& name) {
    Window root = DefaultRootWindow(connection), parent = 0, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (!XQueryTree(connection, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(connection, children[i], &attributes) &&
            attributes.map_state == IsViewable && titleOf(connection, children[i]) == name)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

} // namespace

unsigned long waitForWindowTitled(const std::string& display, const std::string& name,
                                  int timeoutMs) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    unsigned long found = 0;
    // The search comes before the look at the clock, so a timeout of 0 still searches once.
    while (!(found = findMapped(connection, name)) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XCloseDisplay(connection);
    return found;
}

std::string windowClassOf(const std::string& display, unsigned long window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return "";
    XClassHint hint{};
    std::string name;
    if (XGetClassHint(connection, window, &hint)) {
        // The string is copied out here because the next lines free both of the hint's strings.
        if (hint.res_class) name = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XCloseDisplay(connection);
    return name;
}

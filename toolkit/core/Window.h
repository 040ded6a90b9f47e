#pragma once
// A window: a group of three parts. The Frame draws the bevelled border and the title bar with
// its close and zoom boxes and turns presses on them into commands or drags; the Client is the
// inner area that holds the window's views; the window itself answers the window commands
// (cmClose, cmMove, cmZoom) and moves the focus with Tab and Shift-Tab. Views inserted into a
// window go into its client. Selecting a window raises it and makes it and its frame active.

#include "toolkit/core/Client.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/Group.h"

#include <cstdint>

class Window;

// Makes the frame and the client of a window. A window's constructor asks the factory it was
// given, since a constructor cannot reach the overrides of the class being built from it: a
// window that wants parts of its own hands its constructor a factory that makes them.
class WindowParts {
public:
    virtual ~WindowParts() = default;
    // The window's origin and size as its constructor was given them.
    virtual Frame* initFrame(Window& window, Point origin, Point size,
                             const uint16_t* scheme) const;
    // Called after initFrame, with the window's size field set.
    virtual Client* initClient(Window& window) const;
};

// The usual frame (one pixel in, as large as the window) and client (under the title bar).
extern const WindowParts defaultWindowParts;

class Window : public Group {
public:
    // scheme: the frame's five colours (light bevel, dark bevel, active title text, active
    // title background, inactive title text and rule). The title is copied. The frame and the
    // client come from parts.
    Window(Point origin, Point size, uint16_t color, const char* title, const uint16_t* scheme,
           const WindowParts& parts = defaultWindowParts);
    ~Window() override;

    // Also false for valid(0) when the frame, the client or the title copy could not be made.
    bool valid(uint16_t command) override;
    Point minSize() override;
    // A window may be dragged up to 10 pixels above its owner's top.
    Point minOrigin() override;
    void handleEvent(Event& event) override;
    // Selecting or deselecting also activates or deactivates the window and its frame.
    void setState(uint16_t flags, bool on, bool redraw) override;
    // Into the client; the frame and the client themselves belong to the window.
    void insert(View* v) override;
    void remove(View* v) override;

    // Destroys the window and redraws its former owner. The window is gone on return.
    virtual void close();
    virtual void getClientBounds(Rect& r);
    // Fills the owner, or goes back to the origin and size kept when it did so.
    virtual void zoom();

    int16_t titleHeight = 0; // window size.y - client size.y; added to the minimum height
    Frame* frame = nullptr;
    char* title = nullptr;
    Client* client = nullptr;
    uint16_t windowFlags = 0; // wfClose, wfZoom, wfGrow, wfMove
    Rect zoomRect;            // a: origin, b: size, kept while zoomed
};

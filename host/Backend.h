#pragma once
// A presentation back end: shows frames and delivers the user's input. The window back end lives
// in host/sdl/; the headless one shows nothing and takes its input from a script.

#include "host/keys.h"

class ShownFrame;

#include <cstdint>
#include <memory>
#include <string>

// Where a back end delivers input. The Host implements it.
class HostInput {
public:
    virtual ~HostInput() = default;
    // A key press with the modifiers held (key repeat comes as further presses).
    virtual void keyPressed(HostKey key, unsigned mods) = 0;
    // A typed character that no US key makes, already in code page 437.
    virtual void charTyped(uint8_t cp437) = 0;
    // The modifiers held changed (for the BIOS shift flags).
    virtual void modifiersChanged(unsigned mods) = 0;
    // The pointer moved to screen pixel (x, y) of the 640x480 image.
    virtual void pointerMoved(int x, int y) = 0;
    virtual void buttonChanged(int button, bool down) = 0; // 0 left, 1 right, 2 middle
    virtual void quitRequested() = 0;
    virtual void screenshotRequested() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Shows (true) or hides the screen: graphics mode on or off.
    virtual void setVisible(bool visible) = 0;
    // Delivers pending input without blocking.
    virtual void poll(HostInput& input) = 0;
    // Blocks until input arrives or timeoutMs passes (no time limit when negative; a look
    // without waiting when 0), then delivers what came.
    virtual void wait(HostInput& input, int timeoutMs) = 0;
    // Shows the frame: its changed rows at least (the back end may show it later, at its next
    // display refresh; the frame stays alive and current until the back end is destroyed).
    virtual void present(const ShownFrame& frame) = 0;
    // Turns the speaker tone on at hz, or off with 0.
    virtual void setTone(int hz) = 0;
    // Milliseconds between two refreshes of the display: presenting more often shows nothing
    // more.
    virtual int refreshMs() const { return 16; }
};

// Opens a window back end, or null when there is no display. Set by the window back end's
// library (host/sdl) through useSdlWindow(); without it the host has no window.
// accelerated asks for the GPU renderer instead of the window's own surface. On failure the
// cause is put in failure (a short phrase such as "DISPLAY is not set").
using WindowFactory = std::unique_ptr<Backend> (*)(int scale, bool sound, bool accelerated,
                                                   std::string* failure);

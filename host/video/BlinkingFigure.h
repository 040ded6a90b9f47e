#pragma once
// A figure that the program blinks on the screen while it waits for input (a text cursor), as the
// program hands it to the host (Host::blinkBy), and the arithmetic of its toggles and pictures
// that the host and a back end that shows the toggles by itself (the browser page) share.

#include "host/backends/Backend.h"
#include "host/video/ShownFrame.h"

#include <cstdint>
#include <functional>
#include <optional>

struct BlinkingFigure {
    const void* owner = nullptr; // who asked (Host::blinkBy)
    uint32_t due = 0;            // the tick of the next toggle
    uint32_t period = 1;         // ticks from one toggle to the next while nothing else happens
    // Changes the figure on the screen, and back again when called a second time; the owner's
    // schedule stays as it is.
    std::function<void()> toggle;
    // Gives the owner its schedule after toggles that came while it slept, the last at lastTick.
    std::function<void(uint32_t lastTick)> caughtUp;
};

// The toggles of a figure due at tick due and every period ticks after that have come by tick
// now (tick counts wrap): how many, and the tick of the last (meaningless when none).
struct TogglesCome {
    uint32_t count = 0;
    uint32_t lastTick = 0;
};
TogglesCome togglesBy(uint32_t due, uint32_t period, uint32_t now);

// The smallest rectangle outside which the two frames show the same pixels, with each frame's
// pixels inside it; nothing when they are the same everywhere. The times are left at 0.
std::optional<BlinkPicture> blinkPicture(const ShownFrame& shown, const ShownFrame& toggled);

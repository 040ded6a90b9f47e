// The mouse, the speaker and tick waits, passed through to the host's driver and timer.

#include "gfx/gfx.h"
#include "gfx/kitState.h"

#include <cmath>

int gfxMouseInit() {
    MouseDriver& mouse = Host::get().mouse;
    if (!mouse.present()) return -1;
    const int buttons = mouse.reset();
    return buttons > 0 ? buttons : -1;
}

void gfxMouseVisible(int visible) {
    MouseDriver& mouse = Host::get().mouse;
    if (!mouse.present()) return;
    if (visible) {
        // The driver counts shows and hides; the caller asks for a state, so undo every
        // outstanding hide.
        for (int n = -mouse.counter(); n > 0; --n)
            mouse.show();
    } else if (mouse.visible()) {
        mouse.hide();
    }
}

// The driver's state is read after the host has delivered what input has come in, as an
// interrupt-driven driver would always be current.
int gfxMousePos(int* x, int* y) {
    Host::get().pump();
    const MouseDriver::State s = Host::get().mouse.state();
    if (x != nullptr) *x = s.x;
    if (y != nullptr) *y = s.y;
    return s.buttons;
}

int gfxMouseButton(int button, int* x, int* y) {
    if (button < MouseDriver::left || button > MouseDriver::middle) return 0;
    Host::get().pump();
    const MouseDriver::ButtonCount info =
        Host::get().mouse.pressInfo(static_cast<MouseDriver::Button>(button));
    if (x != nullptr) *x = info.x;
    if (y != nullptr) *y = info.y;
    return info.count;
}

void gfxSound(int hz, int ticks) {
    if (ticks <= 0) return;
    const int ms = static_cast<int>(std::lround(ticks * 1000.0 / TimerTick::ticksPerSecond));
    Host::get().playTone(hz, ms);
}

void gfxWaitTicks(int ticks) {
    if (ticks > 0) Host::get().waitTicks(static_cast<uint32_t>(ticks));
}

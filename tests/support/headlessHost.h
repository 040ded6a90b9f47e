#pragma once
// A fresh headless machine for each test, started the way the program starts one; the user's
// pointer and button driven through the host's mouse driver; and what is queued handled as the
// event loop would. A test's host script ends in a long wait, so that every wait for input lets
// the clock pass instead of ending the run.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Screen.h"

#include "tests/support/hostScript.h"
#include "tests/support/testFiles.h"

#include <string>
#include <vector>

// Replaces the machine with a new one in mode 18, set as the program sets it, with no modal
// view left over. The old machine's input hooks come out first.
inline void startHeadlessHost(const HostSettings& settings = HostSettings::headlessDefaults()) {
    removeInput();
    Host::start(settings);
    setVideoMode(18, 0);
    modalView = nullptr;
}

// The same with the mode set straight through the graphics kit and the input hooks installed
// after it, for tests that keep the screen object out of the way.
inline void startHeadlessHostBare(const HostSettings& settings = HostSettings::headlessDefaults()) {
    removeInput();
    Host::start(settings);
    gfxSetMode(18);
    installInput();
    modalView = nullptr;
}

inline void movePointer(int x, int y) {
    Host::get().pointerMoved(x, y);
    Host::get().pump();
}
inline void movePointer(Point p) {
    movePointer(p.x, p.y);
}

// Moves the pointer to (x, y) and sets the left button there.
inline void leftButton(int x, int y, bool down) {
    Host::get().pointerMoved(x, y);
    Host::get().buttonChanged(MouseDriver::left, down);
    Host::get().pump();
}
inline void leftButton(Point p, bool down) {
    leftButton(p.x, p.y, down);
}
inline void press(int x, int y) {
    leftButton(x, y, true);
}
inline void release(int x, int y) {
    leftButton(x, y, false);
}

// Handles every event already queued, as the event loop would, through the application's own
// getEvent.
inline void dispatchQueued(View* app) {
    while (eventQueue.size() > 0) {
        Event e;
        app->getEvent(e);
        app->handleEvent(e);
    }
}
// The same after the host has passed on what is waiting in it.
inline void dispatchPending(View* app) {
    Host::get().pump();
    dispatchQueued(app);
}

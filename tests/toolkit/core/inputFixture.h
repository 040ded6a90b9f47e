#pragma once
// A fresh headless machine with the toolkit's input hooks installed, and short ways to feed it
// the user's keys and mouse.

#include "host/Host.h"
#include "toolkit/core/EventQueue.h"

#include "tests/support/headlessHost.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <string>

class InputTest : public testing::Test {
protected:
    void SetUp() override { startMachine(HostSettings::headlessDefaults()); }
    void TearDown() override { removeInput(); }

    // Replaces the machine; the hooks of the old one are removed first.
    static void startMachine(const HostSettings& settings) {
        removeInput();
        Host::start(settings);
        installInput();
    }
    static Host& machine() { return Host::get(); }

    static void button(int which, bool down, int x, int y) {
        machine().pointerMoved(x, y);
        machine().buttonChanged(which, down);
        machine().pump();
    }
    static void key(HostKey k, unsigned mods = 0) { machine().keyPressed(k, mods); }
    static void passTicks(uint32_t n) { machine().waitTicks(n); }

    // Takes one event. Never take two evNothing answers in a row without a script: the second
    // one tells the host the program waits, and a headless host with no input ends the process.
    static Event take() {
        Event e;
        takeEvent(e);
        return e;
    }
    static Event takeOfKind(uint16_t what) {
        Event e;
        takeEventOfKind(e, what);
        return e;
    }
};

#pragma once
// A fresh headless machine in mode 18 with the input hooks installed, the tests' scripted
// application with a desktop, and a dialog to put controls in. The application runs a test step
// at every turn and answers the empty queue itself, the clock standing still: time passes only
// when a step lets it.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "host/keyboard/keys.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/MousePointer.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class ControlsTest : public ::testing::Test {
protected:
    static constexpr uint16_t dialogColor = 7;
    static constexpr uint16_t desktopColor = 3;

    void SetUp() override {
        startHeadlessHostBare(scriptedHostSettings());
        app = newApp();
        desktop = new Desktop(Point{0, 0}, Point{640, 450}, desktopColor);
        app->insert(desktop);
        static const uint16_t scheme[5] = {15, 8, 15, 1, 8};
        dialog = new Dialog(Point{100, 60}, Point{440, 300}, dialogColor, "Controls", scheme);
    }
    void TearDown() override {
        if (dialog && !dialog->owner) destroyView(dialog);
        destroyView(app);
        removeInput();
    }

    static ScriptedApp* newApp() {
        auto* made = new ScriptedApp("Answer every question");
        made->answerEmptyHere = true;
        return made;
    }

    // Puts the dialog, with the controls inserted so far, on the desktop: selected and active.
    void openDialog() { desktop->insert(dialog); }

    template <class V, class... Args> V* add(Args&&... args) {
        V* v = new V(std::forward<Args>(args)...);
        dialog->insert(v);
        return v;
    }
    // A selectable view that does nothing, to hold the focus.
    View* addPlainView(Point origin) {
        View* v = new View(origin, Point{40, 20}, dialogColor);
        v->options |= ofSelectable;
        dialog->insert(v);
        return v;
    }

    // Handles every queued event, as the application's loop would.
    void dispatch() { dispatchQueued(app); }
    // One key as the keyboard makes it ("Alt+K", "Space", "m"), handled to the end.
    void pressKey(const std::string& name) {
        auto stroke = parseKeyName(name);
        ASSERT_TRUE(stroke) << name;
        Host::get().keyPressed(stroke->key, stroke->mods);
        Host::get().waitTicks(1); // the timer tick moves the key into the queue
        dispatch();
    }
    void click(Point p) {
        leftButton(p, true);
        leftButton(p, false);
        dispatch();
    }

    // Where colour c lies inside a rectangle (inclusive); empty when it does not.
    struct Span {
        int minX = 10000, minY = 10000, maxX = -1, maxY = -1;
        bool empty() const { return maxX < 0; }
    };
    static Span spanOf(int c, int x1, int y1, int x2, int y2) {
        Span s;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (pixel(x, y) == c) {
                    s.minX = std::min(s.minX, x);
                    s.maxX = std::max(s.maxX, x);
                    s.minY = std::min(s.minY, y);
                    s.maxY = std::max(s.maxY, y);
                }
        return s;
    }

    ScriptedApp* app = nullptr;
    Dialog* dialog = nullptr;
};

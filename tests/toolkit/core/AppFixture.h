#pragma once
// A fresh headless machine in mode 18 with the tests' scripted application and a desktop on it.
// Steps of the host's script are delivered one at a time whenever the program waits for input,
// so a loop under test (a drag, a tracked box) sees them arrive.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Screen.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Colours the tests draw with; each has one use, so a pixel tells which rule drew it.
namespace testColor {
constexpr uint16_t light = 15, dark = 8, titleText = 14, titleBack = 1, inactive = 4;
constexpr uint16_t window = 7, desktop = 3, dialog = 11, box = 0;
} // namespace testColor

inline const uint16_t testScheme[5] = {testColor::light, testColor::dark, testColor::titleText,
                                       testColor::titleBack, testColor::inactive};

// Remembers every event that reaches it.
class ListeningView : public View {
public:
    ListeningView(Point origin, Point size, uint16_t options = 0) : View(origin, size, 5) {
        this->options = options;
        eventMask = 0xFFFF;
    }
    void handleEvent(Event& event) override {
        seen.push_back(event);
        View::handleEvent(event);
    }
    int count(uint16_t what, uint16_t command) const {
        int n = 0;
        for (const Event& e : seen)
            n += e.what == what && e.command == command;
        return n;
    }
    std::vector<Event> seen;
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override { restart({}); }
    void TearDown() override {
        destroyView(app);
        app = nullptr;
        removeInput();
        toolkitNoMouse = false;
    }

    // A new machine whose script holds steps (the script lines of the host), then a long wait.
    void restart(const std::vector<std::string>& steps) {
        destroyView(app);
        startHeadlessHost(scriptedHostSettings(steps));
        app = new ScriptedApp;
        desktop = new Desktop(Point{0, 30}, Point{640, 420}, testColor::desktop);
        app->insert(desktop);
    }

    ScriptedApp* app = nullptr;
};

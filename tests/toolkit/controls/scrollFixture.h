#pragma once
// A fresh headless machine in mode 18 for each test, with the tests' scripted application and a
// desktop. Input comes from a host script whose steps are delivered one at a time whenever the
// program waits, so a press followed inside the scroll bar (which reads its own events) sees the
// pointer move, the clock pass and the button come up exactly as a user's would. Every wait
// moves the virtual clock one tick.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/controls/Helpwindow.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Screen.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrollColor {
// One use each, so a pixel tells which rule drew it.
constexpr uint16_t boxLight = 15, boxDark = 8, frameLight = 14, frameDark = 1, arrow = 0,
                   shadow = 13, face = 11, desktop = 3, textLight = 9, textDark = 2, text = 5;
} // namespace scrollColor

inline const uint16_t barColors[6] = {scrollColor::boxLight,   scrollColor::boxDark,
                                      scrollColor::frameLight, scrollColor::frameDark,
                                      scrollColor::arrow,      scrollColor::shadow};
inline const uint16_t textColors[5] = {scrollColor::textLight, scrollColor::textDark,
                                       scrollColor::text, 0, 0};
// The survey program's own colours, for the pictures a person looks at.
inline const uint16_t surveyBarColors[6] = {15, 10, 15, 10, 0, 15};
inline const uint16_t surveyTextColors[5] = {15, 10, 5, 1, 0};
inline const uint16_t dialogScheme[5] = {15, 10, 0, 11, 10};
inline const uint16_t buttonColors[7] = {15, 10, 0, 1, 0, 10, 2};

// Remembers the cmScrollBarChanged broadcasts that reach its group.
class ChangeCounter : public View {
public:
    ChangeCounter() : View(Point{0, 0}, Point{1, 1}, 0) {}
    void handleEvent(Event& event) override {
        if (event.what == evBroadcast && event.command == cmScrollBarChanged)
            from.push_back(event.infoPtr);
    }
    void draw() override {}
    std::vector<void*> from;
};

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override {
        destroyView(app);
        app = nullptr;
        removeInput();
    }

    // A new machine whose script holds steps (host script lines), then a long wait.
    void start(const std::vector<std::string>& steps, const std::string& printer = "none") {
        destroyView(app);
        HostSettings settings = scriptedHostSettings(steps);
        settings.printer = printer;
        startHeadlessHost(settings);
        app = new ScriptedApp("");
        desktop = new Desktop(Point{0, 0}, Point{640, 480}, scrollColor::desktop);
        app->insert(desktop);
    }

    // Runs the event loop on a dialog until it ends.
    int run(Dialog* d) { return desktop->execView(d); }

    static std::vector<uint8_t> area(int x1, int y1, int x2, int y2) {
        std::vector<uint8_t> pixels;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                pixels.push_back(pixel(x, y));
        return pixels;
    }

    ScriptedApp* app = nullptr;
};

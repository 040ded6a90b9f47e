#pragma once
// A fresh headless machine in mode 18 with the prompt builder's palette and switches, its
// critical-error box installed, a tone log, and the user's input given as host script steps
// (delivered whenever a control waits for input) or pushed straight into the host.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "promptkit/promptkit.h"

#include "tests/support/hostScript.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class PromptkitTest : public testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override { Host::get().errors.setCriticalHandler({}); }

    // Restarts the machine with these script steps (then a long wait, so that waiting never
    // ends the run) and adjust applied to the settings.
    template <typename Adjust = void (*)(HostSettings&)>
    void start(
        const std::vector<std::string>& steps, Adjust adjust = [](HostSettings&) {}) {
        HostSettings settings = scriptedHostSettings(steps);
        toneLog = testOutputFile("promptkit-" + testName() + ".tones");
        std::remove(toneLog.c_str());
        settings.soundLog = toneLog;
        adjust(settings);
        Host::start(settings);
        gfxSetMode(18);
        loadPromptPalette();
        gfxMouseInit();
        pointerHideCount = 0;
        soundOn = 1;
        noMouse = 0;
        selectButton = 1;
        cancelButton = 2;
        criticalErrorBox.lastError = 0;
        criticalErrorBox.saveScreen = nullptr;
        criticalErrorBox.restoreScreen = nullptr;
        criticalErrorBox.installHandler();
    }

    // The tones played so far, one "start hz ms" line each.
    std::vector<std::string> tones() const {
        std::ifstream in(toneLog);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }

    static void pressAt(int x, int y) {
        Host::get().pointerMoved(x, y);
        Host::get().buttonChanged(MouseDriver::left, true);
        Host::get().pump();
    }
    static void typeKey(uint16_t code) { Host::get().keyboard.push(code); }

    std::string toneLog;
};

// The Survey Options dialog inside the running application: each pick tells the application the
// survey length at once, so the length stands even when the dialog is cancelled, while every
// dialog opens with Short chosen.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "survey/SurveyApp.h"
#include "survey/programState.h"
#include "survey/surveyDialogs.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/MousePointer.h"

#include "tests/support/HangGuard.h"
#include "tests/support/headlessHost.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The program's own application, answering an empty queue itself, the clock standing still; the
// tests' hang guard ends a dialog still running when its keys are used up, and the test fails.
class KeyedSurveyApp : public SurveyApp {
public:
    void getEvent(Event& event) override {
        if (eventQueue.size() > 0) {
            SurveyApp::getEvent(event);
        } else {
            event = Event{};
            event.where = mousePosition();
        }
        guard.turn(event.what != evNothing);
    }
    static void postKey(uint16_t keyCode) { postEvent(keyEvent(keyCode)); }
    HangGuard guard{this};
};

constexpr uint16_t altM = 0x3200, altL = 0x2600, altS = 0x1F00, altC = 0x2E00;

struct OptionsCase {
    const char* name;
    std::vector<uint16_t> keys;
    bool accepted;
    int16_t length;
};

class SurveyOptionsTest : public ::testing::TestWithParam<OptionsCase> {
protected:
    void SetUp() override {
        startHeadlessHostBare(scriptedHostSettings());
        app = new KeyedSurveyApp;
        ASSERT_TRUE(surveyAppBuilt(app));
        app->setState(sfVisible, true, false);
    }
    void TearDown() override {
        destroyView(app);
        removeInput();
    }
    KeyedSurveyApp* app = nullptr;
};

TEST_P(SurveyOptionsTest, PicksSetTheLengthAtOnce) {
    const OptionsCase& c = GetParam();
    surveyLength = 60; // as at start-up
    for (uint16_t key : c.keys)
        KeyedSurveyApp::postKey(key);
    EXPECT_EQ(runSurveyOptions(), c.accepted);
    EXPECT_EQ(surveyLength, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SurveyOptionsTest,
    ::testing::Values(OptionsCase{"OkAtOnce", {kbEnter}, true, 20},
                      OptionsCase{"CancelAtOnce", {altC}, false, 20},
                      OptionsCase{"MediumThenCancel", {altM, altC}, false, 40},
                      OptionsCase{"MediumThenEsc", {altM, kbEsc}, false, 40},
                      OptionsCase{"LongThenOk", {altL, kbEnter}, true, 60},
                      OptionsCase{"LongThenShortThenOk", {altL, altS, kbEnter}, true, 20}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

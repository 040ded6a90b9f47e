// Every box of the prompt builder over the real main window, opened after a click that was made
// before it was up: a click of the select button where the box has a button that answers or
// closes it, or of the cancel button, with the buttons in their usual roles and mirrored. The
// box must wait for the user all the same: the screenshot its first wait takes exists, and the
// answer is the one of the key the user gives then.

#include "promptbuilder/screens/aboutBox.h"
#include "promptbuilder/screens/confirmBox.h"
#include "promptbuilder/screens/helpBox.h"
#include "promptbuilder/screens/mainWindow.h"
#include "promptbuilder/screens/saveBoxes.h"
#include "promptbuilder/texts/helpText.h"

#include "tests/promptkit/promptkitFixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct StaleBox {
    const char* name;
    std::function<int()> open; // opens the box, returns its answer (0 for a box without one)
    int selectX, selectY;      // a button of the box that a select click would answer with
    const char* answerKey;     // what the user gives once the box is up
    int expected;              // the answer that key gives
};

// The screen centre is (319, 239).
const StaleBox staleBoxes[] = {
    {"Confirm", [] { return int(confirmBox("Exit Program?")); }, 284, 257, "key y", 1},
    {"SaveWarning", [] { return int(askSaveWarning(1)); }, 246, 291, "key y", 1},
    {"Replace", [] { return int(askReplaceBox("\x18>")); }, 461, 249, "key y",
     int(ReplaceAnswer::yes)},
    {"Help",
     [] {
         showHelp(helpText, helpTitle);
         return 0;
     },
     410, 392, "key Esc", 0},
    {"About",
     [] {
         showAbout();
         return 0;
     },
     517, 381, "key Esc", 0},
    {"CriticalError", [] { return int(criticalErrorBox.show("Drive not ready (15h) - Drive A")); },
     419, 291, "key r", CriticalErrorBox::actionRetry},
};

struct StaleCase {
    const StaleBox* box;
    bool selectPress; // the stale click is of the select button (else of the cancel button)
    bool mirrored;    // /MOUSEFLIP: the right button selects
};

std::vector<StaleCase> staleCases() {
    std::vector<StaleCase> cases;
    for (const StaleBox& box : staleBoxes)
        for (bool selectPress : {true, false})
            for (bool mirrored : {false, true})
                cases.push_back({&box, selectPress, mirrored});
    return cases;
}

std::string caseName(const testing::TestParamInfo<StaleCase>& info) {
    const StaleCase& c = info.param;
    return std::string(c.box->name) + (c.selectPress ? "AfterSelect" : "AfterCancel") +
           (c.mirrored ? "Mirrored" : "");
}

class StaleClickTest : public PromptkitTest, public testing::WithParamInterface<StaleCase> {
protected:
    void SetUp() override {
        PromptkitTest::SetUp();
        shots = testOutputFolder() / testName();
        fs::remove_all(shots);
        fs::create_directories(shots);
        start({"shot open.png", GetParam().box->answerKey},
              [this](HostSettings& s) { s.shots = shots.string(); });
        if (GetParam().mirrored) {
            selectButton = 2;
            cancelButton = 1;
        }
        ASSERT_TRUE(createMainWindow(""));
        setPointerHideCount(0);
        showPointer();
    }
    void TearDown() override {
        destroyMainWindow();
        PromptkitTest::TearDown();
    }

    // A whole click of the button with the bit mask, at (x, y), that no loop has read yet.
    static void staleClick(int16_t buttonMask, int x, int y) {
        const auto button = MouseDriver::Button(mouseButtonOf(buttonMask));
        Host::get().pointerMoved(x, y);
        Host::get().buttonChanged(button, true);
        Host::get().buttonChanged(button, false);
        Host::get().pump();
    }

    fs::path shots;
};

TEST_P(StaleClickTest, TheBoxWaitsForTheUser) {
    const StaleCase& c = GetParam();
    if (c.selectPress)
        staleClick(selectButton, c.box->selectX, c.box->selectY);
    else
        staleClick(cancelButton, 300, 300);
    EXPECT_EQ(c.box->open(), c.box->expected);
    EXPECT_TRUE(fs::exists(shots / "open.png")) << "the box closed without waiting";
}

INSTANTIATE_TEST_SUITE_P(Boxes, StaleClickTest, testing::ValuesIn(staleCases()), caseName);

} // namespace

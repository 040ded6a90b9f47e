// Scripts that once stopped the host's script player: a run past tick 10,000, whose clock must
// go on counting, and a key typed while a button is held down, which the button's loop leaves
// in the BIOS buffer until the release that the script gives next.

#include "kivoranRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace screen;

bool previewShows(const Shot& shot, const std::string& text) {
    return showsText(shot, text, 11, 8, 2, 2, 636, 204);
}

TEST(ScriptRunTest, TheClockRunsOnPastTickTenThousand) {
    KivoranRun run("PastTickTenThousand");
    // 12,000 ticks are 659 seconds: the Time code shows the clock eleven minutes on.
    RunResult result =
        run.run({"wait 12000", "key Esc", "key Alt+T", "shot time.png", "key Esc", "key y"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(previewShows(run.shot("time.png"), "10:31:"));
}

TEST(ScriptRunTest, AKeyTypedWhileAButtonIsHeldWaitsForTheRelease) {
    KivoranRun run("KeyWhileHeld");
    const std::string timeButton =
        std::to_string(codeButtonX) + " " + std::to_string(codeButtonY(0));
    RunResult result = run.run({"key Esc", "press " + timeButton, "key R", "release " + timeButton,
                                "shot after.png", "key Esc", "key y"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // The release inserts the time; the key comes after it.
    const Shot after = run.shot("after.png");
    EXPECT_TRUE(previewShows(after, "10:2"));
    EXPECT_TRUE(previewShows(after, "R"));
}

} // namespace

// The survey window moved with the keys (F6): it never leaves the desktop, on any side.

#include "surveyRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace layout;

namespace {

using Script = std::vector<std::string>;

// Where the question frame's top-left corner is when the window's origin on the desktop is
// (x, y): the desktop starts 30 rows down, the client 6 and 33 pixels into the window.
constexpr int frameX(int x) {
    return x + 6 + 5;
}
constexpr int frameY(int y) {
    return 30 + y + 33 + 5;
}
constexpr uint8_t frameDark = 10; // the window scheme's dark bevel colour

TEST(SurveyWindowMoveTest, KeyboardMoveStopsAtTheDesktopEdges) {
    SurveyRun run("WindowMove");
    // From (10, 10): PgUp and Ctrl-Left move 5 at a time, so three of each would pass the
    // top-left corner; ten PgDn and Ctrl-Right would pass the bottom-right limit of (40, 40).
    Script script = {"move 639 479", "key Esc", "key Enter", "key F6"};
    for (int i = 0; i < 3; ++i)
        script.insert(script.end(), {"key PgUp", "key Ctrl+Left"});
    script.insert(script.end(), {"key Enter", "shot topLeft.png", "key F6"});
    for (int i = 0; i < 10; ++i)
        script.insert(script.end(), {"key PgDn", "key Ctrl+Right"});
    script.insert(script.end(), {"key Enter", "shot bottomRight.png", "key Alt+X", "key Alt+Y"});
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;

    struct Expected {
        const char* shot;
        int x, y;
    };
    for (const Expected& e : {Expected{"topLeft.png", 0, 0}, Expected{"bottomRight.png", 40, 40}}) {
        SCOPED_TRACE(e.shot);
        Shot shot = run.shot(e.shot);
        ASSERT_TRUE(shot.valid());
        EXPECT_EQ(shot.at(frameX(e.x), frameY(e.y)), frameDark);
        EXPECT_NE(shot.at(frameX(e.x) - 1, frameY(e.y) - 1), frameDark);
        // The desktop shows beside the window, on the side it moved away from.
        const int freeX = e.x ? 0 : 639, freeY = e.y ? 30 : 449;
        EXPECT_EQ(shot.at(freeX, freeY), desktopColor);
    }
}

TEST(SurveyWindowMoveTest, ArrowsMoveTheWindowInsteadOfTheQuestion) {
    SurveyRun run("WindowMoveArrows");
    // Left and Right are the program's Previous and Next everywhere but in the move.
    Script script = {"move 639 479",   "key Esc",   "key Enter", "key 1",     "key F6",
                     "key Left",       "key Left",  "key Left",  "key Right", "key Enter",
                     "shot moved.png", "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    Shot shot = run.shot("moved.png");
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(shot.at(frameX(8), frameY(10)), frameDark);
    EXPECT_NE(shot.at(frameX(8) - 1, frameY(10) - 1), frameDark);
    // The question did not change: the counter, moved with the window, still says 2.
    EXPECT_TRUE(findText(shot, "Question 2 of 20", textColor, counterX1 - 2, counterY1,
                         counterX2 - 2, counterY2)
                    .found());
}

} // namespace

// A finished survey printed to a printer that is not there: the critical-error box as the user
// meets it, and the program ending while the box is still up.

#include "surveyRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace layout;

namespace {

using Script = std::vector<std::string>;

Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Twenty answers, then Print the results from the End of Survey dialog.
Script printWithoutPrinter() {
    Script script = {"move 639 479", "key Esc", "key Enter"};
    for (int i = 0; i < 20; ++i)
        script.push_back("key " + std::to_string(1 + i % 5));
    script.push_back("key Alt+P");
    return script;
}

struct PointerCase {
    const char* name;
    std::vector<std::string> args;
    bool pointerShown;
};

class PrinterFailureTest : public ::testing::TestWithParam<PointerCase> {};

// The script ends while the box waits for an answer: the process ends then, cleanly, with the
// host's code for a used-up script, and the pointer showed in the box only with the mouse.
TEST_P(PrinterFailureTest, EndingWhileTheBoxIsUpExitsCleanlyAndHidesThePointerWithoutMouse) {
    const PointerCase& c = GetParam();
    SurveyRun run(std::string("PrinterNone") + c.name);
    Script script = printWithoutPrinter() +
                    Script{"move 300 200", "shot boxHere.png", "move 400 300", "shot boxThere.png"};
    RunResult result = run.run(script, c.args, {"DOSHOST_PRINTER=none"});
    EXPECT_EQ(result.exitCode, 3) << result.errors;
    EXPECT_NE(result.errors.find("script ended"), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find("Sanitizer"), std::string::npos) << result.errors;
    Shot here = run.shot("boxHere.png"), there = run.shot("boxThere.png");
    ASSERT_TRUE(here.valid() && there.valid());
    EXPECT_TRUE(findText(here, "Printer not responding (15h)", 0, 120, 150, 520, 330).found());
    EXPECT_EQ(!here.sameAs(there, 0, 0, 639, 479), c.pointerShown);
}

INSTANTIATE_TEST_SUITE_P(Switches, PrinterFailureTest,
                         ::testing::Values(PointerCase{"WithMouse", {}, true},
                                           PointerCase{"NoMouse", {"/NOMOUSE"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

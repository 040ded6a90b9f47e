// Runs long enough that the virtual clock passes tick 10,000: the host's tick arithmetic must let
// every wait reach the next tick, or the survey's keys would never be taken from the BIOS.

#include "surveyRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Script = std::vector<std::string>;

struct LongRunCase {
    const char* name;
    Script beforeOptions; // between the about box and the Survey Options dialog
    Script inSurvey;      // at the first question
};

Script repeated(const std::string& step, int times) {
    return Script(size_t(times), step);
}

class LongRunTest : public ::testing::TestWithParam<LongRunCase> {};

TEST_P(LongRunTest, TheSurveyStillAnswersPastTickTenThousand) {
    const LongRunCase& c = GetParam();
    SurveyRun run(std::string("LongRun") + c.name);
    Script script = {"move 639 479"};
    script.insert(script.end(), c.beforeOptions.begin(), c.beforeOptions.end());
    script.insert(script.end(), {"key Esc", "key Enter"});
    script.insert(script.end(), c.inSurvey.begin(), c.inSurvey.end());
    script.insert(script.end(), {"key 1", "shot second.png", "key Alt+X", "key Alt+Y"});
    RunResult result = run.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(showsQuestion(run.shot("second.png"), 2, 20));
}

INSTANTIATE_TEST_SUITE_P(Steps, LongRunTest,
                         ::testing::Values(LongRunCase{"Wait", {"wait 12000"}, {}},
                                           LongRunCase{"Keys", {}, repeated("key Tab", 11000)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

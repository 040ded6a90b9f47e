/*
 * Checks the path from an answer to its place on the chart. An answer adds to its axis's sum and
 * weight, the two give a score from -100 to 100, and scores select a verdict, a quadrant and
 * positions on screen and paper. The recording tests start from surveyOn, because recordAnswer
 * works on the question the survey currently stands on. The later tests set sums and weights
 * directly or pass plain scores, so each stage is checked apart from the ones before it.
 */
#include "surveyTestSupport.h"

#include "survey/SurveyState.h"
#include "survey/random.h"
#include "survey/scoring.h"

namespace {

// A survey positioned on its first question, which has the given direction and axis.
SurveyState surveyOn(int16_t direction, int16_t axis, int length = 5) {
    SurveyState state;
    // startSurvey alone does not put the survey on a question; the step of +1 does, and the answer
    // then lands in answers[1].
    startSurvey(state, length, makeBank({{direction, axis}}));
    EXPECT_EQ(stepPosition(state, +1), StepResult::showQuestion);
    return state;
}

// The sum and weight expected on the question's own axis; the other two axes must stay 0.
struct AnswerCase {
    int16_t direction;
    int answer;
    int16_t sum;
    int16_t weight;
};

TEST(RecordAnswer, AddsFactorTimesDirectionAndTwiceItsSize) {
    // The factor runs from 2 for Agree Strongly down to -2 for Disagree Strongly. Mild
    // disagreement with direction 2 gives -1 x 2 = -2, and the weight is 2 x 2 = 4 whatever the
    // answer. Direction 0 adds nothing to either total.
    const AnswerCase cases[] = {
        {1, answerAgreeStrongly, 2, 2},
        {1, answerAgreeMildly, 1, 2},
        {1, answerUnsure, 0, 2},
        {1, answerDisagreeMildly, -1, 2},
        {1, answerDisagreeStrongly, -2, 2},
        {-1, answerAgreeStrongly, -2, 2},
        {-2, answerAgreeStrongly, -4, 4},
        {2, answerDisagreeMildly, -2, 4},
        {0, answerAgreeStrongly, 0, 0},
        {1, answerNone, 0, 0},
    };
    for (const AnswerCase& c : cases) {
        for (int16_t axis = 1; axis <= 3; ++axis) {
            SurveyState state = surveyOn(c.direction, axis);
            ASSERT_TRUE(recordAnswer(state, c.answer));
            for (int i = 0; i < 3; ++i) {
                // A question's axis counts from 1, but the totals are indexed from 0.
                EXPECT_EQ(state.sum[i], i == axis - 1 ? c.sum : 0)
                    << c.direction << " " << c.answer;
                EXPECT_EQ(state.weight[i], i == axis - 1 ? c.weight : 0);
            }
            EXPECT_EQ(state.answers[1], c.answer);
        }
    }
}

TEST(RecordAnswer, ChangingAnAnswerReplacesItsContribution) {
    SurveyState state = surveyOn(1, 2);
    ASSERT_TRUE(recordAnswer(state, answerAgreeStrongly));
    // The old contribution has to come out before the new one goes in: 2 - 2 - 2 = -2. Merely
    // adding would leave a sum of 0 and a weight of 4.
    ASSERT_TRUE(recordAnswer(state, answerDisagreeStrongly));
    EXPECT_EQ(state.sum[1], -2);
    EXPECT_EQ(state.weight[1], 2);
    EXPECT_EQ(state.answers[1], answerDisagreeStrongly);
}

TEST(RecordAnswer, NextKeepsTheStoredAnswer) {
    SurveyState state = surveyOn(-2, 3);
    ASSERT_TRUE(recordAnswer(state, answerAgreeMildly));
    // answerNone succeeds without erasing anything, so the mild agreement still counts 1 x -2 = -2
    // with weight 4.
    ASSERT_TRUE(recordAnswer(state, answerNone));
    EXPECT_EQ(state.sum[2], -2);
    EXPECT_EQ(state.weight[2], 4);
    EXPECT_EQ(state.answers[1], answerAgreeMildly);
}

TEST(RecordAnswer, UnrecordTakesTheAnswerOut) {
    SurveyState state = surveyOn(2, 1);
    ASSERT_TRUE(recordAnswer(state, answerAgreeStrongly));
    // Takes back exactly what was added, here a sum of 4 and a weight of 4, and clears the stored
    // answer.
    ASSERT_TRUE(unrecordAnswer(state));
    EXPECT_EQ(state.sum[0], 0);
    EXPECT_EQ(state.weight[0], 0);
    EXPECT_EQ(state.answers[1], answerNone);
}

TEST(RecordAnswer, RefusesBadAnswersAndMissingQuestion) {
    SurveyState state = surveyOn(1, 1);
    EXPECT_FALSE(recordAnswer(state, 6));
    EXPECT_FALSE(recordAnswer(state, -1));
    SurveyState none;
    // With an empty bank the first step ends the survey, so there is no current question to record
    // or unrecord.
    startSurvey(none, 5, std::make_unique<QuestionBank>());
    EXPECT_EQ(stepPosition(none, +1), StepResult::endOfSurvey);
    EXPECT_FALSE(recordAnswer(none, answerAgreeStrongly));
    EXPECT_FALSE(unrecordAnswer(none));
    // A refused call must leave both the totals and the stored answer untouched.
    for (const SurveyState* s : {&state, &none}) {
        EXPECT_EQ(s->sum[0], 0);
        EXPECT_EQ(s->weight[0], 0);
        EXPECT_EQ(s->answers[1], answerNone);
    }
}

// The totals always equal those of the answers stored, whatever the user does in between.
TEST(RecordAnswer, TotalsFollowTheStoredAnswersAcrossMoves) {
    SurveyState state;
    std::vector<QuestionEntry> entries;
    // Directions cycle through -2, -1, 1, 1, with 1 standing in for 0 so that every question
    // carries weight; axes cycle through 1, 2, 3.
    for (int i = 0; i < 30; ++i)
        entries.push_back({static_cast<int16_t>(i % 4 - 2 == 0 ? 1 : i % 4 - 2),
                           static_cast<int16_t>(i % 3 + 1)});
    startSurvey(state, 20, makeBank(entries));
    // A fixed seed keeps random choices the same from run to run.
    seedRandom(3);
    ASSERT_EQ(stepPosition(state, +1), StepResult::showQuestion);
    // Sixteen moves gain only seven positions, so questions are revisited and answered again on
    // the way, and the 0 stays in place.
    const int steps[] = {+1, +1, -1, +1, +1, +1, -1, -1, 0, +1, +1, +1, +1, -1, +1, +1};
    for (size_t i = 0; i < 60; ++i) {
        // Since 7 % 6 is 1, this runs through 0 to 5 in turn, including 0, which keeps whatever
        // answer is stored.
        recordAnswer(state, static_cast<int>(i * 7 % 6));
        if (stepPosition(state, steps[i % std::size(steps)]) != StepResult::showQuestion) break;
    }
    // Recounts the totals from the stored answers alone, so a contribution left behind or counted
    // twice while moving shows up as a difference.
    int16_t sum[3] = {}, weight[3] = {};
    for (int n = 1; n <= state.length; ++n) {
        const Question* q = findQuestion(*state.bank, static_cast<int16_t>(n));
        if (!q || state.answers[n] == 0) continue;
        // 3 minus the answer turns 1 to 5 into the factors 2 to -2: answer 5 at direction -2 adds
        // -2 x -2 = 4 to the sum and 4 to the weight.
        sum[q->axis - 1] += (3 - state.answers[n]) * q->direction;
        weight[q->axis - 1] += 2 * std::abs(q->direction);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.sum[i], sum[i]);
        EXPECT_EQ(state.weight[i], weight[i]);
    }
}

TEST(AxisScore, TruncatesTowardZeroWithoutWrapping) {
    struct Case {
        int16_t sum, weight, score;
    };
    // The score is sum x 100 / weight: 200 / 6 gives 33 and -200 / 6 gives -33. A weight of 0
    // gives 0 instead of a division. From 328 on, the product (32800) no longer fits in 16 bits,
    // so it needs a wider type.
    const Case cases[] = {
        {2, 6, 33},
        {-2, 6, -33},
        {1, 3, 33},
        {-1, 3, -33},
        {4, 4, 100},
        {-4, 4, -100},
        {0, 6, 0},
        {5, 0, 0},
        {1, 200, 0},
        {-1, 200, 0},
        {327, 654, 50},
        {328, 656, 50},
        {-328, 656, -50},
        {400, 400, 100},
        {-400, 400, -100},
        {32767, 32767, 100},
        {-32768, 32767, -100},
    };
    for (const Case& c : cases) {
        SurveyState state;
        for (int axis = 0; axis < 3; ++axis) {
            state.sum[axis] = c.sum;
            state.weight[axis] = c.weight;
            EXPECT_EQ(axisScore(state, axis), c.score) << c.sum << "/" << c.weight;
        }
    }
    // Axis 0 would score 100 here, but index 3 lies past the last axis and must yield 0.
    SurveyState state;
    state.sum[0] = 1;
    state.weight[0] = 1;
    EXPECT_EQ(axisScore(state, 3), 0);
}

TEST(AxisScore, HeavyQuestionAnsweredStronglyScoresTheFullSide) {
    // Direction 200 gives a sum and weight of 400, and 400 x 100 = 40000 exceeds 16 bits. Wrapped,
    // it would be -25536, a score of -63 and the opposite verdict.
    for (int16_t direction : {int16_t(200), int16_t(-200), int16_t(1000)}) {
        SurveyState state = surveyOn(direction, 1);
        ASSERT_TRUE(recordAnswer(state, answerAgreeStrongly));
        const int16_t expected = direction > 0 ? 100 : -100;
        EXPECT_EQ(axisScore(state, axisPersonal), expected) << direction;
        EXPECT_EQ(scaleVerdict(axisScore(state, axisPersonal)),
                  direction > 0 ? Verdict::right : Verdict::left);
    }
}

TEST(EnoughAnswers, NeedsWeightOnEveryAxis) {
    SurveyState state;
    EXPECT_FALSE(enoughAnswers(state));
    state.weight[0] = 2;
    // Two weighted axes are not enough; the third must have weight too.
    state.weight[1] = 2;
    EXPECT_FALSE(enoughAnswers(state));
    state.weight[2] = 2;
    EXPECT_TRUE(enoughAnswers(state));
    // An Unsure answer counts; a question of direction 0 does not.
    SurveyState unsure = surveyOn(1, 3);
    recordAnswer(unsure, answerUnsure);
    EXPECT_EQ(unsure.weight[2], 2);
    SurveyState zero = surveyOn(0, 3);
    recordAnswer(zero, answerAgreeStrongly);
    EXPECT_EQ(zero.weight[2], 0);
}

TEST(ScaleVerdict, ThirtyTwoIsStillCentre) {
    // The centre spans -32 to 32 inclusive; the sides begin at -33 and 33.
    const std::pair<int16_t, Verdict> cases[] = {
        {-100, Verdict::left}, {-33, Verdict::left}, {-32, Verdict::centre}, {0, Verdict::centre},
        {32, Verdict::centre}, {33, Verdict::right}, {100, Verdict::right},
    };
    for (auto [value, verdict] : cases)
        EXPECT_EQ(scaleVerdict(value), verdict) << value;
}

TEST(Quadrant, RulesInOrderWithTheirBoundaries) {
    struct Case {
        int16_t p, e;
        Quadrant q;
    };
    // One score beyond 32 in size is enough to leave the centre, and the other's sign then picks
    // the quadrant. When that other score is 0, the result is liberal or conservative, not
    // populist or libertarian: (0, 33) is conservative but (1, 33) is libertarian.
    const Case cases[] = {
        {50, 0, Quadrant::liberal},
        {33, -1, Quadrant::liberal},
        {0, -33, Quadrant::liberal},
        {-50, 0, Quadrant::conservative},
        {-1, 33, Quadrant::conservative},
        {0, 33, Quadrant::conservative},
        {-33, 1, Quadrant::conservative},
        {-33, -1, Quadrant::populist},
        {-1, -33, Quadrant::populist},
        {33, 1, Quadrant::libertarian},
        {1, 33, Quadrant::libertarian},
        {32, -32, Quadrant::centrist},
        {-32, 32, Quadrant::centrist},
        {0, 0, Quadrant::centrist},
        {32, 32, Quadrant::centrist},
        {-32, -32, Quadrant::centrist},
        // Both scores beyond the threshold.
        {100, -100, Quadrant::liberal},
        {-100, 100, Quadrant::conservative},
        {-100, -100, Quadrant::populist},
        {100, 100, Quadrant::libertarian},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quadrant(c.p, c.e), c.q) << "p " << c.p << " e " << c.e;
}

TEST(Quadrant, ComesFromPersonalAndEconomicScoresOnly) {
    SurveyState state;
    state.sum[axisPersonal] = -1; // -1 x 100 / 3 = -33
    state.weight[axisPersonal] = 3;
    state.sum[axisEconomic] = 0;
    state.weight[axisEconomic] = 2;
    // The foreign axis scores a full 100, which must not affect the result.
    state.sum[axisForeign] = 4;
    state.weight[axisForeign] = 4;
    EXPECT_EQ(quadrant(state), Quadrant::conservative);
    // The economic score becomes -100 / 2 = -50, so both scores are negative.
    state.sum[axisEconomic] = -1;
    EXPECT_EQ(quadrant(state), Quadrant::populist);
}

TEST(ChartPositions, ScreenKeepsFivePixelsFreeAndTruncates) {
    struct Case {
        int16_t size, score, across, up;
    };
    // Across is 5 + (size - 10) x (100 + score) / 200, and up uses 100 - score. Each truncates
    // separately: size 329 at score 0 gives 5 + 159 = 164 for both, so one cannot be had by
    // subtracting the other from the size.
    const Case cases[] = {
        {330, -100, 5, 325},
        {330, 100, 325, 5},
        {330, 0, 165, 165},
        {329, 0, 164, 164},
        {329, 1, 166, 162},
        {500, 50, 372, 127},
        // A product past 16 bits: 490 x 199 = 97510.
        {500, 99, 492, 7},
        // A view narrower than its margins: -5 x 1 / 200 truncates to 0 (not -1), -5 x 199 / 200
        // to -4 (not -5).
        {5, -99, 5, 1},
        // Held to the chart.
        {330, 250, 325, 5},
        {330, -32768, 5, 325},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chartOffsetAcross(c.size, c.score), c.across) << c.size << " " << c.score;
        EXPECT_EQ(chartOffsetUp(c.size, c.score), c.up) << c.size << " " << c.score;
    }
}

TEST(ChartPositions, PaperColumnsAndRows) {
    struct Case {
        int16_t score, column, row;
    };
    // The column is 5 + (score + 100) x 56 / 200, so -1 gives 5 + 27 = 32. The row is (100 -
    // score) / 10, counted from the top, so 1 gives 9. Scores outside the range are held to its
    // ends.
    const Case cases[] = {
        {-100, 5, 20}, {100, 61, 0}, {0, 33, 10}, {-1, 32, 10},  {1, 33, 9},
        {50, 47, 5},   {-99, 5, 19}, {99, 60, 0}, {1000, 61, 0}, {-1000, 5, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reportColumn(c.score), c.column) << c.score;
        EXPECT_EQ(reportRow(c.score), c.row) << c.score;
    }
}

} // namespace

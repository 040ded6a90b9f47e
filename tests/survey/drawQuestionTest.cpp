#include "surveyTestSupport.h"

#include "survey/SurveyState.h"
#include "survey/random.h"
#include "survey/scoring.h"

namespace {

const int16_t noWeight[3] = {0, 0, 0};

int indexOf(const QuestionBank& bank, const Question* question) {
    for (int i = 0; i < bank.count; ++i)
        if (bank.questions[i].get() == question) return i;
    return -1;
}

TEST(DrawQuestion, EmptyBankAndNumberZeroGiveNothing) {
    QuestionBank empty;
    EXPECT_EQ(drawQuestion(empty, noWeight, 1), nullptr);
    auto bank = makeBank(repeated(3, {1, 1}));
    EXPECT_EQ(drawQuestion(*bank, noWeight, 0), nullptr);
    EXPECT_EQ(findQuestion(*bank, 0), nullptr);
}

// The start index is count x r / 32768 in 32 bits: with 70 questions the product passes 16 bits,
// and every index from 0 to 69 must be reachable.
TEST(DrawQuestion, StartsAtTheRandomIndexAcrossTheWholeBank) {
    bool seen[QuestionBank::maxQuestions] = {};
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        auto bank = makeBank(repeated(QuestionBank::maxQuestions, {1, 2}));
        seedRandom(seed);
        const int32_t r = nextRandom();
        seedRandom(seed);
        const int index = indexOf(*bank, drawQuestion(*bank, noWeight, 1));
        ASSERT_EQ(index, QuestionBank::maxQuestions * r / 32768);
        seen[index] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
}

TEST(DrawQuestion, WrapsAroundToTheStartOfTheBank) {
    for (uint32_t seed = 0; seed < 50; ++seed) {
        auto bank = makeBank(repeated(10, {1, 1}));
        seedRandom(seed);
        const int start = 10 * nextRandom() / 32768;
        for (int i = start; i < 10; ++i)
            bank->questions[i]->askedAt = static_cast<int16_t>(20 + i);
        seedRandom(seed);
        const Question* drawn = drawQuestion(*bank, noWeight, 1);
        ASSERT_EQ(indexOf(*bank, drawn), start == 0 ? -1 : 0) << "seed " << seed;
    }
}

// Weights {6, 0, 0} average 2: axis 1 is 4 above it and must wait while others are eligible.
TEST(DrawQuestion, SkipsAxesMoreThanTwoAboveTheAverage) {
    struct Case {
        int16_t weight[3];
        int16_t waitingAxis;
    };
    const Case cases[] = {{{6, 0, 0}, 1}, {{7, 1, 1}, 1}, {{4, 4, 12}, 3}, {{0, 5, 1}, 2}};
    for (const Case& c : cases) {
        for (uint32_t seed = 0; seed < 20; ++seed) {
            std::vector<QuestionEntry> entries = repeated(8, {1, c.waitingAxis});
            entries.insert(entries.begin() + 3, {1, static_cast<int16_t>(c.waitingAxis % 3 + 1)});
            auto bank = makeBank(entries);
            seedRandom(seed);
            const Question* drawn = drawQuestion(*bank, c.weight, 1);
            ASSERT_NE(drawn, nullptr);
            EXPECT_NE(drawn->axis, c.waitingAxis)
                << "weights " << c.weight[0] << "," << c.weight[1] << "," << c.weight[2];
        }
    }
}

// Exactly 2 above the average still passes.
TEST(DrawQuestion, TwoAboveTheAverageIsStillEligible) {
    const int16_t weights[3] = {4, 1, 1}; // average 2
    auto bank = makeBank(repeated(5, {1, 1}));
    EXPECT_NE(drawQuestion(*bank, weights, 1), nullptr);
    const int16_t heavier[3] = {5, 1, 1}; // average 2, axis 1 three above
    EXPECT_EQ(drawQuestion(*bank, heavier, 2), nullptr);
}

TEST(DrawQuestion, SameNumberAlwaysGivesTheSameQuestion) {
    auto bank = makeBank({{1, 1}, {1, 2}, {1, 3}, {-1, 1}, {-1, 2}, {-1, 3}});
    seedRandom(7);
    std::vector<const Question*> first;
    for (int16_t n = 1; n <= 6; ++n)
        first.push_back(drawQuestion(*bank, noWeight, n));
    for (int16_t n = 1; n <= 6; ++n) {
        seedRandom(static_cast<uint32_t>(n * 1000));
        EXPECT_EQ(drawQuestion(*bank, noWeight, n), first[n - 1]);
        EXPECT_EQ(findQuestion(*bank, n), first[n - 1]);
        EXPECT_EQ(first[n - 1]->askedAt, n);
    }
    EXPECT_EQ(drawQuestion(*bank, noWeight, 7), nullptr); // all drawn
}

// Runs a survey over bank, answering every question with answer, and returns the last number
// shown when the survey ended.
int runSurvey(std::unique_ptr<QuestionBank> bank, int length, int answer) {
    SurveyState state;
    startSurvey(state, length, std::move(bank));
    seedRandom(11);
    StepResult result = stepPosition(state, +1);
    while (result == StepResult::showQuestion) {
        EXPECT_TRUE(recordAnswer(state, answer));
        result = stepPosition(state, +1);
    }
    return state.position;
}

// With one axis only, the first question is free (all weights 0), the second is 2 above the
// average of 0, and then that axis is 3 above and nothing more passes.
TEST(DrawQuestion, OneAxisBankEndsEarlyOnceAnswered) {
    EXPECT_EQ(runSurvey(makeBank(repeated(10, {1, 2})), 10, answerAgreeMildly), 2);
    EXPECT_EQ(runSurvey(makeBank(repeated(10, {1, 2})), 10, answerUnsure), 2);
}

TEST(DrawQuestion, UnansweredQuestionsAddNoWeight) {
    EXPECT_EQ(runSurvey(makeBank(repeated(10, {1, 2})), 10, answerNone), 10);
}

TEST(DrawQuestion, BalancedBankServesTheWholeSurvey) {
    // With equal weights the least answered axis is never above the average, so a bank of 20
    // questions per axis lasts for 60 numbers.
    std::vector<QuestionEntry> entries;
    for (int i = 0; i < 60; ++i)
        entries.push_back({static_cast<int16_t>(i % 2 ? 1 : -1), static_cast<int16_t>(i / 20 + 1)});
    EXPECT_EQ(runSurvey(makeBank(entries), 60, answerAgreeStrongly), 60);
}

} // namespace

/*
 * Tests moving through a survey without a window. startSurvey takes a length and a bank,
 * stepPosition moves by +1, -1 or 0 and reports whether there is a question to show, and
 * recordAnswer stores the reply for the current position. The tests check position, current and
 * answers after such moves, including at both ends, with too few questions and with no bank.
 */
#include "surveyTestSupport.h"

#include "survey/SurveyState.h"
#include "survey/random.h"
#include "survey/scoring.h"

namespace {

// Directions alternate -1, 1 and axes cycle 1, 2, 3, so three entries, as in the test that runs
// out of questions, give one question for each axis.
std::vector<QuestionEntry> mixedEntries(int count) {
    std::vector<QuestionEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({static_cast<int16_t>(i % 2 ? 1 : -1), static_cast<int16_t>(i % 3 + 1)});
    return entries;
}

SurveyState survey(int length, int questions) {
    SurveyState state;
    startSurvey(state, length, makeBank(mixedEntries(questions)));
    // The fixed seed keeps the drawn questions the same from run to run.
    seedRandom(5);
    return state;
}

TEST(StepPosition, PreviousAtTheFirstQuestionStaysThere) {
    SurveyState state = survey(5, 10);
    ASSERT_EQ(stepPosition(state, +1), StepResult::showQuestion);
    const Question* first = state.current;
    EXPECT_EQ(stepPosition(state, -1), StepResult::showQuestion);
    EXPECT_EQ(state.position, 1);
    EXPECT_EQ(state.current, first);
    EXPECT_EQ(stepPosition(state, 0), StepResult::showQuestion);
    EXPECT_EQ(state.current, first);
}

TEST(StepPosition, BackAndForthShowsTheSameQuestionsAndAnswers) {
    SurveyState state = survey(6, 20);
    std::vector<const Question*> shown;
    ASSERT_EQ(stepPosition(state, +1), StepResult::showQuestion);
    for (int n = 1; n <= 6; ++n) {
        shown.push_back(state.current);
        recordAnswer(state, n % 5 + 1);
        // No step follows the sixth answer, so that the walk back starts from position 6.
        // Positions and answers count from 1, while shown counts from 0.
        if (n < 6) {
            ASSERT_EQ(stepPosition(state, +1), StepResult::showQuestion);
        }
    }
    for (int n = 5; n >= 1; --n) {
        ASSERT_EQ(stepPosition(state, -1), StepResult::showQuestion);
        EXPECT_EQ(state.position, n);
        EXPECT_EQ(state.current, shown[n - 1]);
        EXPECT_EQ(state.answers[n], n % 5 + 1);
    }
    for (int n = 2; n <= 6; ++n) {
        ASSERT_EQ(stepPosition(state, +1), StepResult::showQuestion);
        EXPECT_EQ(state.current, shown[n - 1]);
    }
}

TEST(StepPosition, PastTheLastQuestionEndsAndKeepsIt) {
    SurveyState state = survey(2, 10);
    ASSERT_EQ(stepPosition(state, +1), StepResult::showQuestion);
    ASSERT_EQ(stepPosition(state, +1), StepResult::showQuestion);
    const Question* last = state.current;
    EXPECT_EQ(stepPosition(state, +1), StepResult::endOfSurvey);
    EXPECT_EQ(state.position, 2);
    EXPECT_EQ(state.current, last);
    // Return to questions: the last question again.
    EXPECT_EQ(stepPosition(state, 0), StepResult::showQuestion);
    EXPECT_EQ(state.current, last);
}

TEST(StepPosition, RunningOutOfQuestionsEndsAtTheLastShown) {
    SurveyState state = survey(10, 3);
    for (int n = 1; n <= 3; ++n)
        ASSERT_EQ(stepPosition(state, +1), StepResult::showQuestion);
    EXPECT_EQ(stepPosition(state, +1), StepResult::endOfSurvey);
    EXPECT_EQ(state.position, 3);
    // Unlike an end by length, this leaves current null while position stays at 3; a step of 0
    // then brings the question of position 3 back from the bank.
    EXPECT_EQ(state.current, nullptr);
    EXPECT_EQ(stepPosition(state, 0), StepResult::showQuestion);
    EXPECT_EQ(state.current, findQuestion(*state.bank, 3));
}

TEST(StepPosition, EmptyBankEndsBeforeTheFirstQuestion) {
    SurveyState state;
    startSurvey(state, 20, std::make_unique<QuestionBank>());
    EXPECT_EQ(stepPosition(state, +1), StepResult::endOfSurvey);
    EXPECT_EQ(state.position, 0);
    EXPECT_EQ(state.current, nullptr);
    SurveyState noBank;
    // A null bank has to end the survey just as an empty one does.
    startSurvey(noBank, 20, nullptr);
    EXPECT_EQ(stepPosition(noBank, +1), StepResult::endOfSurvey);
}

TEST(StartSurvey, LengthStaysWithinTheAnswerTable) {
    // Lengths outside 0 to 70 are pulled to the nearer limit: 71 becomes 70 and -5 becomes 0.
    const std::pair<int, int> cases[] = {{20, 20}, {70, 70}, {71, 70}, {1000, 70}, {0, 0}, {-5, 0}};
    for (auto [asked, kept] : cases) {
        SurveyState state = survey(asked, 10);
        EXPECT_EQ(state.length, kept);
        EXPECT_EQ(state.position, 0);
    }
    // A survey of no questions never draws one.
    SurveyState none = survey(0, 10);
    EXPECT_EQ(stepPosition(none, +1), StepResult::endOfSurvey);
    EXPECT_EQ(stepPosition(none, -1), StepResult::endOfSurvey);
    EXPECT_EQ(none.position, 0);
    EXPECT_EQ(none.current, nullptr);
}

} // namespace

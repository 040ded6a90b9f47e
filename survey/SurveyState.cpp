/*
 * Starts a survey and moves it from number to number, drawing a question from the bank for each
 * number reached.
 */
#include "survey/SurveyState.h"

#include <algorithm>

void startSurvey(SurveyState& state, int length, std::unique_ptr<QuestionBank> bank) {
    state = SurveyState{};
    state.length = static_cast<int16_t>(std::clamp(length, 0, SurveyState::maxLength));
    state.bank = std::move(bank);
}

StepResult stepPosition(SurveyState& state, int step) {
    const int position = state.position + step;
    // A survey of no questions has no number to stay at either.
    if (position > state.length || state.length < 1) {
        state.position = state.length;
        return StepResult::endOfSurvey;
    }
    // A step back from question 1 gives 0, which is raised to 1, so the first question is asked
    // for again.
    state.position = static_cast<int16_t>(std::max(position, 1));
    state.current = state.bank ? drawQuestion(*state.bank, state.weight, state.position) : nullptr;
    if (!state.current) {
        --state.position;
        return StepResult::endOfSurvey;
    }
    return StepResult::showQuestion;
}

#pragma once
// The progress of one survey: its length, the question number on the screen, the answer given at
// each number, the running totals per axis that the scores come from, and the question bank the
// questions are drawn from. The survey window holds one and carries out its moves; the state
// changes live here so that they can be tested without a screen.

#include "survey/QuestionBank.h"

#include <cstdint>
#include <memory>

struct SurveyState {
    static constexpr int maxLength = QuestionBank::maxQuestions;

    int16_t length = 0;     // questions in this survey, 0 to maxLength
    int16_t position = 0;   // number on the screen: 0 before the first, then 1 to length
    int16_t sum[3] = {};    // per axis (axis - 1): the answers' contributions
    int16_t weight[3] = {}; // per axis: the weight of the answered questions
    int16_t answers[maxLength + 1] = {}; // per number (1 to length): 0 none, 1 to 5
    std::unique_ptr<QuestionBank> bank;
    Question* current = nullptr; // the question drawn for position, null before any was drawn
};

// Starts a survey of length questions (kept within 0 to SurveyState::maxLength) over bank:
// everything else back to zero.
void startSurvey(SurveyState& state, int length, std::unique_ptr<QuestionBank> bank);

enum class StepResult {
    showQuestion, // current is the question for position; show it
    endOfSurvey,  // send the end-of-survey command (the window must not be touched afterwards)
};

// The state changes of a move by step (-1 back, 0 stay, +1 forward). Past the last number the
// position stays at length and current is left as it was. When no question can be drawn for the
// number reached, the position goes back by one (to the last question shown, or 0 when none
// could ever be drawn) and current is null.
StepResult stepPosition(SurveyState& state, int step);

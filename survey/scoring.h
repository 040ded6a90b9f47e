#pragma once
// Scores and verdicts. Each answer adds (3 - answer) x direction to the sum of its question's
// axis and 2 x |direction| to that axis's weight; a score is the sum as a percentage of the
// weight, from -100 to 100, in 16-bit arithmetic with 32-bit division that truncates toward zero.
//
// Sign of the scores: personal + freedom / - control; economic + freedom (the right) / - control
// (the left); foreign policy + isolationism / - interventionism.

#include "survey/SurveyState.h"

#include <cstdint>

// Answers as the buttons give them; 0 is "no answer".
enum Answer : int {
    answerNone = 0,
    answerAgreeStrongly = 1,
    answerAgreeMildly = 2,
    answerUnsure = 3,
    answerDisagreeMildly = 4,
    answerDisagreeStrongly = 5,
};

enum AxisIndex : int { axisPersonal = 0, axisEconomic = 1, axisForeign = 2 };

enum class Verdict { left, centre, right };
enum class Quadrant { liberal, conservative, populist, libertarian, centrist };

// Scores beyond this, either way, lean to one side; the threshold itself is centrist.
inline constexpr int16_t verdictThreshold = 32;

// Records answer (answerNone keeps the answer stored at position, 1 to 5 replaces it) for the
// current question and updates the totals. False, and nothing changed, when answer is not 0 to 5
// or there is no current question for position.
bool recordAnswer(SurveyState& state, int answer);
// Takes the answer stored at position out again: its contribution leaves the totals and the
// number counts as unanswered. False when there is no current question for position.
bool unrecordAnswer(SurveyState& state);

// The score of one axis (AxisIndex); 0 while the axis has no weight or for another index.
int16_t axisScore(const SurveyState& state, int axisIndex);
// Results need weight on every axis.
bool enoughAnswers(const SurveyState& state);

Verdict scaleVerdict(int16_t value);

// Rules tried in order, the first that holds wins: Liberal, Conservative, Populist, Libertarian,
// otherwise Centrist. Foreign policy plays no part.
Quadrant quadrant(int16_t personal, int16_t economic);
Quadrant quadrant(const SurveyState& state);

// Positions on the charts, 5 pixels or columns in from each end. Scores are first held to -100
// to 100: a question file with huge directions can push a score beyond them, and the positions
// must stay on their charts.
//
// Offset along a screen chart axis of inner extent size (width - 1 or height - 1), left to right.
int16_t chartOffsetAcross(int16_t size, int16_t score);
// The same, bottom to top (offset from the top edge).
int16_t chartOffsetUp(int16_t size, int16_t score);
// Column 5 to 61 of the printed charts.
int16_t reportColumn(int16_t score);
// Row 0 (personal 100) to 20 (personal -100) of the printed Nolan Chart.
int16_t reportRow(int16_t personal);

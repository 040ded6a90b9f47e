/*
 * Keeps the running totals of the survey and derives scores, verdicts and chart positions from
 * them. recordAnswer takes the old answer out through unrecordAnswer before it adds the new one,
 * so sum and weight keep matching the stored answers. axisScore turns the totals into a
 * percentage, and the verdict, quadrant and position functions work on such scores alone.
 */
#include "survey/scoring.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The question the answer at position belongs to, or null.
const Question* questionAtPosition(const SurveyState& state) {
    const Question* question = state.current;
    if (!question || state.position < 1 || state.position > state.length) return nullptr;
    // A current question asked at another position would put the answer on the wrong axis. The
    // axis check keeps axis - 1 within the three totals.
    if (question->askedAt != state.position || question->axis < 1 || question->axis > 3)
        return nullptr;
    return question;
}

// sign is +1 to add and -1 to take the same amounts out. With direction 5, answer 1 adds 10 to
// both sum and weight, while answer 4 adds -5 and 10. An unsure answer adds nothing to the sum but
// still adds weight, which draws the score toward 0.
void addContribution(SurveyState& state, const Question& question, int answer, int sign) {
    const int axis = question.axis - 1;
    // The totals are 16-bit and wrap as such.
    state.sum[axis] =
        static_cast<int16_t>(state.sum[axis] + sign * (3 - answer) * question.direction);
    state.weight[axis] =
        static_cast<int16_t>(state.weight[axis] + sign * 2 * std::abs(int{question.direction}));
}

int16_t heldScore(int16_t score) {
    return std::clamp<int16_t>(score, -100, 100);
}

} // namespace

bool unrecordAnswer(SurveyState& state) {
    const Question* question = questionAtPosition(state);
    if (!question) return false;
    int16_t& stored = state.answers[state.position];
    if (stored != answerNone) addContribution(state, *question, stored, -1);
    // Cleared after its contribution is taken out, so a second call subtracts nothing.
    stored = answerNone;
    return true;
}

bool recordAnswer(SurveyState& state, int answer) {
    if (answer < answerNone || answer > answerDisagreeStrongly) return false;
    const Question* question = questionAtPosition(state);
    if (!question) return false;
    // Must be read before unrecordAnswer clears the slot; otherwise answerNone would lose the
    // stored answer instead of keeping it.
    const int old = state.answers[state.position];
    unrecordAnswer(state);
    if (answer == answerNone) answer = old;
    if (answer != answerNone) addContribution(state, *question, answer, +1);
    state.answers[state.position] = static_cast<int16_t>(answer);
    return true;
}

int16_t axisScore(const SurveyState& state, int axisIndex) {
    if (axisIndex < axisPersonal || axisIndex > axisForeign) return 0;
    const int16_t weight = state.weight[axisIndex];
    if (weight == 0) return 0;
    // In 32 bits: a 16-bit product would wrap once |sum| passes 327 (heavy question weights)
    // and turn a full agreement into a score of the other side.
    const int32_t product = int32_t{state.sum[axisIndex]} * 100;
    return heldScore(static_cast<int16_t>(product / int32_t{weight}));
}

bool enoughAnswers(const SurveyState& state) {
    return state.weight[0] != 0 && state.weight[1] != 0 && state.weight[2] != 0;
}

Verdict scaleVerdict(int16_t value) {
    if (value < -verdictThreshold) return Verdict::left;
    if (value > verdictThreshold) return Verdict::right;
    return Verdict::centre;
}

Quadrant quadrant(int16_t p, int16_t e) {
    // One axis beyond the threshold is enough, and the other only picks the side. A zero there
    // counts for Liberal or Conservative: personal 50 with economic 0 is Liberal, personal 0 with
    // economic 40 is Conservative.
    const int t = verdictThreshold;
    if ((p > t && e <= 0) || (e < -t && p >= 0)) return Quadrant::liberal;
    if ((p < -t && e >= 0) || (e > t && p <= 0)) return Quadrant::conservative;
    if ((p < -t && e < 0) || (e < -t && p < 0)) return Quadrant::populist;
    if ((p > t && e > 0) || (e > t && p > 0)) return Quadrant::libertarian;
    return Quadrant::centrist;
}

Quadrant quadrant(const SurveyState& state) {
    return quadrant(axisScore(state, axisPersonal), axisScore(state, axisEconomic));
}

int16_t chartOffsetAcross(int16_t size, int16_t score) {
    // Widened so that the product does not overflow. For size 210, score 0 gives 200 * 100 / 200 +
    // 5 = 105, and score 100 gives 205.
    const int32_t v = heldScore(score);
    return static_cast<int16_t>((int32_t{size} - 10) * (v + 100) / 200 + 5);
}

int16_t chartOffsetUp(int16_t size, int16_t score) {
    const int32_t v = heldScore(score);
    return static_cast<int16_t>((int32_t{size} - 10) * (100 - v) / 200 + 5);
}

int16_t reportColumn(int16_t score) {
    // At most 200 * 56 = 11200, which fits 16 bits. Score 0 gives 28 + 5 = 33, the centre column
    // of the templates.
    const int16_t scaled = static_cast<int16_t>((heldScore(score) + 100) * 56);
    return static_cast<int16_t>(scaled / 200 + 5);
}

int16_t reportRow(int16_t personal) {
    // Runs from 0 to 4000. Score 0 gives row 10, where the axes cross; 32 gives 1360 / 200, cut to
    // row 6.
    const int16_t scaled = static_cast<int16_t>(2000 - 20 * heldScore(personal));
    return static_cast<int16_t>(scaled / 200);
}

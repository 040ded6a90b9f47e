/*
 * Builds the survey's window and carries the user from one question to the next. The constructor
 * loads the bank, creates the child views and steps to the first question; from then on move
 * changes the state through stepPosition and either redraws with showQuestion or reports the end
 * to the application. What the window shows as the chosen answer is derived on each redraw from
 * state.answers. showQuestion uses the child pointers unchecked, so it may run only once
 * childrenBuilt is true.
 */
#include "survey/SurveyWindow.h"

#include "host/Host.h"
#include "survey/QuestionBank.h"
#include "survey/programState.h"
#include "survey/random.h"
#include "survey/scoring.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/message.h"

#include <cstdint>
#include <cstdio>
#include <new>

int16_t surveyActive = 0;

namespace {

// Index i holds the text of answer i + 1, the number stored in the state; the neutral answer 3 is
// therefore at index 2. Reordering the texts would change the meaning of the answers.
const char* const answerTexts[SurveyWindow::answerCount] = {
    "Agree Strongly",  "Agree Mildly",      "Unsure, or No Opinion",
    "Disagree Mildly", "Disagree Strongly",
};

// The ROM font's left and right triangles (17, 16) and its horizontal line (196).
const char* const previousLabel = "\x11\xC4 Previous";
// A hex escape swallows every hex digit after it, so the space also ends \x10; a letter from A to
// F directly behind it would become part of the escape.
const char* const nextLabel = "\xC4\x10 Next";

constexpr uint16_t windowFlagsOfSurvey = wfMove; // F6 moves it with the keys
constexpr uint16_t labelColor = 11;
constexpr uint16_t stepButtonColor = 11;
constexpr uint16_t answeredColor = 3;
constexpr uint16_t neutralAnswer = 3;
constexpr int labelMaxLength = 300;
constexpr int labelFrame = 2;
constexpr int labelDelimiter = 1;
constexpr int labelBlinkTicks = 9;
constexpr int forwardHz = 60;
constexpr int backwardHz = 40;
constexpr int clickMs = 60;

// Bevel light and dark (entries 4 and 5) are filled in from the window's scheme.
const uint16_t questionColors[FramedEditor::frameColorCount] = {5, 15, 13, 13, 0, 0};
const uint16_t answerColors[FramedEditor::frameColorCount] = {1, 13, 15, 0, 0, 0};
const uint16_t answerButtonColors[Button::colorCount] = {13, 10, 10, 15, 5, 0, 0};
const uint16_t stepButtonColors[Button::colorCount] = {15, 10, 5, 1, 10, 0, 13};

} // namespace

SurveyWindow::SurveyWindow(Point origin, Point size, uint16_t color, const uint16_t* scheme,
                           int length)
    : Window(origin, size, color, "Quorvane", scheme) {
    // Assigned, not or-ed in, so this replaces the flags the base constructor left: the window can
    // be moved and nothing more.
    windowFlags = windowFlagsOfSurvey;
    startSurvey(state, length, loadQuestionBank(programDirectory));
    // Without a bank no children are made at all, and valid(0) then reports the failure.
    childrenBuilt = state.bank && buildChildren(color, scheme);
    if (childrenBuilt) {
        answerButton[neutralAnswer - 1]->select();
        // Comes before the first step, so that any random choice made in drawing question 1
        // already uses the new seed.
        seedRandomFromClock();
        // The application does not know this window yet, so a survey without a first question
        // is reported through hasQuestion instead of the end-of-survey command.
        if (stepPosition(state, +1) == StepResult::showQuestion) showQuestion();
    }
    // Done even when building failed; the destructor disables both commands in either case.
    enableCommand(cmSound);
    enableCommand(cmEndSurvey);
}

SurveyWindow::~SurveyWindow() {
    surveyActive = 0;
    disableCommand(cmSound);
    disableCommand(cmEndSurvey);
    // The children went with shutDown; the bank goes with state.
}

FramedEditor* SurveyWindow::addLabel(Point at, Point extent, const uint16_t* colors, int maxLines) {
    auto* label =
        new (std::nothrow) FramedEditor(at, extent, labelColor, colors, maxLines, labelMaxLength,
                                        labelFrame, labelDelimiter, 0, labelBlinkTicks);
    // The allocation can succeed while the label's own set-up fails. Such a label has no owner yet
    // that would destroy it, so it must go here.
    if (label && !label->valid(0)) {
        destroyView(label);
        return nullptr;
    }
    if (!label) return nullptr;
    insert(label);
    return label;
}

Button* SurveyWindow::addButton(Point at, Point extent, uint16_t buttonColor, const char* label,
                                uint16_t command, const uint16_t* colors, uint16_t helpCtx) {
    auto* button =
        new (std::nothrow) Button(at, extent, buttonColor, label, command, colors, false, 0);
    if (button && !button->valid(0)) {
        destroyView(button);
        return nullptr;
    }
    if (!button) return nullptr;
    button->helpCtx = helpCtx;
    insert(button);
    return button;
}

// Stops at the first child that cannot be made. Those already inserted stay with the window, and
// the pointers to the rest stay null.
bool SurveyWindow::buildChildren(uint16_t color, const uint16_t* scheme) {
    uint16_t questionScheme[FramedEditor::frameColorCount];
    uint16_t answerScheme[FramedEditor::frameColorCount];
    for (int i = 0; i < FramedEditor::frameColorCount; ++i) {
        questionScheme[i] = questionColors[i];
        answerScheme[i] = answerColors[i];
    }
    questionScheme[FramedEditor::bevelLightColor] = answerScheme[FramedEditor::bevelLightColor] =
        scheme[0];
    questionScheme[FramedEditor::bevelDarkColor] = answerScheme[FramedEditor::bevelDarkColor] =
        scheme[1];

    questionLabel = addLabel(Point{5, 5}, Point{352, 108}, questionScheme, 7);
    if (!questionLabel) return false;
    questionLabel->options = 0;
    counterLabel = addLabel(Point{370, 5}, Point{200, 20}, questionScheme, 7);
    if (!counterLabel) return false;
    counterLabel->options = 0;

    for (int i = 0; i < answerCount; ++i) {
        char label[16]; // room for any int, so that no compiler sees a cut
        std::snprintf(label, sizeof label, "~%d~", i + 1);
        // Button and text share a centre line: button i spans 126 + 44i to 152 + 44i and its text
        // 119 + 44i to 159 + 44i, both centred on 139 + 44i. The last button (i = 4) posts 1012 +
        // 4 = 1016, which is cmAnswerLast.
        answerButton[i] =
            addButton(Point{5, int16_t(126 + 44 * i)}, Point{32, 26}, color, label,
                      uint16_t(cmAnswerFirst + i), answerButtonColors, uint16_t(hcAnswerFirst + i));
        if (!answerButton[i]) return false;
        answerLabel[i] =
            addLabel(Point{53, int16_t(119 + 44 * i)}, Point{304, 40}, answerScheme, 2);
        if (!answerLabel[i]) return false;
        answerLabel[i]->options &= uint16_t(~ofSelectable);
        answerLabel[i]->setText(answerTexts[i]);
    }

    previousButton = addButton(Point{400, 100}, Point{140, 60}, stepButtonColor, previousLabel,
                               cmPrevious, stepButtonColors, hcPrevious);
    if (!previousButton) return false;
    nextButton = addButton(Point{400, 200}, Point{140, 60}, stepButtonColor, nextLabel, cmNext,
                           stepButtonColors, hcNext);
    return nextButton != nullptr;
}

bool SurveyWindow::valid(uint16_t command) {
    if (command == 0) return childrenBuilt && Window::valid(0);
    return Window::valid(command);
}

// The largest origin that keeps the far edges inside: an owner 640 wide and a window 600 wide give
// x = 40.
Point SurveyWindow::maxOrigin() {
    if (!owner) return size;
    return Point{int16_t(owner->size.x - size.x), int16_t(owner->size.y - size.y)};
}

Point SurveyWindow::minOrigin() {
    return Point{0, 0};
}

void SurveyWindow::handleEvent(Event& event) {
    // Must precede the base handler, which then treats the arrows as ordinary Tab keys.
    arrowsMoveFocus(event);
    Window::handleEvent(event);
}

void arrowsMoveFocus(Event& event) {
    if (event.what != evKeyDown) return;
    if (event.keyCode == kbUp)
        event.keyCode = kbShiftTab;
    else if (event.keyCode == kbDown)
        event.keyCode = kbTab;
}

bool SurveyWindow::hasQuestion() const {
    return state.position > 0;
}

// The :: selects the free function that works on a state; the plain name would find this member
// instead.
bool SurveyWindow::recordAnswer(int answer) {
    return ::recordAnswer(state, answer);
}

// Step 0 shows the current question again. On question 20 of 20 a step of +1 leaves the position
// at 20 and ends the survey, with nothing redrawn.
void SurveyWindow::move(int step) {
    if (!childrenBuilt) return;
    if (stepPosition(state, step) == StepResult::endOfSurvey) {
        // The application may destroy this window while it handles the command.
        if (application) message(application, evCommand, cmEndOfSurvey, this);
        return;
    }
    showQuestion();
}

void SurveyWindow::showQuestion() {
    char counter[40];
    std::snprintf(counter, sizeof counter, "    Question %i of %i", state.position, state.length);
    counterLabel->setText(counter);
    counterLabel->drawView();
    // current may be null, so the label is emptied rather than left with the previous question's
    // text.
    questionLabel->setText(state.current ? state.current->text.get() : "");
    questionLabel->drawView();

    // All five go back to the plain colour first, since the question shown before may have marked
    // another one. The new colours become visible only with the drawView calls at the end.
    for (FramedEditor* label : answerLabel)
        label->color = labelColor;
    const int answer = state.answers[state.position];
    // A stored 4 colours answerLabel[3] and selects button 4. A stored 0 selects the neutral
    // button but colours no text, so an unanswered question still looks different from one
    // answered 3.
    if (answer >= 1 && answer <= answerCount) {
        answerLabel[answer - 1]->color = answeredColor;
        answerButton[answer - 1]->select();
    } else {
        answerButton[neutralAnswer - 1]->select();
    }

    const uint16_t previous = state.position > 1 ? cmCommandEnabled : cmCommandDisabled;
    if (previous == cmCommandEnabled)
        enableCommand(cmPrevious);
    else
        disableCommand(cmPrevious);
    // Next stays enabled on the last question too, because stepping past it is what ends the
    // survey.
    enableCommand(cmNext);
    // While the window is off the desktop the application's broadcasts miss its buttons, which
    // must still know whether they may take the focus.
    if (!owner) {
        message(this, evBroadcast, previous, numberInfo(cmPrevious));
        message(this, evBroadcast, cmCommandEnabled, numberInfo(cmNext));
    }

    for (FramedEditor* label : answerLabel)
        label->drawView();
}

// No separator is added here, so the two parts must already contain it.
std::string SurveyWindow::questionFilePath() {
    return programDirectory + questionFileName;
}

void forwardClick() {
    if (soundOn) Host::get().playTone(forwardHz, clickMs);
}

void backwardClick() {
    if (soundOn) Host::get().playTone(backwardHz, clickMs);
}

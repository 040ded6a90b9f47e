#pragma once
// The window in which the survey is taken: one question at a time with its number, five answer
// buttons beside their answer texts, and Previous / Next. It holds the survey's state and its
// question bank. The buttons only post their commands; the application carries them out by
// calling recordAnswer and move (and plays the clicks with forwardClick / backwardClick).
//
// Building the window loads the question bank from programDirectory, seeds the random numbers
// from the clock and shows the first question. When no first question can be drawn (a missing
// or empty question file, or none eligible), the constructor does NOT send the end-of-survey
// command: the application has not registered the window yet. hasQuestion() then answers
// false, and the caller destroys the window without inserting it (telling the user about
// questionFilePath()). Every later move that finds no further question, or passes the last
// one, sends cmEndOfSurvey to the application with the window as infoPtr; the application may
// destroy the window while handling it, so move touches nothing after sending.
//
// While a window exists the application's commands cmSound and cmEndSurvey are enabled; the
// destructor disables them again and clears surveyActive.

#include "survey/SurveyState.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/FramedEditor.h"
#include "toolkit/core/Window.h"

#include <cstdint>
#include <string>

// A survey window exists. Set by the application when it starts a survey; cleared by the
// survey window's destructor (and by the application when it discards a survey).
extern int16_t surveyActive;

class SurveyWindow : public Window {
public:
    // Commands the window sends, posts or switches.
    static constexpr uint16_t cmEndOfSurvey = 1006; // sent to the application; infoPtr: window
    static constexpr uint16_t cmSound = 1007;
    static constexpr uint16_t cmAnswerFirst = 1012; // answer a posts cmAnswerFirst + a - 1
    static constexpr uint16_t cmAnswerLast = 1016;
    static constexpr uint16_t cmPrevious = 1017;
    static constexpr uint16_t cmNext = 1018;
    static constexpr uint16_t cmEndSurvey = 1019;
    // Help contexts (the application supplies the hints).
    static constexpr uint16_t hcAnswerFirst = 1019; // answer a has hcAnswerFirst + a - 1
    static constexpr uint16_t hcNext = 1026;
    static constexpr uint16_t hcPrevious = 1027;
    static constexpr int answerCount = 5;

    // scheme: the frame's five colours (see Window); the answer and question frames take their
    // bevel colours from its first two. length: questions in this survey.
    SurveyWindow(Point origin, Point size, uint16_t color, const uint16_t* scheme, int length);
    ~SurveyWindow() override;

    // valid(0): the window and every child were created and the bank was loaded.
    bool valid(uint16_t command) override;
    // The window stays wholly inside its owner.
    Point maxOrigin() override;
    Point minOrigin() override;
    // Up and Down arrows move the focus like Shift-Tab and Tab.
    void handleEvent(Event& event) override;

    // Whether the first question was drawn when the window was built (see the header comment).
    bool hasQuestion() const;
    // Records answer (0 keeps the one stored at the current number, 1 to 5 replaces it) for the
    // question on the screen; false when nothing was recorded.
    bool recordAnswer(int answer);
    // Steps -1, 0 or +1 and shows the question reached, or sends cmEndOfSurvey (see above).
    void move(int step);

    // The path the bank is read from: programDirectory followed by the question file's name.
    static std::string questionFilePath();

    SurveyState state; // the survey's progress; owns the bank
    Button* answerButton[answerCount] = {};
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;
    FramedEditor* answerLabel[answerCount] = {};
    FramedEditor* questionLabel = nullptr;
    FramedEditor* counterLabel = nullptr;

private:
    bool buildChildren(uint16_t color, const uint16_t* scheme);
    // Each creates a child and inserts it; null (nothing inserted) when it could not be made.
    FramedEditor* addLabel(Point origin, Point size, const uint16_t* colors, int maxLines);
    Button* addButton(Point origin, Point size, uint16_t color, const char* label, uint16_t command,
                      const uint16_t* colors, uint16_t helpCtx);
    void showQuestion();

    bool childrenBuilt = false;
};

// Turns an Up or Down key press into Shift-Tab or Tab, so that the arrows move the focus; any
// other event is left as it is.
void arrowsMoveFocus(Event& event);

// The clicks of the survey's commands, heard only while soundOn is set: forward (an answer or
// Next) 60 Hz, backward (Previous) 40 Hz, each for 60 ms.
void forwardClick();
void backwardClick();

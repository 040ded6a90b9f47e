#pragma once
// survey/: the survey program. SurveyApp is its application: it builds the menu bar, the desktop
// and the hint line, binds the program's hot keys and carries out every program command. At most
// one survey exists at a time: a SurveyWindow (SurveyWindow.h, holding the questions drawn and
// the answers given) that is on the desktop while the user answers, and is taken off it while
// the modeless End of Survey dialog offers the results. The question bank and the scores live
// in QuestionBank.h, SurveyState.h and scoring.h; the start-up checks in startup.h; the run
// from graphics mode to the exit-time message in runSequence.h.
//
// States: no survey (nothing on the desktop), answering (the survey window on the desktop),
// finished (the End of Survey dialog on the desktop, the window kept aside).

#include "toolkit/core/Application.h"
#include "toolkit/core/Dialog.h"

#include <cstdint>

class SurveyWindow;

// The program's commands (the survey window's own are in SurveyWindow.h).
inline constexpr uint16_t cmAbout = 1000;
inline constexpr uint16_t cmShowHelp = 1002;
inline constexpr uint16_t cmNewSurvey = 1003;
inline constexpr uint16_t cmViewResults = 1020;
inline constexpr uint16_t cmPrintResults = 1021;
inline constexpr uint16_t cmReturnToQuestions = 1022;
// Broadcast by the Survey Length choices: 20, 40 and 60 questions.
inline constexpr uint16_t cmShortSurvey = 3001;
inline constexpr uint16_t cmMediumSurvey = 3002;
inline constexpr uint16_t cmLongSurvey = 3003;
// The Help button of the Survey Options dialog ends it with this code (cmYes).
inline constexpr uint16_t cmOptionsHelp = cmYes;

// The End of Survey dialog is on the desktop: the survey is complete and its window put aside.
extern int16_t endDialogShown;

class SurveyApp : public Application {
public:
    // Builds the hint line, the menu bar and the desktop (stored in the toolkit's globals). When
    // memory ran out some of them are missing; surveyAppBuilt tells.
    SurveyApp();
    ~SurveyApp() override;

    // The survey window is destroyed here too while it is off the desktop.
    void shutDown() override;
    void handleEvent(Event& event) override;
    const char* getHint(uint16_t helpCtx) override;
    const char* programHint() override;

    SurveyWindow* surveyWindow = nullptr; // the current survey, or null
    Dialog* endDialog = nullptr;          // the End of Survey dialog while it is shown

private:
    bool handleCommand(uint16_t command);
    // Yes at once when no survey is unfinished; otherwise the user is asked.
    bool confirmAbandon();
    void newSurvey();
    void endOfSurvey();
    void returnToQuestions();
    void exitFinishedSurvey();
    // Takes the survey (window and End of Survey dialog) off the screen and destroys it.
    void discardSurvey();
    void closeEndDialog();
    void runWithMenusGreyed(void (*run)());
};

// Whether the application got everything it needs to run.
bool surveyAppBuilt(SurveyApp* app);

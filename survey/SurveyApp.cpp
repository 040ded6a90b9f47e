#include "survey/SurveyApp.h"

#include "host/Host.h"
#include "survey/AboutBox.h"
#include "survey/SurveyWindow.h"
#include "survey/programState.h"
#include "survey/questionFolder.h"
#include "survey/report.h"
#include "survey/resultsSequence.h"
#include "survey/scoring.h"
#include "survey/surveyDialogs.h"
#include "survey/surveyMenus.h"
#include "survey/surveyTexts.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/controls/messageBox.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Screen.h"

#include <new>

int16_t endDialogShown = 0;

namespace {

struct HotKey {
    uint16_t keyCode;
    uint16_t command;
};

// In the order they are added; the newest is looked at first.
constexpr HotKey hotKeyTable[] = {
    {kbAltX, cmQuit},
    {kbF10, cmMenu},
    {kbF6, cmMove},
    {kbLeft, SurveyWindow::cmPrevious},
    {kbRight, SurveyWindow::cmNext},
    {kbBackspace, SurveyWindow::cmPrevious},
};

constexpr uint16_t endSurveyKey = kbAltE;

// The menu titles carry command 0: disabling it greys them while a modal view runs.
constexpr uint16_t cmMenuTitles = 0;

const uint16_t statusLineScheme[StatusLine::colorCount] = {15, 10, 5, 1};
constexpr uint16_t bandColor = 11;
constexpr uint16_t desktopColor = 12;
constexpr int16_t bandHeight = 30;

const uint16_t surveyWindowScheme[5] = {11, 10, 1, 11, 0};
constexpr uint16_t surveyWindowColor = 5;

void redrawMenuBar() {
    if (menuBar) menuBar->drawView();
}

// Removes without destroying, and does nothing for a null view or one already off the desktop.
void takeOffDesktop(View* v) {
    if (v && v->owner) v->owner->remove(v);
}

} // namespace

SurveyApp::SurveyApp() {
    setName("Quorvane");
    for (const HotKey& k : hotKeyTable)
        hotKeys.pushFront(k.keyCode, k.command);
    disableCommand(SurveyWindow::cmSound);
    disableCommand(SurveyWindow::cmEndSurvey);
    surveyActive = 0;
    endDialogShown = 0;

    // maxX and maxY are the last column and row, so sizes add 1. With maxY 479 the status line
    // starts at 450 and the desktop runs from 30 for 420 rows, filling the space between the two
    // bands.
    const int16_t width = int16_t(screen.maxX + 1);
    statusLine =
        new (std::nothrow) StatusLine(Point{0, int16_t(screen.maxY - (bandHeight - 1))},
                                      Point{width, bandHeight}, bandColor, statusLineScheme);
    // A part that could not be made is left out here and reported by surveyAppBuilt.
    if (statusLine) insert(statusLine);
    menuBar = makeSurveyMenuBar(Point{0, 0}, Point{width, bandHeight});
    if (menuBar) insert(menuBar);
    desktop = new (std::nothrow)
        Desktop(Point{0, bandHeight}, Point{width, int16_t(screen.maxY - (2 * bandHeight - 1))},
                desktopColor);
    if (desktop) insert(desktop);
}

SurveyApp::~SurveyApp() {
    // An application deleted without shutDown still owns a survey window put aside.
    if (surveyWindow && !surveyWindow->owner) destroyView(surveyWindow);
    surveyWindow = nullptr;
    endDialog = nullptr;
}

void SurveyApp::shutDown() {
    // While the End of Survey dialog is shown the window is off the desktop, so the desktop
    // would not take it along.
    if (surveyWindow && !surveyWindow->owner) destroyView(surveyWindow);
    // Cleared so that the destructor, which may run next, does not destroy the window again.
    surveyWindow = nullptr;
    endDialog = nullptr;
    Application::shutDown();
}

bool surveyAppBuilt(SurveyApp* app) {
    return app && statusLine && menuBar && desktop && app->valid(0);
}

const char* SurveyApp::getHint(uint16_t helpCtx) {
    if (const char* hint = surveyHint(helpCtx)) return hint;
    return Application::getHint(helpCtx);
}

const char* SurveyApp::programHint() {
    return surveyProgramHint;
}

void SurveyApp::handleEvent(Event& event) {
    if (event.what == evCommand && event.command == cmQuit) {
        const bool abandon = confirmAbandon();
        // A click on the window's close button while the question was up asked the same thing:
        // it must not ask again once the answer is given.
        Host::get().takeQuitRequest();
        if (!abandon) {
            clearEvent(event);
            return;
        }
    }
    // End survey is greyed while the survey is finished, and its Alt-E must not fall through
    // to the End of Survey dialog, where it is the hot key that throws the answers away.
    if (endDialogShown && event.what == evKeyDown && event.keyCode == endSurveyKey) {
        clearEvent(event);
        return;
    }
    arrowsMoveFocus(event);
    Application::handleEvent(event);
    if (event.what == evCommand) {
        if (handleCommand(event.command)) clearEvent(event);
    } else if (event.what == evBroadcast && event.command >= cmShortSurvey &&
               event.command <= cmLongSurvey) {
        surveyLength = int16_t((event.command - 3000) * 20);
    } else {
        clearEvent(event);
    }
}

// Returns whether the command is one of the program's.
bool SurveyApp::handleCommand(uint16_t command) {
    // The survey's own commands mean nothing without a survey being answered.
    const bool answering = surveyWindow && !endDialogShown;
    switch (command) {
    case cmCancel:
        exitFinishedSurvey();
        return true;
    case cmAbout:
        runWithMenusGreyed([] { runAboutBox(); });
        return true;
    case cmShowHelp:
        runWithMenusGreyed(showHelpWindow);
        return true;
    case cmNewSurvey:
        // The old survey goes before the options are shown, so cancelling them leaves no survey.
        if (confirmAbandon()) {
            discardSurvey();
            newSurvey();
        }
        return true;
    case SurveyWindow::cmEndOfSurvey:
    case SurveyWindow::cmEndSurvey:
        endOfSurvey();
        return true;
    case SurveyWindow::cmSound:
        soundOn = int16_t(1 - soundOn);
        return true;
    case SurveyWindow::cmPrevious:
        if (answering) {
            backwardClick();
            surveyWindow->move(-1);
        }
        return true;
    case SurveyWindow::cmNext:
        if (answering) {
            forwardClick();
            // Next records answer 0 for the question being left, while Previous moves without
            // recording.
            surveyWindow->recordAnswer(0);
            surveyWindow->move(+1);
        }
        return true;
    case cmViewResults:
        viewResults(surveyWindow, endDialog);
        return true;
    case cmPrintResults:
        runWithEndDialogAside(endDialog, [this] { printResults(surveyWindow); });
        return true;
    case cmReturnToQuestions:
        returnToQuestions();
        return true;
    default:
        break;
    }
    if (command >= SurveyWindow::cmAnswerFirst && command <= SurveyWindow::cmAnswerLast) {
        if (answering) {
            forwardClick();
            // Turns the command into an answer number counted from 1: cmAnswerFirst gives 1, the
            // command after it 2.
            surveyWindow->recordAnswer(command - (SurveyWindow::cmAnswerFirst - 1));
            // The window may be gone after this (the survey may end and be discarded).
            surveyWindow->move(+1);
        }
        return true;
    }
    return false;
}

// Takes a plain function pointer, so a lambda passed to it cannot capture. The bar is redrawn
// after each change to show it.
void SurveyApp::runWithMenusGreyed(void (*run)()) {
    disableCommand(cmMenuTitles);
    redrawMenuBar();
    run();
    enableCommand(cmMenuTitles);
    redrawMenuBar();
}

bool SurveyApp::confirmAbandon() {
    // Nothing is lost without an active survey, and a finished one is not asked about.
    if (!surveyActive || endDialogShown) return true;
    return messageBox(abandonSurveyText, mfConfirmation | mfYesButton | mfNoButton, nullptr) ==
           cmYes;
}

void SurveyApp::closeEndDialog() {
    if (!endDialog) return;
    takeOffDesktop(endDialog);
    destroyView(endDialog);
    endDialog = nullptr;
}

void SurveyApp::discardSurvey() {
    // Noted before the pointers are cleared, since they decide whether the desktop needs a redraw.
    const bool onScreen = endDialog || (surveyWindow && surveyWindow->owner);
    closeEndDialog();
    if (surveyWindow) {
        takeOffDesktop(surveyWindow);
        destroyView(surveyWindow);
        surveyWindow = nullptr;
    }
    if (onScreen && desktop) desktop->drawView();
    surveyActive = 0;
    endDialogShown = 0;
}

void SurveyApp::newSurvey() {
    disableCommand(cmMenuTitles);
    redrawMenuBar();
    if (runSurveyOptions()) {
        auto* window = new (std::nothrow) SurveyWindow(
            Point{10, 10}, Point{600, 380}, surveyWindowColor, surveyWindowScheme, surveyLength);
        if (window && window->valid(0) && window->hasQuestion()) {
            surveyWindow = window;
            desktop->insert(window);
            surveyActive = 1;
        } else if (window) {
            // Nothing half-built stays: the window never reaches the screen.
            const bool noQuestion = window->valid(0);
            destroyView(window);
            if (noQuestion)
                messageBox(
                    noQuestionsText(unreadQuestionFiles(programDirectory, Host::programDirectory()))
                        .c_str(),
                    mfWarning | mfOKButton, nullptr);
        }
    }
    enableCommand(cmMenuTitles);
    redrawMenuBar();
}

void SurveyApp::endOfSurvey() {
    if (!surveyWindow || endDialogShown) return;
    if (!enoughAnswers(surveyWindow->state)) {
        // OK throws the survey away; Cancel leaves it on the screen unchanged.
        if (messageBox(notEnoughAnswersText, mfWarning | mfOKButton | mfCancelButton, nullptr) ==
            cmOK)
            discardSurvey();
        return;
    }
    disableCommand(SurveyWindow::cmEndSurvey);
    disableCommand(SurveyWindow::cmPrevious);
    disableCommand(SurveyWindow::cmNext);
    takeOffDesktop(surveyWindow);
    desktop->drawView();
    endDialog = makeEndOfSurveyDialog();
    if (!endDialog) {
        // Without the dialog the user would be left with no way back: the questions return.
        returnToQuestions();
        return;
    }
    desktop->insert(endDialog);
    // Set once the dialog is in place; if it could not be made, returnToQuestions still sees 0 and
    // has no dialog to close.
    endDialogShown = 1;
}

void SurveyApp::returnToQuestions() {
    if (!surveyWindow) return;
    if (endDialogShown) {
        closeEndDialog();
        desktop->drawView();
    }
    endDialogShown = 0;
    enableCommand(SurveyWindow::cmEndSurvey);
    enableCommand(SurveyWindow::cmPrevious);
    enableCommand(SurveyWindow::cmNext);
    // A window already on the desktop is not inserted twice; move(0) then stays on the current
    // question.
    if (!surveyWindow->owner) desktop->insert(surveyWindow);
    surveyWindow->move(0);
}

void SurveyApp::exitFinishedSurvey() {
    // Asks nothing before discarding, and does nothing when there is neither window nor dialog.
    if (surveyWindow || endDialog) discardSurvey();
}

#pragma once
// "View the results": twelve modal screens, one after another, on the desktop. Explanatory pages
// (resultPages.h, each in a Helpwindow) alternate with the economic, personal and foreign-policy
// scales (ScaleDialog.h) and three Nolan Charts (NolanDialog.h); the ninth screen is the page of
// the user's quadrant. Esc on any screen but the last ends the sequence at once. Every screen is
// built, run and destroyed before the next is built, and the survey is only read.

#include "survey/SurveyState.h"

#include <cstdint>
#include <functional>

class Dialog;
class Helpwindow;
class SurveyWindow;
struct ResultPage;

// The scores the screens show, each held to -100 to 100.
struct ResultScores {
    int16_t personal;
    int16_t economic;
    int16_t foreign;
};
ResultScores resultScores(const SurveyState& state);

// The window of one explanatory page, not yet run; null when memory ran out.
Helpwindow* makeResultPage(const ResultPage& page);

// Runs the sequence. Nothing is shown without a desktop (or, for the second form, a window).
void showResults(const ResultScores& scores);
void showResults(const SurveyWindow* window);

// The whole of the View the results command: the menu titles greyed (command 0 disabled) and
// endDialog taken off the desktop while the sequence runs, then endDialog put back and the menu
// titles enabled again. endDialog may be null (nothing is taken off or put back); without a
// window nothing happens at all.
void viewResults(const SurveyWindow* window, Dialog* endDialog);
void viewResults(const ResultScores& scores, Dialog* endDialog);

// What View the results and Print the results share: run with the menu titles greyed and
// endDialog (may be null) off the desktop, then both put back.
void runWithEndDialogAside(Dialog* endDialog, const std::function<void()>& run);

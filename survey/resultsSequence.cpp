/*
 * Builds and runs the result screens as modal views on the desktop. showResults holds the scores
 * to range and then loops: makeScreen builds the screen for a number, runScreen runs and destroys
 * it, and the command it ended with decides whether the loop goes on. Scores keep the signs of
 * scoring.h up to makeScreen, which turns two of them round for the scales. viewResults puts the
 * same loop inside runWithEndDialogAside, which must find the application and the end dialog as it
 * left them when the loop returns.
 */
#include "survey/resultsSequence.h"

#include "survey/NolanDialog.h"
#include "survey/ScaleDialog.h"
#include "survey/SurveyWindow.h"
#include "survey/resultPages.h"
#include "survey/scoring.h"
#include "toolkit/controls/Helpwindow.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Desktop.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint16_t screenColor = 11;
constexpr uint16_t cmMenuTitles = 0;
const uint16_t dialogScheme[5] = {15, 10, 0, 11, 10};
const uint16_t buttonScheme[7] = {15, 10, 0, 1, 0, 10, 2};
const uint16_t scrollBarScheme[6] = {15, 10, 15, 10, 0, 15};
const uint16_t textScheme[5] = {15, 10, 5, 1, 0};
constexpr int16_t pageFrameThickness = 3;

struct ScaleTexts {
    const char* title;
    const char* labels[3];    // left, centre, right
    const char* sentences[3]; // below -32, -32 to 32, above 32
};

const ScaleTexts economicScale = {
    "Economic Issues",
    {"Left", "Center", "Right"},
    {"Your economic views tend to the left.", "Your economic views are centrist.",
     "Your economic views tend to the right."},
};
const ScaleTexts personalScale = {
    "Personal Issues",
    {"Left", "Center", "Right"},
    {"Your personal views tend to the left.", "Your personal views are centrist.",
     "Your personal views tend to the right."},
};
// The labels run in screen order, so isolationism is on the left although its scores are positive.
// They fit only the negated score that makeScreen passes.
const ScaleTexts foreignScale = {
    "Foreign Policy Issues",
    {"Isolationist", "Centrist", "Interventionist"},
    {"Your foreign views tend to isolationism.", "Your foreign views are centrist.",
     "Your foreign views tend to interventionism."},
};

// The three flags go to NolanDialog as they are. The scores go with them for every chart, even
// where showUser is 0.
struct ChartSettings {
    const char* title;
    const char* caption;
    int16_t showUser;
    int16_t showQuadrants;
    int16_t showPositions;
};

const ChartSettings quadrantsChart = {"The Nolan Chart", "Press SPACE for some specific positions.",
                                      0, 1, 0};
const ChartSettings positionsChart = {"The Nolan Chart: Some Positions",
                                      "Press SPACE to see where you stand.", 0, 0, 1};
const ChartSettings userChart = {"The Nolan Chart: Your Position",
                                 "Here's where you stand on this chart.", 1, 0, 1};

} // namespace

// The caller owns the window. A window that is not null may still fail valid(0), so that has to be
// asked before it is run.
Helpwindow* makeResultPage(const ResultPage& page) {
    return new (std::nothrow)
        Helpwindow(Point{1, 1}, Point{608, 400}, screenColor, page.title, page.lines, dialogScheme,
                   buttonScheme, scrollBarScheme, textScheme, pageFrameThickness, 0);
}

namespace {

// value must already be turned the way the scale is drawn, with negative numbers on the left,
// because the labels and sentences are passed in that order.
View* makeScale(const ScaleTexts& texts, int16_t value) {
    return new (std::nothrow)
        ScaleDialog(Point{81, 81}, Point{440, 240}, screenColor, texts.title, dialogScheme, value,
                    texts.labels[0], texts.labels[1], texts.labels[2], texts.sentences[0],
                    texts.sentences[1], texts.sentences[2]);
}

// NolanDialog takes the economic score before the personal one, the reverse of the order in
// ResultScores. Both are int16_t, so the compiler would not notice a swap.
View* makeChart(const ChartSettings& chart, const ResultScores& scores) {
    return new (std::nothrow)
        NolanDialog(Point{131, 1}, Point{380, 420}, screenColor, chart.title, dialogScheme,
                    "Personal", "Economic", chart.caption, chart.showUser, scores.economic,
                    scores.personal, chart.showQuadrants, chart.showPositions);
}

// Must equal the highest case in makeScreen. A smaller number would drop the last screens; a
// larger one would only reach the default case, whose null runScreen skips.
constexpr int screenCount = 12;

// Screen 1 to 12 of the sequence; null when it could not be made.
View* makeScreen(int screen, const ResultScores& s) {
    switch (screen) {
    case 1:
        return makeResultPage(introductionPage);
    case 2:
        return makeScale(economicScale, s.economic);
    case 3:
        return makeResultPage(personalPage);
    case 4:
        // Personal freedom scores positive but is drawn on the left, so the sign is turned. A
        // score of 40 is passed as -40, which belongs to the sentence for values below -32.
        return makeScale(personalScale, int16_t(-s.personal));
    case 5:
        return makeResultPage(togetherPage);
    case 6:
        return makeChart(quadrantsChart, s);
    case 7:
        return makeChart(positionsChart, s);
    case 8:
        return makeChart(userChart, s);
    case 9:
        // The enumeration value is the index, so Quadrant and quadrantPages must keep the same
        // order. Personal 50 with economic -10 gives liberal, index 0.
        return makeResultPage(*quadrantPages[int(quadrant(s.personal, s.economic))]);
    case 10:
        return makeResultPage(foreignPolicyPage);
    case 11:
        // Turned like the personal score: 60, leaning to isolationism, becomes -60 on the left of
        // the scale.
        return makeScale(foreignScale, int16_t(-s.foreign));
    case 12:
        return makeResultPage(conclusionPage);
    default:
        return nullptr;
    }
}

// A screen that could not be built whole is not shown, and the sequence goes on without it.
int runScreen(View* screen) {
    if (!screen) return 0;
    int end = screen->valid(0) ? desktop->execView(screen) : 0;
    // Reached whether or not the screen was run, so a view that failed valid(0) is freed here too.
    destroyView(screen);
    return end;
}

// The explicit template argument makes the int limits int16_t; without it the mixed argument types
// would not compile.
int16_t heldToRange(int16_t score) {
    return std::clamp<int16_t>(score, -100, 100);
}

void redrawMenuBar() {
    if (menuBar) menuBar->drawView();
}

} // namespace

ResultScores resultScores(const SurveyState& state) {
    return ResultScores{heldToRange(axisScore(state, axisPersonal)),
                        heldToRange(axisScore(state, axisEconomic)),
                        heldToRange(axisScore(state, axisForeign))};
}

void showResults(const ResultScores& scores) {
    if (!desktop) return;
    // Callers may fill ResultScores themselves, so the range is enforced here again. It also keeps
    // the negations in makeScreen within 16 bits, which -32768 would not be.
    const ResultScores s{heldToRange(scores.personal), heldToRange(scores.economic),
                         heldToRange(scores.foreign)};
    for (int screen = 1; screen <= screenCount; ++screen)
        if (runScreen(makeScreen(screen, s)) == cmCancel) return;
}

void showResults(const SurveyWindow* window) {
    if (window) showResults(resultScores(window->state));
}

void viewResults(const SurveyWindow* window, Dialog* endDialog) {
    if (window) viewResults(resultScores(window->state), endDialog);
}

void runWithEndDialogAside(Dialog* endDialog, const std::function<void()>& run) {
    if (application) application->disableCommand(cmMenuTitles);
    redrawMenuBar();
    // The owner is noted before the removal, and the same pointer decides the reinsertion. A
    // dialog that was in no group is therefore not put into one afterwards.
    Group* endOwner = endDialog ? endDialog->owner : nullptr;
    if (endOwner) {
        endOwner->remove(endDialog);
        endOwner->drawView();
    }
    run();
    // Uses the owner noted above, so run must not destroy that group or the dialog.
    if (endOwner) endOwner->insert(endDialog);
    if (application) application->enableCommand(cmMenuTitles);
    redrawMenuBar();
}

void viewResults(const ResultScores& scores, Dialog* endDialog) {
    // Capturing scores by reference is enough because the function is called before this one
    // returns.
    runWithEndDialogAside(endDialog, [&scores] { showResults(scores); });
}

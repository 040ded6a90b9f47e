/*
 * Builds the survey program's dialogs and help window out of toolkit controls, and runs two of
 * them modally. The parts of a dialog go in through insertBuilt, which reports a failure as false;
 * the builders chain these results, and finish either focuses the complete dialog or destroys it,
 * so callers get a whole dialog or null. runSurveyOptions and showHelpWindow destroy what they
 * ran, while the End of Survey dialog is handed to the caller.
 */
#include "survey/surveyDialogs.h"

#include "survey/SurveyApp.h"
#include "survey/helpText.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ControlGoup.h"
#include "toolkit/controls/Helpwindow.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/core/Desktop.h"

#include <new>

namespace {

const uint16_t dialogScheme[5] = {15, 10, 1, 11, 0};
const uint16_t buttonScheme[Button::colorCount] = {15, 10, 5, 1, 0, 0, 13};
const uint16_t radioScheme[10] = {1, 15, 10, 2, 10, 0, 1, 12, 11, 15};
constexpr uint16_t dialogColor = 11;

// Inserts a view that was built and answers valid(0), destroying it otherwise. False when
// it is missing.
bool insertBuilt(Group* owner, View* v) {
    if (!v) return false;
    if (!v->valid(0)) {
        destroyView(v);
        return false;
    }
    owner->insert(v);
    return true;
}

bool addButton(Dialog* dialog, Point origin, Point size, const char* label, uint16_t command,
               uint16_t helpCtx, bool isDefault) {
    auto* button = new (std::nothrow)
        Button(origin, size, dialogColor, label, command, buttonScheme, isDefault, 0);
    if (button) button->helpCtx = helpCtx;
    // A button that could not be allocated arrives here as null, which insertBuilt turns into
    // false.
    return insertBuilt(dialog, button);
}

Dialog* makeDialog(Point size, const char* title) {
    auto* dialog = new (std::nothrow) Dialog(Point{1, 1}, size, dialogColor, title, dialogScheme);
    if (!dialog) return nullptr;
    dialog->options |= ofCenterX | ofCenterY;
    return dialog;
}

// A dialog whose every part was built is kept; otherwise it goes and the answer is null.
Dialog* finish(Dialog* dialog, bool complete) {
    // dialog must not be null; both builders test for that before they add anything.
    if (complete && dialog->valid(0)) {
        dialog->client->selectNext(true);
        return dialog;
    }
    destroyView(dialog);
    return nullptr;
}

struct LengthChoice {
    const char* label;
    int16_t y;
    uint16_t command;
    uint16_t helpCtx;
};

// The buttons are 20 pixels high and start 25 apart, which leaves 5 between them.
constexpr LengthChoice lengthChoices[] = {
    {"~S~hort", 34, cmShortSurvey, 1016},
    {"~M~edium", 59, cmMediumSurvey, 1017},
    {"~L~ong", 84, cmLongSurvey, 1018},
};

bool addLengthGroup(Dialog* dialog) {
    auto* group = new (std::nothrow)
        ControlGoup(Point{2, 1}, Point{200, 125}, dialogColor, 15, 10, 5, "Survey Length", 0);
    // The group goes into the dialog before its radio buttons, so when one of those fails the
    // group already belongs to the dialog that finish destroys.
    if (!insertBuilt(dialog, group)) return false;
    for (const LengthChoice& c : lengthChoices) {
        auto* radio = new (std::nothrow) RadioButton(Point{10, c.y}, Point{80, 20}, dialogColor,
                                                     radioScheme, c.label, c.command, c.helpCtx, 0);
        if (!insertBuilt(group, radio)) return false;
    }
    // Has to follow the loop: until then the group holds no choice to select.
    group->selectNext(true);
    return true;
}

Dialog* makeSurveyOptionsDialog() {
    Dialog* dialog = makeDialog(Point{289, 175}, "Survey Options");
    if (!dialog) return nullptr;
    // The chain stops at the first part that fails, so nothing more is built for a dialog that
    // will be destroyed.
    bool complete =
        addLengthGroup(dialog) &&
        addButton(dialog, Point{209, 7}, Point{65, 32}, "O~K~", cmOK, hcAccept, true) &&
        addButton(dialog, Point{209, 46}, Point{65, 32}, "~C~ancel", cmCancel, hcCancel, false) &&
        addButton(dialog, Point{209, 85}, Point{65, 32}, "~H~elp", cmOptionsHelp, cmShowHelp,
                  false);
    return finish(dialog, complete);
}

struct EndChoice {
    const char* label;
    int16_t y;
    uint16_t command;
    uint16_t helpCtx;
    bool isDefault;
};

// Tops 39 apart with buttons 32 high leave 7 pixels between them. The exit choice sends cmCancel,
// the same command as the Cancel button of Survey Options.
constexpr EndChoice endChoices[] = {
    {"~V~iew the results", 14, cmViewResults, 1011, true},
    {"~P~rint the results", 53, cmPrintResults, 1012, false},
    {"~R~eturn to questions", 92, cmReturnToQuestions, 1013, false},
    {"~E~xit this survey", 131, cmCancel, 1014, false},
};

} // namespace

bool runSurveyOptions() {
    Dialog* dialog = makeSurveyOptionsDialog();
    if (!dialog) return false;
    int ended;
    // Help ends the modal run like the other buttons, so the same dialog is run again once the
    // help window closes. Building a new one instead would pick Short again and lose the user's
    // choice.
    while ((ended = desktop->execView(dialog)) == cmOptionsHelp)
        showHelpWindow();
    destroyView(dialog);
    return ended == cmOK;
}

Dialog* makeEndOfSurveyDialog() {
    Dialog* dialog = makeDialog(Point{289, 225}, "End of Survey");
    if (!dialog) return nullptr;
    bool complete = true;
    // After the first failure complete stays false and the remaining passes build nothing.
    for (const EndChoice& c : endChoices)
        complete = complete && addButton(dialog, Point{40, c.y}, Point{200, 32}, c.label, c.command,
                                         c.helpCtx, c.isDefault);
    return finish(dialog, complete);
}

Helpwindow* makeHelpWindow() {
    static const uint16_t helpDialogColors[5] = {15, 10, 0, 11, 10};
    static const uint16_t helpButtonColors[Button::colorCount] = {15, 10, 0, 1, 0, 10, 2};
    static const uint16_t helpScrollBarColors[6] = {15, 10, 15, 10, 0, 15};
    static const uint16_t helpTextColors[5] = {15, 10, 5, 1, 0};
    // The window is given in columns of text; its frame, bevel and scroll bar take the rest of
    // the 30 pixels, so it shows two columns fewer.
    constexpr int columns = 64;
    constexpr int columnWidth = 8; // the character width of the graphics mode
    Rect extent;
    desktop->getExtent(extent);
    // The width comes to 64 * 8 + 30 = 542 pixels, of which 62 columns show text; the height is
    // taken from the desktop's extent.
    return new (std::nothrow) Helpwindow(
        extent.a, Point{int16_t(columns * columnWidth + 30), extent.b.y}, 11, "Quorvane Help",
        helpText(), helpDialogColors, helpButtonColors, helpScrollBarColors, helpTextColors, 3, 0);
}

void showHelpWindow() {
    Helpwindow* window = makeHelpWindow();
    if (!window) return;
    // A window that fails valid(0) is not shown but still has to be destroyed.
    if (window->valid(0)) desktop->execView(window);
    destroyView(window);
}

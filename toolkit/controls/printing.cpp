/*
 * Prints a null-ended table of lines through a PrinterPager while a progress box follows the work
 * and Esc can end it. printDocument prints the title, opens the box, and then for each line reads
 * one event, prints the line, reports progress and lets the pager count it; the pager finishes the
 * page at the end. The failure notice borrows the shared criticalErrorBox, so it saves that box's
 * configuration first and restores it afterwards.
 */
#include "toolkit/controls/printing.h"

#include "toolkit/common/scrollMath.h"
#include "toolkit/controls/CriticalErrorBox.h"
#include "toolkit/controls/ProgressWindow.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Window.h"
#include "toolkit/core/message.h"

#include <cstdint>
#include <new>

namespace {

constexpr int16_t progressColor = 11;
constexpr int16_t progressInset = 2;
constexpr uint16_t progressBarColor = 1;
constexpr char progressTitle[] = "Press ESC to cancel";
constexpr Point progressSize{300, 70};
// Used when the printing window has no frame to take the colours from.
constexpr uint16_t fallbackScheme[Frame::schemeSize] = {15, 10, 0, 11, 10};

bool isEsc(const Event& event) {
    return event.what == evKeyDown && event.keyCode == kbEsc;
}

} // namespace

ProgressWindow* openPrintProgress(const uint16_t* scheme, int32_t total) {
    if (!desktop) return nullptr;
    auto* box =
        new (std::nothrow) ProgressWindow(Point{0, 0}, progressSize, progressColor, progressTitle,
                                          scheme, total, progressInset, progressBarColor);
    if (!box) return nullptr;
    // A box that is not valid is destroyed here and never reaches the desktop. The caller ends a
    // returned box with closePrintProgress.
    if (!box->valid(0)) {
        destroyView(box);
        return nullptr;
    }
    box->options |= ofCenterX | ofCenterY;
    desktop->insert(box);
    return box;
}

// The box's picture goes with it: what lay beneath is drawn again.
void closePrintProgress(ProgressWindow* box) {
    if (!box) return;
    // The owner must be read before destroyView, because the box cannot be asked for it
    // afterwards.
    Group* owner = box->owner;
    destroyView(box);
    if (owner) owner->drawView();
}

PrintLayout documentLayout(const char* const* lines) {
    // Every line starts with one blank at the least: a centred line, whose margin is none, too.
    return PrintLayout{.margin = printMargin(longestTextLine(lines)),
                       .centred = CentredLines::onPage,
                       .centredLead = 1,
                       .lineEnd = "\n\r"};
}

void reportPrintFailure() {
    int16_t mode = 0;
    int16_t buttonA = 0;
    int16_t resultA = 0;
    int16_t buttonB = 0;
    int16_t resultB = 0;
    // This has to come before setOneButton, which replaces the configuration being saved.
    criticalErrorBox.getConfig(&mode, &buttonA, &resultA, &buttonB, &resultB);
    criticalErrorBox.setOneButton(CriticalErrorBox::okButton, CriticalErrorBox::actionIgnore);
    criticalErrorBox.show("\x03Printing NOT successful");
    switch (mode) {
    case CriticalErrorBox::noBox:
        // Button A is kept too, though no box shows it, so that the configuration comes back
        // whole.
        criticalErrorBox.setOneButton(buttonA, resultA);
        // Comes after setOneButton so that the mode ends as no box, not as one button.
        criticalErrorBox.setNoBox(resultA);
        break;
    case CriticalErrorBox::oneButton:
        criticalErrorBox.setOneButton(buttonA, resultA);
        break;
    default:
        criticalErrorBox.setTwoButtons(buttonA, resultA, buttonB, resultB);
        break;
    }
}

PrintOutcome printDocument(const char* title, const char* const* lines, Window* printingWindow) {
    // A null table is treated as an empty one, so the title is still printed and the page still
    // finished.
    static const char* const noLines[] = {nullptr};
    if (!lines) lines = noLines;
    PrinterPager pager(documentLayout(lines));
    // Tried before the progress box opens, so this failure has no box to close.
    if (!pager.printTitle(title)) return PrintOutcome::failed;
    const uint16_t* scheme =
        printingWindow && printingWindow->frame ? printingWindow->frame->scheme : fallbackScheme;
    ProgressWindow* box = openPrintProgress(scheme, countTextLines(lines));
    View* source = printingWindow ? static_cast<View*>(printingWindow) : application;

    PrintOutcome outcome = PrintOutcome::printed;
    for (int d = 0; lines[d]; ++d) {
        Event event;
        if (source) source->getEvent(event);
        if (isEsc(event)) {
            outcome = PrintOutcome::cancelled;
            break;
        }
        const bool written = pager.printLine(lines[d]);
        message(box, evBroadcast, cmPrintProgress, numberInfo(d));
        if (!written) {
            closePrintProgress(box);
            return PrintOutcome::failed;
        }
        message(application, evBroadcast, cmPrintedLine, printingWindow);
        // Counting a line can fail as well as printing it, and either failure closes the box and
        // returns without calling finish.
        if (!pager.countLine()) {
            closePrintProgress(box);
            return PrintOutcome::failed;
        }
    }
    // Reached after the last line and after Esc alike, so a cancelled run also finishes its page.
    // A failure here outranks both outcomes.
    const bool ejected = pager.finish();
    closePrintProgress(box);
    return ejected ? outcome : PrintOutcome::failed;
}

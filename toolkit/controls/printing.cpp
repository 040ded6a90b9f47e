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

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

namespace {

constexpr char centredMark = '\x03';
constexpr char formFeed[] = "\x0C";
// Title block: "\r", the title centred in titleWidth columns, then this.
constexpr int titleWidth = 79;
constexpr char afterTitle[] = "\r\n\n";
constexpr int centredLineWidth = 80;
// Lines on the page before the first document line: the title and the empty line under it.
constexpr int titleBlockLines = 2;
// The line count at which a printed line completes its page.
constexpr int lastLineOfPage = 58;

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

// "%*c%s" with the character space: width - 1 blanks (none when width is 1 or less), one blank
// and the line, translated for the printer and ended with LF CR.
std::string documentLine(const char* line, int width) {
    std::string out(size_t(std::max(width, 1)), ' ');
    for (const char* c = line; *c; ++c)
        out += translateForPrinter(*c);
    out += "\n\r";
    return out;
}

bool printTitleBlock(const char* title) {
    return printText("\r") && printCentered(title ? title : "", titleWidth) &&
           printText(afterTitle);
}

} // namespace

ProgressWindow* openPrintProgress(const uint16_t* scheme, int32_t total) {
    if (!desktop) return nullptr;
    auto* box =
        new (std::nothrow) ProgressWindow(Point{0, 0}, progressSize, progressColor, progressTitle,
                                          scheme, total, progressInset, progressBarColor);
    if (!box) return nullptr;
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
    Group* owner = box->owner;
    destroyView(box);
    if (owner) owner->drawView();
}

bool printDocumentLine(const char* line, int indent) {
    const bool centred = line[0] == centredMark;
    std::string out = documentLine(line, centred ? 0 : indent);
    return centred ? printCentered(out.c_str(), centredLineWidth) : printText(out.c_str());
}

void reportPrintFailure() {
    int16_t mode = 0;
    int16_t buttonA = 0;
    int16_t resultA = 0;
    int16_t buttonB = 0;
    int16_t resultB = 0;
    criticalErrorBox.getConfig(&mode, &buttonA, &resultA, &buttonB, &resultB);
    criticalErrorBox.setOneButton(CriticalErrorBox::okButton, CriticalErrorBox::actionIgnore);
    criticalErrorBox.show("\x03Printing NOT successful");
    switch (mode) {
    case CriticalErrorBox::noBox:
        // Button A is kept too, though no box shows it, so that the configuration comes back
        // whole.
        criticalErrorBox.setOneButton(buttonA, resultA);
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
    if (!printTitleBlock(title)) return PrintOutcome::failed;
    static const char* const noLines[] = {nullptr};
    if (!lines) lines = noLines;
    const int indent = (titleWidth - longestTextLine(lines)) / 2;
    const uint16_t* scheme =
        printingWindow && printingWindow->frame ? printingWindow->frame->scheme : fallbackScheme;
    ProgressWindow* box = openPrintProgress(scheme, countTextLines(lines));
    View* source = printingWindow ? static_cast<View*>(printingWindow) : application;

    PrintOutcome outcome = PrintOutcome::printed;
    int lineCount = titleBlockLines;
    for (int d = 0; lines[d]; ++d) {
        Event event;
        if (source) source->getEvent(event);
        if (isEsc(event)) {
            outcome = PrintOutcome::cancelled;
            break;
        }
        const bool written = printDocumentLine(lines[d], indent);
        message(box, evBroadcast, cmPrintProgress, numberInfo(d));
        if (!written) {
            closePrintProgress(box);
            return PrintOutcome::failed;
        }
        message(application, evBroadcast, cmPrintedLine, printingWindow);
        if (lineCount == lastLineOfPage) {
            if (!printText(formFeed)) {
                closePrintProgress(box);
                return PrintOutcome::failed;
            }
            lineCount = 0;
        } else {
            ++lineCount;
        }
    }
    // A page that the last line filled has been ejected already.
    bool ejected = lineCount == 0 || printText(formFeed);
    closePrintProgress(box);
    return ejected ? outcome : PrintOutcome::failed;
}

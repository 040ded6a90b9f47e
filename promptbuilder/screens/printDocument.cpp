#include "promptbuilder/screens/printDocument.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "promptbuilder/screens/describeScreen.h"
#include "promptbuilder/screens/dialogParts.h"
#include "promptbuilder/screens/programState.h"
#include "promptbuilder/screens/screenLayout.h"
#include "promptkit/HintBar.h"
#include "promptkit/OpenBox.h"
#include "promptkit/ProgressBar.h"
#include "promptkit/describePromptkit.h"
#include "promptkit/screen.h"
#include "toolkit/common/PrinterPager.h"
#include "toolkit/common/printText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int boxX1 = 170, boxY1 = 213, boxX2 = 470, boxY2 = 267;

// The BIOS printer time-out of the first parallel port, set short while a call sends and put
// back afterwards, so that a printer that is off is reported quickly.
class ShortPrinterTimeout {
public:
    ShortPrinterTimeout() : printer(Host::get().printer), saved(printer.timeoutByte()) {
        printer.setTimeoutByte(3);
    }
    ~ShortPrinterTimeout() { printer.setTimeoutByte(saved); }
    ShortPrinterTimeout(const ShortPrinterTimeout&) = delete;
    ShortPrinterTimeout& operator=(const ShortPrinterTimeout&) = delete;

private:
    // Must stay declared before saved: members are initialised in this order, and saved is read
    // through printer.
    Printer& printer;
    uint8_t saved;
};

void drawSearchingBox() {
    hidePointer();
    gfxSetColor(11);
    gfxFillRect(boxX1, boxX2, boxY1, boxY2);
    bevel(15, 10, 0, boxX1, boxY1, boxX2, boxY2, 3);
    gfxSetColor(0);
    gfxBox(boxX1, boxX2, boxY1, boxY2);
    bevel(15, 10, 1, boxX1 + 5, boxY1 + 5, boxX2 - 5, boxY2 - 5, 2);
    showPointer();
    drawCentredText("Searching for Printer...", screenCentreX, screenCentreY, 16, 1, 0);
}

// Sends the lines; false when one could not be sent.
bool printLines(const char* const* text, PrinterPager& pager, ProgressBar* progress) {
    // ESC is looked for once after each line, and leaving the loop that way still runs
    // pager.finish(); a failed send returns at once and skips it.
    for (const char* const* line = text; *line != nullptr; ++line) {
        if (!pager.printLine(*line) || !pager.countLine()) return false;
        uint16_t key = 0;
        if (pollKey(&key) && key == kbEsc) break;
        if (progress) progress->advance(1);
    }
    return pager.finish();
}

} // namespace

int printedWidth(const char* line) {
    // A centring mark followed by ten letters counts as 10.
    return int(std::strlen(isCentredLine(line) ? line + 1 : line));
}

bool printTextTimed(const char* s) {
    ShortPrinterTimeout timeout;
    return printText(s);
}

void printDocument(const char* const* text, const char* title) {
    int width = 0, count = 0;
    for (const char* const* line = text; *line != nullptr; ++line, ++count)
        width = std::max(width, printedWidth(*line));
    // Lines go as they are, a centred one centred over the text behind the margin, CR LF ended.
    PrinterPager pager(PrintLayout{.margin = printMargin(width),
                                   .centred = CentredLines::overText,
                                   .textWidth = width,
                                   .plainAscii = false,
                                   .lineEnd = "\r\n",
                                   .write = printTextTimed});

    const int colour = gfxGetColor();
    hidePointer();
    saveUnder(boxX1, boxY1, boxX2, boxY2);
    showPointer();
    char savedHint[HintBar::maxHint + 1];
    std::memcpy(savedHint, hintBar->hintText, sizeof savedHint);
    hintBar->setText("Printing  --  ESC to cancel");
    drawSearchingBox();
    std::unique_ptr<ProgressBar> progress;
    const OpenBox open([&] {
        ScreenNode box = boxNode("Printing", boxX1, boxY1, boxX2, boxY2);
        if (progress)
            box.children.push_back(describeProgress(*progress));
        else
            box.children.push_back(describeText("Searching for Printer...", box.rect));
        return box;
    });

    if (pager.printTitle(title)) {
        progress.reset(new (std::nothrow) ProgressBar(boxX1, boxY1, boxX2, boxY2, 11, 15, 10, 1,
                                                      "Printing ... Press ESC to Cancel", count));
        if (progress) progress->draw();
        printLines(text, pager, progress.get());
    }

    hidePointer();
    restoreUnder(boxX1, boxY1, boxX2, boxY2);
    showPointer();
    hintBar->setText(savedHint);
    gfxSetColor(colour);
    // Printing reads only keys: a press made meanwhile waits in the mouse driver, and the box
    // printing returns to would take it for its own (a cancel press closes it). What was pressed
    // or typed during printing was meant for printing.
    flushInput();
}

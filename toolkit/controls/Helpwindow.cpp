/*
 * Builds a help dialog from a text scroller, its scroll bar and two buttons, placed by the
 * client's extent. Each part goes through place, which inserts a complete one and drops a failed
 * one; one failure makes valid(0) false, so ask that before running the window. Printing is
 * handled here, the rest is left to Dialog.
 */
#include "toolkit/controls/Helpwindow.h"

#include "toolkit/controls/printing.h"

#include <new>

namespace {

constexpr int16_t barWidth = 14;
// In a client 200 high the text and bar take 156 rows from row 3, up to 159, and the buttons start
// at 162.
constexpr int16_t partsTop = 3;
// The text and its bar leave this much of the client's height for the buttons.
constexpr int16_t buttonRoom = 44;
// The text leaves this much of the client's width for the bar and a gap.
constexpr int16_t barRoom = 18;
constexpr Point buttonSize{65, 32};
constexpr int16_t buttonRise = 38;
constexpr int16_t buttonHalf = 32;

} // namespace

Helpwindow::Helpwindow(Point origin, Point size, uint16_t color, const char* title,
                       const char* const* lines, const uint16_t* dialogColors,
                       const uint16_t* buttonColors, const uint16_t* scrollBarColors,
                       const uint16_t* textColors, int16_t frameThickness, int16_t fontHeight)
    : Dialog(origin, size, color, title, dialogColors), lines(lines) {
    setName("Helpwindow");
    options |= ofSelectable | ofCenterX | ofCenterY;
    windowFlags = wfMove;
    // Without a client there is nothing to measure, so no part is made and their pointers stay
    // null.
    if (!client) {
        partMissing = true;
        return;
    }
    Rect extent;
    client->getExtent(extent);
    int w = extent.b.x;
    int h = extent.b.y;

    // The bar comes first because the scroller is handed its pointer, null if the bar failed.
    bar = place(new (std::nothrow)
                    ScrollBar(Point{int16_t(w - barWidth), partsTop},
                              Point{barWidth, int16_t(h - buttonRoom)}, color, scrollBarColors));
    if (bar) {
        bar->eventMask |= evKeyDown;
        bar->options |= ofPostProcess;
    }
    scroller = place(new (std::nothrow) TextScroller(
        Point{0, partsTop}, Point{int16_t(w - barRoom), int16_t(h - buttonRoom)}, color, textColors,
        lines, nullptr, bar, frameThickness, fontHeight));
    // The buttons are centred on a third and two thirds of the width: for w = 300 they start at 68
    // and 168.
    printer = place(new (std::nothrow) Button(
        Point{int16_t(w / 3 - buttonHalf), int16_t(h - buttonRise)}, buttonSize, color, "~P~rint",
        cmPrintHelp, buttonColors, false, fontHeight));
    if (printer) printer->helpCtx = hcPrint;
    ok = place(new (std::nothrow)
                   Button(Point{int16_t(2 * w / 3 - buttonHalf), int16_t(h - buttonRise)},
                          buttonSize, color, "O~K~", cmOK, buttonColors, true, fontHeight));
    if (ok) ok->helpCtx = hcAccept;
}

Helpwindow::~Helpwindow() = default;

// A part that could not be made completely is dropped, and the window reports it.
template <class V> V* Helpwindow::place(V* part) {
    if (!part || !part->valid(0)) {
        delete part;
        partMissing = true;
        return nullptr;
    }
    insert(part);
    return part;
}

bool Helpwindow::valid(uint16_t command) {
    if (command == 0 && partMissing) return false;
    return Dialog::valid(command);
}

void Helpwindow::handleEvent(Event& event) {
    // Dialog goes first, so the test below sees whatever it left in event.
    Dialog::handleEvent(event);
    if (event.what == evCommand && event.command == cmPrintHelp) {
        print();
        clearEvent(event);
    }
}

void Helpwindow::print() {
    printDocument(title, lines, this);
}

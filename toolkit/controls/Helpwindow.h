#pragma once
// The help dialog: a long text on the left, its scroll bar on the right and the buttons
// "~P~rint" and "O~K~" below. The scroll bar takes the scrolling keys in the post-process
// phase, so Up, Down, PgUp, PgDn, Home and End scroll the text while a button has the focus.
// Print sends the whole text to the printer under the window's title, with a progress box, and
// leaves the dialog open; OK (or Esc) ends it. Run it with the desktop's execView and destroy it
// afterwards.

#include "toolkit/controls/Button.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/controlCodes.h"
#include "toolkit/core/Dialog.h"

#include <cstdint>

// "Helpwindow", so spelled, is the class name the view reports (its name field): deliberate.
class Helpwindow : public Dialog {
public:
    // size is (width, height). lines is not copied. dialogColors: the frame's 5 colours;
    // buttonColors: 7 (Button); scrollBarColors: 6 (ScrollBar); textColors: 5 (TextScroller).
    Helpwindow(Point origin, Point size, uint16_t color, const char* title,
               const char* const* lines, const uint16_t* dialogColors, const uint16_t* buttonColors,
               const uint16_t* scrollBarColors, const uint16_t* textColors, int16_t frameThickness,
               int16_t fontHeight);
    ~Helpwindow() override;

    // Also false for valid(0) when one of the parts could not be made.
    bool valid(uint16_t command) override;
    // cmPrintHelp prints the text.
    void handleEvent(Event& event) override;

    virtual void print();

    ScrollBar* scrollBar() const { return bar; }
    TextScroller* textScroller() const { return scroller; }
    Button* printButton() const { return printer; }
    Button* okButton() const { return ok; }

    const char* const* lines;

private:
    template <class V> V* place(V* part);

    ScrollBar* bar = nullptr;
    TextScroller* scroller = nullptr;
    Button* printer = nullptr;
    Button* ok = nullptr;
    bool partMissing = false;
};

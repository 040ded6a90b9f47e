/*
 * Shows a hidden text in another view on two kinds of input. A key flips it, while a mouse press
 * takes over event reading until the release. Both end in reveal and conceal, which share the
 * revealed flag, so the target view is redrawn just when the state changes.
 */
#include "survey/LogoView.h"

#include "toolkit/controls/TextView.h"
#include "toolkit/controls/controlSupport.h"

LogoView::LogoView(Point origin, Point size, uint16_t color, const uint16_t* bevelColors,
                   const uint8_t* image, uint16_t runCount, int bevelMode, int bevelThickness,
                   TextView* revealTarget, const char* revealText, uint16_t revealKey)
    : PictureView(origin, size, color, bevelColors, image, runCount, bevelMode, bevelThickness),
      revealKey(revealKey), revealTarget(revealTarget), revealText(copyText(revealText)) {
    setName("LogoView");
    eventMask |= evKeyDown;
    options |= ofPreProcess;
}

LogoView::~LogoView() {
    delete[] revealText;
}

// A null text fails command 0 alone; for other commands the picture's own answer stands.
bool LogoView::valid(uint16_t command) {
    return PictureView::valid(command) && (command != 0 || revealText != nullptr);
}

void LogoView::handleEvent(Event& event) {
    PictureView::handleEvent(event);
    // The picture handles the event first, so what is tested here is whatever it left.
    if (event.what == evKeyDown) {
        if (event.keyCode != revealKey) return;
        if (revealed)
            conceal();
        else
            reveal();
        clearEvent(event);
    } else if (event.what == evMouse) {
        if (!(event.mouseEvents & meLeftPressed) || !containsPoint(event.where)) return;
        trackPress();
        clearEvent(event);
    }
}

void LogoView::trackPress() {
    reveal();
    Event next;
    for (;;) {
        getEventOfKind(next, evMouse);
        if (next.what == evMouse && (next.mouseEvents & meLeftReleased)) break;
        // A release that never arrives (the button is already up) must not hold the program.
        if (next.what == evNothing && !(next.buttons & mbLeftButton)) break;
        if (containsPoint(next.where))
            reveal();
        else
            conceal();
    }
    // A press ends with the text hidden, even when the key had shown it before.
    conceal();
}

void LogoView::reveal() {
    if (revealed || !revealTarget) return;
    revealTarget->setText(revealText);
    revealTarget->drawView();
    revealed = 1;
}

void LogoView::conceal() {
    if (!revealed || !revealTarget) return;
    revealTarget->setText("");
    revealTarget->drawView();
    revealed = 0;
}

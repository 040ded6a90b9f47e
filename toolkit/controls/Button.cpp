/*
 * Draws a push button off screen and turns keys, clicks and command broadcasts into a posted
 * command or a new look. handleEvent drops input while the view is inactive or its command is
 * disabled. A key then passes through keyPresses, flash and postCommand, while a left press hands
 * control to track, which reads events itself until the release. The pressed field joins input to
 * drawing: flash and track set it and redraw, and compose reads it to choose the bevel and the
 * label's offset.
 */
#include "toolkit/controls/Button.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/drawing.h"

namespace {

// A key press shows the button pushed in for this many clock ticks.
constexpr int flashTicks = 3;

} // namespace

Button::Button(Point origin, Point size, uint16_t color, const char* label, uint16_t command,
               const uint16_t* colors, bool isDefault, int fontHeight)
    : View(origin, size, color), command(command), label(copyText(label)), colors{},
      fontHeight(int16_t(fontHeight)) {
    setName("Button");
    copyColors(this->colors, colors);
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    if (isDefault) options |= ofDefault;
    eventMask |= evKeyDown;
}

Button::~Button() {
    delete[] label;
}

bool Button::valid(uint16_t command) {
    // Command 0 asks whether construction worked; for other commands View alone decides.
    return View::valid(command) && (command != 0 || label != nullptr);
}

bool Button::handlesEnter() {
    return true;
}

void Button::whileHeld() {}

void Button::setState(uint16_t flags, bool on, bool redraw) {
    View::setState(flags, on, redraw);
    // Selection decides which boxes compose draws, so the button must be drawn again when these
    // flags change.
    if (redraw && (flags & (sfSelected | sfFocused))) drawView();
}

// --- drawing ---------------------------------------------------------------------------------

// The outer box marks the button that Enter would press: the selected one, or the default one
// while the focused view leaves Enter alone.
bool Button::defaultMarked() const {
    if (!(options & ofDefault)) return false;
    View* focused = owner ? owner->current : nullptr;
    // A focused Button answers true from handlesEnter, so the default mark goes away while a
    // button has the focus. With no owner or no current view nothing claims Enter and the mark
    // stays.
    return !(focused && focused->handlesEnter());
}

void Button::compose(int xo, bool enabled) {
    int w = size.x;
    int h = size.y;
    gfxSetColor(color);
    gfxFillRect(xo, xo + w, 0, h);
    drawBevel(colors[highlight], colors[shadow], pressed ? bevelSunken : bevelRaised, xo + 2, 2,
              xo + w - 2, h - 2, 2);
    gfxSetColor(colors[frameLines]);
    gfxSetBoxWidth(1, 1);
    if ((state & sfSelected) || defaultMarked()) gfxBox(xo, xo + w, 0, h);
    gfxBox(xo + 1, xo + w - 1, 1, h - 1);
    if (!pressed && enabled && (state & sfSelected)) {
        gfxSetColor(colors[shadow]);
        gfxBox(xo + 5, xo + w - 5, 5, h - 5);
    }
    // Centres the label: with w = 65 and a label 16 pixels wide, (66 - 16) >> 1 gives 25.
    int x = xo + ((w + 1 - labelPixels(label)) >> 1);
    // The text's lower edge: with h = 32 and 16-pixel rows, 16 + 8 = 24, the bottom of a row
    // centred in the button.
    int y = ((h + 1) >> 1) + (gfxRowsToPixels(1) >> 1);
    if (pressed) {
        x += 2;
        y += 1;
    }
    gfxMoveTo(x, y);
    if (enabled)
        drawHotLabel(label, colors[text], colors[hotKey]);
    else
        drawHotLabel(label, colors[disabledText], colors[disabledText]);
}

// Composed on page 1 at the button's position within its 8-pixel column, so that the copy to
// the screen moves whole bytes of video memory in the middle.
void Button::draw() {
    calcClip();
    // Nothing of the button shows. Returning before beginViewDrawing keeps that call paired with
    // endViewDrawing.
    if (clip.right < clip.left || clip.bottom < clip.top) return;
    int oldColor = beginViewDrawing(fontHeight);
    gfxSetTextJustify(-1, -1);
    Point pos = screenPosition();
    // A button at screen x 101 is composed at x 5, the same place within a byte.
    int xo = pos.x & 7;
    bool enabled = commandEnabled(command);
    gfxSetPage(1);
    clipToScreen();
    gfxSetClip(0, gfxMaxX(), 0, gfxMaxY());
    compose(xo, enabled);
    // Worked out again after composing, which used the whole page, so that the copy keeps to the
    // visible part of the button.
    calcClip();
    copyToScreen(this, xo, 0, xo + size.x, size.y, pos.x, pos.y, 1, 0);
    gfxSetPage(0);
    endViewDrawing(oldColor, fontHeight);
}

// --- events ----------------------------------------------------------------------------------

bool Button::keyPresses(const Event& event) const {
    // The low byte is the character, so Space matches whatever the high byte holds, while Enter
    // must match the whole code.
    char ch = char(event.keyCode & 0xFF);
    bool postProcess = owner && owner->phase == Group::phPostProcess;
    if ((state & sfFocused) && (ch == ' ' || event.keyCode == kbEnter)) return true;
    if (hotKeyPicks(label, *this, event)) return true;
    return (options & ofDefault) && event.keyCode == kbEnter && postProcess;
}

// Takes the event by value, so the caller's own event stays as it was and can still be cleared
// afterwards.
void Button::postCommand(Event event) {
    event.what = evCommand;
    event.command = command;
    event.infoPtr = owner;
    putEvent(event);
}

void Button::flash() {
    pressed = 1;
    drawView();
    // Without this wait the raised picture would replace the pushed-in one at once.
    gfxWaitTicks(flashTicks);
    pressed = 0;
    drawView();
}

// Follows the pointer until the left button is released, showing the button pushed in while
// the pointer is over it; a release over it posts the command.
void Button::track() {
    pressed = 1;
    setClip();
    // What the screen shows now. Starting at 0 while pressed is 1 forces the first redraw; later
    // ones come only when the pointer crosses the edge.
    int16_t shown = 0;
    Event next;
    do {
        if (pressed != shown) {
            drawView();
            shown = pressed;
        }
        getEvent(next);
        // Set before the loop tests for the release, so after the loop it tells whether the
        // release was over the button.
        pressed = containsPoint(next.where) ? 1 : 0;
        if (pressed) whileHeld();
    } while (!(next.what == evMouse && (next.mouseEvents & meLeftReleased)));
    if (pressed) {
        postCommand(next);
        pressed = 0;
    }
    // When the release comes in the same step as the pointer leaving, the loop ends with the
    // pushed-in picture still shown, and this raises it.
    if (shown) drawView();
}

void Button::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (!(state & sfActive) || !commandEnabled(command) || !keyPresses(event)) return;
        flash();
        postCommand(event);
        clearEvent(event);
        return;
    case evMouse:
        if (!(state & sfActive) || !commandEnabled(command)) return;
        if ((event.mouseEvents & meLeftPressed) && containsPoint(event.where)) track();
        // An active, enabled button uses up each mouse event it gets, also one that presses
        // nothing.
        clearEvent(event);
        return;
    case evBroadcast: {
        bool enabled = false;
        if (!followCommandState(*this, event, command, enabled)) return;
        // A disabled button takes no input, so it hands the selection to the next view.
        if (!enabled && (state & sfSelected) && owner) owner->selectNext(true);
        drawView();
        return;
    }
    default:
        return;
    }
}

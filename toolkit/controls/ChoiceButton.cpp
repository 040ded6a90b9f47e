/*
 * Draws a labelled choice and turns a key or click into a pick: press changes the choice, then a
 * cmChoicePicked broadcast tells the owner. Subclasses supply press and drawMark, and the code
 * here leaves the checked field to them. The broadcast branch of handleEvent keeps disabled in
 * step with the command, and both input and drawing read it.
 */
#include "toolkit/controls/ChoiceButton.h"

#include "gfx/gfx.h"
#include "toolkit/controls/controlSupport.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/drawing.h"
#include "toolkit/core/message.h"

ChoiceButton::ChoiceButton(Point origin, Point size, uint16_t color, const uint16_t* colors,
                           const char* label, uint16_t command, uint16_t helpCtx, int fontHeight)
    : View(origin, size, color), label(copyText(label)), fontHeight(int16_t(fontHeight)), colors{},
      command(command) {
    copyColors(this->colors, colors);
    options |= ofSelectable | ofFirstClick | ofPostProcess;
    eventMask |= evKeyDown;
    this->helpCtx = helpCtx;
}

ChoiceButton::~ChoiceButton() {
    delete[] label;
}

bool ChoiceButton::valid(uint16_t command) {
    return View::valid(command) && (command != 0 || label != nullptr);
}

bool ChoiceButton::acceptsClick() {
    return true;
}

void ChoiceButton::setState(uint16_t flags, bool on, bool redraw) {
    View::setState(flags, on, redraw);
    // An exact comparison: a call that changes the focus together with other flags causes no
    // redraw here.
    if (redraw && flags == sfFocused) drawView();
}

void ChoiceButton::draw() {
    int oldColor = beginViewDrawing(fontHeight);
    gfxSetTextJustify(-1, -1);
    Point pos = screenPosition();
    int w = size.x;
    int h = size.y;
    bool focused = (state & sfFocused) != 0;
    gfxSetPage(1);
    clipToScreen();
    gfxSetClip(0, gfxMaxX(), 0, pageOneComposeBottom);
    gfxSetColor(focused ? colors[focusedBackground] : color);
    // Composed at the choice's screen x but from row 0, so the later copy moves the picture only
    // vertically.
    gfxFillRectClipped(pos.x, pos.x + w, 0, h);
    drawMark();
    int ch = gfxRowsToPixels(1);
    // The text starts one row height plus one column from the left, which leaves a square for the
    // mark. With h = 20 and ch = 16 its lower edge is at 18, so the row is centred.
    gfxMoveTo(pos.x + ch + gfxColsToPixels(1), (h + ch) / 2);
    if (disabled)
        drawHotLabel(label, colors[disabledText], colors[disabledText]);
    else if (focused)
        drawHotLabel(label, colors[focusedText], colors[focusedHotKey]);
    else
        drawHotLabel(label, colors[text], colors[hotKey]);
    calcClip();
    copyToScreen(this, pos.x, 0, pos.x + w, h, pos.x, pos.y, 1, 0);
    gfxSetPage(0);
    endViewDrawing(oldColor, fontHeight);
}

bool ChoiceButton::keyPicks(const Event& event) const {
    char ch = char(event.keyCode & 0xFF);
    if ((state & sfFocused) && ch == ' ') return true;
    return hotKeyPicks(label, *this, event);
}

void ChoiceButton::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (disabled || !keyPicks(event)) return;
        // A choice already selected asks for its mark to be shown at once; another asks for no
        // redraw here and goes on to select().
        press((state & sfSelected) != 0);
        message(owner, evBroadcast, cmChoicePicked, this);
        select();
        clearEvent(event);
        return;
    case evMouse:
        if (disabled) return;
        // A subclass can turn the click down through acceptsClick, but the event is cleared all
        // the same.
        if ((event.mouseEvents & meLeftPressed) && acceptsClick()) {
            press(true);
            message(owner, evBroadcast, cmChoicePicked, this);
        }
        clearEvent(event);
        return;
    case evBroadcast: {
        bool enabled = false;
        if (!followCommandState(*this, event, command, enabled)) return;
        disabled = enabled ? 0 : 1;
        drawView();
        return;
    }
    default:
        return;
    }
}

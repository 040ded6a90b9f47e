/*
 * Keeps one of several exclusive choices in step with its group through broadcasts, and draws its
 * diamond. ChoiceButton handles each event first; only what is still a broadcast afterwards can
 * change checked here. The mark is drawn from relative strokes, so each stroke depends on where
 * the one before it ended.
 */
#include "toolkit/controls/RadioButton.h"

#include "gfx/gfx.h"
#include "toolkit/core/Group.h"

#include <utility>

RadioButton::RadioButton(Point origin, Point size, uint16_t color, const uint16_t* colors,
                         const char* label, uint16_t command, uint16_t helpCtx, int fontHeight)
    : ChoiceButton(origin, size, color, colors, label, command, helpCtx, fontHeight) {
    setName("RadioButton");
}

void RadioButton::handleEvent(Event& event) {
    ChoiceButton::handleEvent(event);
    if (event.what != evBroadcast) return;
    if (event.command == cmNoChoicePicked && owner && owner->current == this) {
        checked = 1;
        drawView();
    } else if (event.command == cmChoicePicked && event.infoPtr != this) {
        // The choice that was picked finds itself in infoPtr and skips this branch, so it stays
        // checked.
        checked = 0;
        drawView();
    }
}

void RadioButton::press(bool redraw) {
    bool was = checked == 1;
    checked = 1;
    if (redraw && !was) drawView();
}

int RadioButton::markSize(int charHeight) {
    switch (charHeight) {
    case 8:
        return 6;
    case 14:
        return 11;
    case 16:
        return 13;
    default:
        return charHeight;
    }
}

void RadioButton::drawMark() {
    int ch = gfxRowsToPixels(1);
    int s = markSize(ch);
    int r = s / 2;
    // Centres the mark in a space ch + 8 pixels wide: with ch 16 the mark is 13 wide and starts
    // (24 - 13) / 2 = 5 pixels in.
    int x0 = screenPosition().x + (ch + 8 - s) / 2;
    int y0 = (size.y - s) / 2;
    bool focused = (state & sfFocused) != 0;
    uint16_t a = colors[focused ? focusedMarkLight : markLight];
    uint16_t b = colors[focused ? focusedMarkDark : markDark];
    if (checked) std::swap(a, b);
    gfxMoveTo(x0 + r, y0);
    gfxSetColor(a);
    gfxLineRel(-r, r);
    gfxLineRel(r, r);
    gfxSetColor(b);
    gfxLineRel(r, -r);
    gfxLineRel(-r, -r);
    if (!checked) return;
    // Filled in the upper-left colour: nested diamonds, then a stroke through the middle.
    gfxSetColor(a);
    gfxMoveTo(x0 + r - 1, y0 + 3);
    // Each pass ends one row below its start. With r 6 the passes n = 3, 2, 1 begin on rows 3, 4
    // and 5, leaving the pen on row 6, the middle, for the last stroke. With r 3 no pass runs and
    // only that stroke is drawn.
    for (int n = r - 3; n >= 1; --n) {
        gfxLineRel(-n, n);
        gfxLineRel(n, n);
        gfxMoveRel(1, 0);
        gfxLineRel(n, -n);
        gfxLineRel(-n, -n);
        gfxMoveRel(-1, 1);
    }
    gfxLineRel(2, 0);
}

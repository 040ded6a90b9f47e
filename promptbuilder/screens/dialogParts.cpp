/*
 * Supplies the button, hint, key and text helpers that the boxes build on. Each helper that
 * changes shared state, such as the hint bar or the text settings, sets it back before returning.
 */
#include "promptbuilder/screens/dialogParts.h"

#include "gfx/gfx.h"
#include "promptbuilder/screens/programState.h"
#include "promptkit/HintBar.h"
#include "promptkit/PushButton.h"
#include "promptkit/screen.h"

#include <cstring>
#include <new>

const uint16_t textScrollBarColours[7] = {pcLightGrey, pcWhite, pcDarkGrey, pcWhite,
                                          pcDarkGrey,  pcBlack, pcWhite};
const uint16_t scrolledTextColours[5] = {pcLightGrey, pcWhite, pcDarkGrey, pcBlack, pcRed};

PushButton* newStandardButton(int x1, int y1, int x2, int y2, const char* label) {
    const ButtonColours& c = standardButtonColours;
    return new (std::nothrow)
        PushButton(x1, y1, x2, y2, label, c.face, c.light, c.dark, c.label, c.hotLetter);
}

bool trackWithHint(PushButton* button, const char* hint) {
    // A copy is needed because setText replaces the bar's text; hintText must hold at least
    // maxHint + 1 bytes.
    char saved[HintBar::maxHint + 1];
    std::memcpy(saved, hintBar->hintText, sizeof saved);
    hintBar->setText(hint);
    const bool released = button->press(0);
    hintBar->setText(saved);
    return released;
}

char keyLetter(uint16_t key) {
    const char ch = char(key & 0xFF);
    // Without a character the scan code decides; otherwise 'a' becomes 'A' and other characters
    // pass unchanged.
    if (ch == 0) return scanLetter(key);
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

void drawCentredText(const char* text, int x, int y, int fontHeight, int colour, int vertical) {
    hidePointer();
    gfxSetFontHeight(fontHeight);
    gfxSetColor(colour);
    gfxSetTextJustify(0, vertical);
    gfxMoveTo(x, y);
    gfxText(text, int(std::strlen(text)));
    // Later text relies on finding this justification and the 16-row font.
    gfxSetTextJustify(-1, -1);
    gfxSetFontHeight(16);
    showPointer();
}

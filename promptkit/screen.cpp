/*
 * Gives polling loops thin calls for the pointer, keyboard, clock and page 1, on top of the
 * graphics library and the host services. Pointer visibility hangs on one shared counter, so hides
 * and shows must be paired. Asking for presses uses them up, so polls and flushes draw on the same
 * count. Strips and save-unders both borrow page 1, strips from the top row down and save-unders
 * from row 300 up.
 */
#include "promptkit/screen.h"

#include "gfx/gfx.h"
#include "toolkit/common/bevel.h"
#include "toolkit/common/hostLink.h"

int16_t pointerHideCount = 0;
int16_t soundOn = 1;
int16_t noMouse = 0;
int16_t selectButton = 1;
int16_t cancelButton = 2;

namespace {

constexpr int beepHz = 660;
constexpr int beepTicks = 2;

void setPointerShown(bool shown) {
    gfxMouseVisible(shown && !noMouse ? 1 : 0);
}

} // namespace

void loadPromptPalette() {
    gfxSetPalette(0, 16, promptPalette);
}

void hidePointer() {
    --pointerHideCount;
    if (pointerHideCount == 0) setPointerShown(false);
}

// After two nested hides from 1 the counter is -1: the first show only brings it to 0, the second
// reaches 1 and the pointer returns.
void showPointer() {
    ++pointerHideCount;
    if (pointerHideCount >= 1) setPointerShown(true);
}

void setPointerHideCount(int count) {
    pointerHideCount = int16_t(count);
    setPointerShown(count >= 1);
}

void bevel(int light, int dark, int sunken, int x1, int y1, int x2, int y2, int n) {
    // Every light edge first, then every dark one.
    gfxSetColor(light);
    drawBevelEdges(sunken == 0, x1, y1, x2, y2, n);
    gfxSetColor(dark);
    drawBevelEdges(sunken != 0, x1, y1, x2, y2, n);
}

void flushInput() {
    flushPresses();
    while (hostServices().keyboard.biosKeyWaiting())
        hostServices().keyboard.biosReadKey();
}

void flushPresses() {
    gfxMouseButton(mouseButtonOf(selectButton), nullptr, nullptr);
    gfxMouseButton(mouseButtonOf(cancelButton), nullptr, nullptr);
}

void beep() {
    if (soundOn) gfxSound(beepHz, beepTicks);
}

int mouseButtonOf(int16_t buttonMask) {
    return buttonMask == 2 ? MouseDriver::right : MouseDriver::left;
}

bool pollKey(uint16_t* key) {
    if (!hostServices().keyboard.biosKeyWaiting()) return false;
    uint16_t code = hostServices().keyboard.biosReadKey();
    if (key) *key = code;
    return true;
}

int pollPresses(int16_t buttonMask, int* x, int* y) {
    if (noMouse) return 0;
    return gfxMouseButton(mouseButtonOf(buttonMask), x, y);
}

int pointerState(int* x, int* y) {
    int buttons = gfxMousePos(x, y);
    return noMouse ? 0 : buttons;
}

void waitForInput(uint32_t wakeTick) {
    hostServices().waits.idleUntil(wakeTick);
}

uint32_t clockTicks() {
    return hostServices().waits.ticks();
}

void waitClockTicks(int n) {
    gfxWaitTicks(n);
}

// oldPage is read before the switch to page 1, so copyBack can restore it. Screen rows 100 to 119
// land on rows 0 to 19.
PageStrip::PageStrip(int x1, int y1, int x2, int y2)
    : left(x1), top(y1), right(x2), bottom(y2), oldPage(gfxGetPage()) {
    gfxCopyRect(left, right, top, bottom, left, bottom - top, 0, 1);
    gfxSetPage(1);
}

PageStrip::~PageStrip() {
    if (!copied) copyBack(right);
}

void PageStrip::copyBack(int endX) {
    gfxCopyRect(left, endX, 0, bottom - top, left, bottom, 1, 0);
    gfxSetPage(oldPage);
    copied = true;
}

// Rows 100 to 149 go to page 1 rows 251 to 300; restoreUnder needs the same corners to find them.
void saveUnder(int x1, int y1, int x2, int y2) {
    gfxCopyRect(x1, x2, y1, y2, x1, saveUnderBottom, 0, 1);
}

void restoreUnder(int x1, int y1, int x2, int y2) {
    gfxCopyRect(x1, x2, saveUnderBottom - (y2 - y1), saveUnderBottom, x1, y2, 1, 0);
}

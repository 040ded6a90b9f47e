#include "toolkit/core/Screen.h"

#include "gfx/gfx.h"
#include "toolkit/common/hostLink.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/drawing.h"

bool toolkitNoMouse = false;

// Built before main and destroyed after it, like the event queue and the mouse pointer.
Screen screen;

namespace {

constexpr int takeOverMode = -1;

} // namespace

Screen::Screen() {
    // Built before main: it takes the screen over once the program has made the machine.
    whenHostMade([this] {
        enableAllPlanes();
        startMode = int16_t(gfxGetMode());
        setVideoMode(takeOverMode, 0);
        charHeight = int16_t(gfxRowsToPixels(1));
    });
}

Screen::~Screen() {
    // A program that ended before it made the machine (--help) has no screen to give back.
    if (!hostMade()) return;
    enableAllPlanes();
    gfxSetMode(startMode);
}

void setVideoMode(int mode, int fontHeight) {
    enableAllPlanes();
    if (mode != takeOverMode) removeInput();
    gfxSetMode(mode);
    // The font is chosen before charHeight is read below, so that the value fits it.
    if (fontHeight != 0) selectFontHeight(fontHeight);
    enableAllPlanes();
    screen.maxX = int16_t(gfxMaxX());
    screen.maxY = int16_t(gfxMaxY());
    screen.currentMode = int16_t(gfxGetMode());
    screen.charHeight = int16_t(gfxRowsToPixels(1));
    if (mode != takeOverMode) installInput();
    // Must follow installInput, since the reset drops the handler just installed.
    if (toolkitNoMouse) mouseReset();
    enableAllPlanes();
}

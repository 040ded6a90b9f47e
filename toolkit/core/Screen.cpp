#include "toolkit/core/Screen.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/drawing.h"

bool toolkitNoMouse = false;

// Built before main and destroyed after it, like the event queue and the mouse pointer.
Screen screen;

namespace {

constexpr uint16_t graphicsControllerPort = 0x3CE;
constexpr uint16_t enableSetResetAll = 0x0F01;
constexpr int takeOverMode = -1;

void resetGraphicsController() {
    Host::get().outPortWord(graphicsControllerPort, enableSetResetAll);
}

} // namespace

Screen::Screen() {
    resetGraphicsController();
    startMode = int16_t(gfxGetMode());
    setVideoMode(takeOverMode, 0);
    charHeight = int16_t(gfxRowsToPixels(1));
}

Screen::~Screen() {
    resetGraphicsController();
    gfxSetMode(startMode);
}

void setVideoMode(int mode, int fontHeight) {
    resetGraphicsController();
    if (mode != takeOverMode) removeInput();
    gfxSetMode(mode);
    if (fontHeight != 0) selectFontHeight(fontHeight);
    resetGraphicsController();
    screen.maxX = int16_t(gfxMaxX());
    screen.maxY = int16_t(gfxMaxY());
    screen.currentMode = int16_t(gfxGetMode());
    screen.charHeight = int16_t(gfxRowsToPixels(1));
    if (mode != takeOverMode) installInput();
    if (toolkitNoMouse) mouseReset();
    resetGraphicsController();
}

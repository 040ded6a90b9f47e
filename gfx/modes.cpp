// Video modes, the palette and the drawing state (colour, clip, write mode).

#include "gfx/gfx.h"
#include "gfx/kitState.h"

namespace {

constexpr int textMode = 3;
constexpr int graphicsMode = 18;

KitState state;

} // namespace

KitState& kit() {
    return state;
}

void resetKit() {
    state = KitState{};
}

int gfxGetMode() {
    return Host::get().graphicsMode() ? graphicsMode : textMode;
}

void gfxSetMode(int mode) {
    Host& host = Host::get();
    if (mode == graphicsMode) {
        // Setting the mode clears video memory and loads the standard colours, as the BIOS
        // mode set does, so nothing of an earlier run shows through.
        host.video.reset();
        host.video.visualPage = 0;
        host.setGraphicsMode(true);
    } else if (mode == textMode) {
        host.video.visualPage = 0;
        host.setGraphicsMode(false);
    } else if (mode != -1) {
        return; // a mode the kit does not drive leaves everything as it is
    }
    resetKit();
}

int gfxTestMode(int mode, int pages) {
    if (mode != graphicsMode || pages < 1 || pages > VideoMemory::pageCount) return 0;
    return Host::get().displayAvailable() ? 1 : 0;
}

int gfxMaxX() {
    return pageWidth - 1;
}
int gfxMaxY() {
    return pageHeight - 1;
}

void gfxSetPalette(int first, int count, const uint8_t* table) {
    if (table == nullptr) return;
    VideoMemory& video = Host::get().video;
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        if (index < 0) continue;
        if (index > 15) break;
        const uint8_t* rgb = table + 3 * i;
        video.setPaletteEntry(index, PaletteEntry{static_cast<uint8_t>(rgb[0] & 63),
                                                  static_cast<uint8_t>(rgb[1] & 63),
                                                  static_cast<uint8_t>(rgb[2] & 63)});
    }
}

void gfxSetColor(int index) {
    state.color = index & 15;
}

int gfxGetColor() {
    return state.color;
}

void gfxSetClip(int minX, int maxX, int minY, int maxY) {
    // Kept cut to the page, so a pixel inside the clip is always inside video memory.
    state.clipMinX = std::max(minX, 0);
    state.clipMaxX = std::min(maxX, pageWidth - 1);
    state.clipMinY = std::max(minY, 0);
    state.clipMaxY = std::min(maxY, pageHeight - 1);
}

void gfxSetWriteMode(int mode) {
    if (mode == 0 || mode == 3) state.writeMode = mode;
}

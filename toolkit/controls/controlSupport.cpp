#include "toolkit/controls/controlSupport.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/core/drawing.h"

#include <cctype>
#include <cstring>
#include <new>

namespace {

constexpr uint16_t graphicsControllerPort = 0x3CE;
constexpr uint16_t enableSetResetAll = 0x0F01;

void drawPart(const char* text, int count, int colorIndex) {
    if (count <= 0) return;
    gfxSetColor(colorIndex);
    gfxText(text, count);
}

} // namespace

char* copyText(const char* text) {
    if (!text) return nullptr;
    size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

char hotKeyOf(const char* label) {
    const char* mark = label ? std::strchr(label, '~') : nullptr;
    if (!mark || mark[1] == '\0') return 0;
    return char(std::toupper(static_cast<unsigned char>(mark[1])));
}

int labelPixels(const char* label) {
    return gfxColsToPixels(labelWidth(label, '~'));
}

void drawLabel(const char* label, int textColor, int hotColor) {
    if (!label) return;
    const char* mark = std::strchr(label, '~');
    if (!mark) {
        drawPart(label, int(std::strlen(label)), textColor);
        return;
    }
    drawPart(label, int(mark - label), textColor);
    if (mark[1] == '\0') return;
    drawPart(mark + 1, 1, hotColor);
    // The closing mark is skipped; a label that ends right after the hot letter has no rest.
    if (mark[2] == '\0') return;
    drawPart(mark + 3, int(std::strlen(mark + 3)), textColor);
}

void enableAllPlanes() {
    Host::get().outPortWord(graphicsControllerPort, enableSetResetAll);
}

uint16_t infoNumber(const void* infoPtr) {
    return uint16_t(reinterpret_cast<uintptr_t>(infoPtr));
}

#include "toolkit/controls/controlSupport.h"

#include "gfx/gfx.h"
#include "toolkit/common/altKeys.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/drawing.h"
#include "toolkit/core/message.h"

#include <cctype>
#include <cstring>
#include <new>

namespace {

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

bool hotKeyPicks(const char* label, const View& control, const Event& event) {
    const char hot = hotKeyOf(label);
    if (hot == 0) return false;
    if (event.keyCode == altCodeOf(hot)) return true;
    const bool postProcess = control.owner && control.owner->phase == Group::phPostProcess;
    const char ch = char(event.keyCode & 0xFF);
    return postProcess && std::toupper(static_cast<unsigned char>(ch)) == hot;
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

bool followCommandState(View& control, const Event& event, uint16_t command, bool& enabled) {
    // Only these two broadcasts carry a command number; others carry pointers.
    if (event.what != evBroadcast) return false;
    if (event.command != cmCommandDisabled && event.command != cmCommandEnabled) return false;
    if (infoNumber(event.infoPtr) != command) return false;
    enabled = event.command == cmCommandEnabled;
    if (enabled)
        control.options |= ofSelectable;
    else
        control.options &= uint16_t(~ofSelectable);
    return true;
}

/*
 * Copies, measures and draws labels whose hot letter stands between two marks. The drawing splits
 * the label at the first mark into up to three parts and relies on each gfxText leaving the
 * position where the next part begins.
 */
#include "toolkit/common/hotLabel.h"

#include "gfx/gfx.h"

#include <cctype>
#include <cstring>
#include <new>

namespace {

void drawPart(const char* text, int count, int colour) {
    if (count <= 0) return;
    gfxSetColor(colour);
    gfxText(text, count);
}

} // namespace

// The copy comes from new[], so its owner has to free it with delete[].
char* copyText(const char* text) {
    if (!text) return nullptr;
    size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

char hotLetterOf(const char* label) {
    const char* mark = label ? std::strchr(label, hotMark) : nullptr;
    if (!mark || mark[1] == '\0') return 0;
    // toupper needs a value in the unsigned char range; a plain char above 7Fh could be negative.
    return char(std::toupper(static_cast<unsigned char>(mark[1])));
}

int labelWidth(const char* text, char marker) {
    int count = 0;
    for (const char* c = text; c && *c; ++c)
        if (*c != marker) ++count;
    return count;
}

void drawHotLabel(const char* label, int textColour, int hotColour) {
    if (!label) return;
    const char* mark = std::strchr(label, hotMark);
    if (!mark) {
        drawPart(label, int(std::strlen(label)), textColour);
        return;
    }
    // In "E~x~it" the parts are "E", "x" and, three characters past the first mark, "it".
    drawPart(label, int(mark - label), textColour);
    if (mark[1] == '\0') return;
    drawPart(mark + 1, 1, hotColour);
    // The closing mark is skipped; a label that ends right after the hot letter has no rest.
    if (mark[2] == '\0') return;
    drawPart(mark + 3, int(std::strlen(mark + 3)), textColour);
}

/*
 * Draws one table line, choosing justification and start point by its mark, then resets the
 * justification.
 */
#include "toolkit/common/textTable.h"

#include "gfx/gfx.h"

#include <algorithm>
#include <cstring>

void drawTextTableLine(const char* line, int left, int centreX, int baseline, int firstColumn,
                       int columns) {
    if (!line) return;
    if (isCentredLine(line)) {
        gfxSetTextJustify(0, -1);
        // firstColumn is ignored here, so centred lines stay put when the text scrolls sideways.
        gfxMoveTo(centreX, baseline);
        gfxText(line + 1, std::min(int(std::strlen(line + 1)), columns));
    } else {
        int skip = std::max(firstColumn, 0);
        int length = int(std::strlen(line));
        // A line that ends before firstColumn draws nothing.
        if (length > skip) {
            gfxSetTextJustify(-1, -1);
            gfxMoveTo(left, baseline);
            gfxText(line + skip, std::min(length - skip, columns));
        }
    }
    gfxSetTextJustify(-1, -1);
}

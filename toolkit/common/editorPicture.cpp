/*
 * Draws a line of text in alternating colours and the cursor figure, using the drawing kit's
 * current position, colour and write mode as the caller left them.
 */
#include "toolkit/common/editorPicture.h"

#include "gfx/gfx.h"

// With '#' as delimiter, "ab#cd#e" is drawn as "ab" plain, "cd" highlighted and "e" plain. The
// runs follow one another because each gfxText goes on from where the last one ended.
void drawHighlightRuns(const char* line, int count, char delimiter, bool highlighted,
                       int textColour, int highlightColour) {
    int k = 0;
    while (k < count) {
        int run = 0;
        while (k + run < count && line[k + run] != delimiter)
            ++run;
        if (run > 0) {
            gfxSetColor(highlighted ? highlightColour : textColour);
            gfxText(line + k, run);
        }
        k += run;
        if (k < count) { // on a delimiter: switch, and draw nothing for it
            highlighted = !highlighted;
            ++k;
        }
    }
}

void drawEditCursor(int cellLeft, int blockTop, int cellBottom, int charHeight, bool bar) {
    if (bar) {
        gfxMoveTo(cellLeft, cellBottom);
        gfxLineRel(0, -(charHeight - 5));
    } else {
        gfxFillRectClipped(cellLeft, cellLeft + 7, blockTop, cellBottom);
    }
}

// Video pages, copies between them and images. These move bytes as they are: neither the colour
// nor the write mode applies, and only the page bounds cut them (not the clip).

#include "gfx/gfx.h"
#include "gfx/kitState.h"

#include <cstring>

namespace {

// Copies a block of whole rows' parts between pages, already cut to both pages. Rows are taken
// in the order that keeps an overlapping copy on one page intact.
void copyBlock(int srcPage, int srcX, int srcTop, int dstPage, int dstX, int dstTop, int width,
               int rows) {
    if (width <= 0 || rows <= 0) return;
    const bool upwards = (srcPage & 1) == (dstPage & 1) && dstTop > srcTop;
    for (int i = 0; i < rows; ++i) {
        const int r = upwards ? rows - 1 - i : i;
        std::memmove(pageRow(dstPage, dstTop + r) + dstX, pageRow(srcPage, srcTop + r) + srcX,
                     size_t(width));
    }
}

// Copies the source rectangle so that its top-left corner lands at (dstX, dstTop), cutting
// whatever falls outside either page.
void copyCut(int srcPage, int minX, int maxX, int minY, int maxY, int dstPage, long dstX,
             long dstTop) {
    long sx0 = minX, sx1 = maxX, sy0 = minY, sy1 = maxY;
    // Cut the source to its page, moving the destination with it.
    if (sx0 < 0) dstX -= sx0, sx0 = 0;
    if (sy0 < 0) dstTop -= sy0, sy0 = 0;
    sx1 = std::min<long>(sx1, pageWidth - 1);
    sy1 = std::min<long>(sy1, pageHeight - 1);
    // Then the destination, moving the source with it.
    if (dstX < 0) sx0 -= dstX, dstX = 0;
    if (dstTop < 0) sy0 -= dstTop, dstTop = 0;
    sx1 = std::min<long>(sx1, sx0 + (pageWidth - 1 - dstX));
    sy1 = std::min<long>(sy1, sy0 + (pageHeight - 1 - dstTop));
    copyBlock(srcPage, int(sx0), int(sy0), dstPage, int(dstX), int(dstTop), int(sx1 - sx0 + 1),
              int(sy1 - sy0 + 1));
}

} // namespace

void gfxSetPage(int page) {
    kit().activePage = page & 1;
}

int gfxGetPage() {
    return kit().activePage;
}

void gfxSetHiddenPage(int page) {
    kit().hiddenPage = page & 1;
}

void gfxSetVisualPage(int page) {
    Host::get().video.visualPage = page & 1;
}

void gfxSaveRect(int minX, int maxX, int minY, int maxY) {
    copyCut(kit().activePage, minX, maxX, minY, maxY, kit().hiddenPage, minX, minY);
}

void gfxRestoreRect(int minX, int maxX, int minY, int maxY) {
    copyCut(kit().hiddenPage, minX, maxX, minY, maxY, kit().activePage, minX, minY);
}

void gfxCopyRect(int minX, int maxX, int minY, int maxY, int destX, int destBottomY, int srcPage,
                 int dstPage) {
    if (minX > maxX || minY > maxY) return;
    const int left = minX & ~7;
    const int right = maxX | 7;
    const long destTop = long(destBottomY) - (long(maxY) - minY);
    copyCut(srcPage, left, right, minY, maxY, dstPage, destX & ~7, destTop);
}

long gfxImageBytes(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return long(width) * height;
}

void gfxGetImage(uint8_t* buffer, int bytesPerRow, int rows) {
    if (buffer == nullptr || bytesPerRow <= 0 || rows <= 0) return;
    const KitState& k = kit();
    const long top = long(k.y) - rows + 1;
    for (int r = 0; r < rows; ++r) {
        uint8_t* out = buffer + size_t(r) * size_t(bytesPerRow);
        const long y = top + r;
        // What lies outside the page reads as colour 0.
        std::memset(out, 0, size_t(bytesPerRow));
        if (y < 0 || y >= pageHeight) continue;
        const long from = std::max<long>(k.x, 0);
        const long to = std::min<long>(long(k.x) + bytesPerRow - 1, pageWidth - 1);
        if (from > to) continue;
        std::memcpy(out + (from - k.x), pageRow(k.activePage, int(y)) + from,
                    size_t(to - from + 1));
    }
}

void gfxPutImage(const uint8_t* buffer, int bytesPerRow, int rows) {
    if (buffer == nullptr || bytesPerRow <= 0 || rows <= 0) return;
    const KitState& k = kit();
    const long top = long(k.y) - rows + 1;
    const long from = std::max<long>(k.x, 0);
    const long to = std::min<long>(long(k.x) + bytesPerRow - 1, pageWidth - 1);
    if (from > to) return;
    for (int r = 0; r < rows; ++r) {
        const long y = top + r;
        if (y < 0 || y >= pageHeight) continue;
        const uint8_t* in = buffer + size_t(r) * size_t(bytesPerRow);
        std::memcpy(pageRow(k.activePage, int(y)) + from, in + (from - k.x), size_t(to - from + 1));
    }
}

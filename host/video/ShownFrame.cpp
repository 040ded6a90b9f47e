/*
 * Keeps the last shown picture as colour indices and paints from that copy. An update takes the
 * visible page's written marks, compares the marked rows with the copy, adds the rows the pointer
 * left and entered, then copies and recomposes what changed and gathers it into runs. Painting
 * reads the stored rows through the stored colours, so it shows the state of the last update,
 * whatever has been drawn since. Expansion to colours uses a byte shuffle on x86 processors that
 * have it and a table of pixel pairs elsewhere.
 */
#include "host/video/ShownFrame.h"

#include "host/video/frame.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SHOWN_FRAME_X86 1
#endif

namespace {

// Row flags are looked at eight at a time: an idle present finds most of them clear.
constexpr int flagBlock = 8;
// Blocks are read and walked whole, so a height that eight does not divide would run past the end
// of the flags.
static_assert(ShownFrame::height % flagBlock == 0);

bool anyFlag(const uint8_t* flags) {
    uint64_t eight;
    // Copying the bytes avoids the alignment and aliasing trouble of reading them through a
    // uint64_t pointer.
    std::memcpy(&eight, flags, sizeof eight);
    return eight != 0;
}

constexpr int pointerSize = 16;

// Two pixels a step through a table of every pair of colours: one load and one 8-byte store.
void expandPairs(const uint8_t* in, int count, const std::array<uint32_t, 16>& colours,
                 uint32_t* out) {
    uint64_t pairs[256];
    for (int hi = 0; hi < 16; ++hi)
        for (int lo = 0; lo < 16; ++lo)
            pairs[hi << 4 | lo] = uint64_t(colours[size_t(hi)]) << 32 | colours[size_t(lo)];
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t two = pairs[(in[i] & 15) | (in[i + 1] & 15) << 4];
        std::memcpy(out + i, &two, sizeof two);
    }
    if (i < count) out[i] = colours[in[i] & 15u];
}

#ifdef SHOWN_FRAME_X86
// Sixteen pixels a step: each colour channel is a 16-entry byte table looked up with one byte
// shuffle, and the three channels are interleaved into 0x00RRGGBB words.
__attribute__((target("ssse3"))) void expandShuffled(const uint8_t* in, int count,
                                                     const std::array<uint32_t, 16>& colours,
                                                     uint32_t* out) {
    alignas(16) uint8_t blue[16], green[16], red[16];
    for (int i = 0; i < 16; ++i) {
        blue[i] = uint8_t(colours[size_t(i)]);
        green[i] = uint8_t(colours[size_t(i)] >> 8);
        red[i] = uint8_t(colours[size_t(i)] >> 16);
    }
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(blue));
    const __m128i g = _mm_load_si128(reinterpret_cast<const __m128i*>(green));
    const __m128i r = _mm_load_si128(reinterpret_cast<const __m128i*>(red));
    // The shuffle gives 0 for an index byte whose top bit is set; masking to four bits prevents
    // that and matches the & 15 of expandPairs.
    const __m128i low = _mm_set1_epi8(15), zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i index =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), low);
        __m128i pb = _mm_shuffle_epi8(b, index), pg = _mm_shuffle_epi8(g, index);
        __m128i pr = _mm_shuffle_epi8(r, index);
        // Interleaving blue with green and red with zero, then the resulting 16-bit halves, lays
        // each pixel out in memory as blue, green, red, 0. The low halves hold pixels 0 to 7 and
        // the high halves 8 to 15, so the four stores keep the pixels in order.
        __m128i bgLow = _mm_unpacklo_epi8(pb, pg), bgHigh = _mm_unpackhi_epi8(pb, pg);
        __m128i rLow = _mm_unpacklo_epi8(pr, zero), rHigh = _mm_unpackhi_epi8(pr, zero);
        auto* o = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(o, _mm_unpacklo_epi16(bgLow, rLow));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bgLow, rLow));
        _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bgHigh, rHigh));
        _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bgHigh, rHigh));
    }
    // Up to 15 pixels are left, too few for a step that reads 16 bytes and writes 64.
    if (i < count) expandPairs(in + i, count - i, colours, out + i);
}

bool haveShuffle() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}
#endif

// Each pixel of line as scale pixels of out, the first at out[dx]; only out[0, endDx) is written.
void widen(const uint32_t* line, int scale, int dx, int endDx, uint32_t* out) {
    int x = std::max(0, dx);
    // n is the source pixel at column x and k how many of its columns are already cut off: dx = -5
    // and scale 3 give n = 1 and k = 2, so pixel 1 fills column 0 and pixel 2 starts at column 1.
    int n = (x - dx) / scale, k = (x - dx) % scale;
    for (; k != 0 && x < endDx; ++x) { // a pixel cut by the left edge
        out[x] = line[n];
        if (++k == scale) k = 0, ++n;
    }
    if (scale == 2) {
        for (; x + 2 <= endDx; x += 2, ++n) {
            uint64_t two = uint64_t(line[n]) << 32 | line[n];
            std::memcpy(out + x, &two, sizeof two);
        }
    } else {
        for (; x + scale <= endDx; ++n)
            for (int i = 0; i < scale; ++i)
                out[x++] = line[n];
    }
    // Fewer than scale columns remain here, so they all belong to the one pixel line[n].
    for (; x < endDx; ++x) // a pixel cut by the right edge
        out[x] = line[n];
}

} // namespace

std::array<uint32_t, 16> paletteColours(const std::array<PaletteEntry, 16>& palette) {
    std::array<uint32_t, 16> out{};
    for (size_t i = 0; i < 16; ++i)
        out[i] = uint32_t(VideoMemory::expandLevel(palette[i].red)) << 16 |
                 uint32_t(VideoMemory::expandLevel(palette[i].green)) << 8 |
                 VideoMemory::expandLevel(palette[i].blue);
    return out;
}

void expandIndices(const uint8_t* indices, int count, const std::array<uint32_t, 16>& colours,
                   uint32_t* out) {
#ifdef SHOWN_FRAME_X86
    if (haveShuffle()) {
        expandShuffled(indices, count, colours, out);
        return;
    }
#endif
    expandPairs(indices, count, colours, out);
}

ShownFrame::ShownFrame() : page(size_t(VideoMemory::pageBytes)), changed(size_t(height), 0) {}

// Two hidden pointers are equal whatever else they hold. The hot spot needs no comparison, as left
// and top already include it.
bool ShownFrame::Pointer::operator==(const Pointer& other) const {
    if (!shown || !other.shown) return shown == other.shown;
    return left == other.left && top == other.top && shape.screenMask == other.shape.screenMask &&
           shape.cursorMask == other.shape.cursorMask;
}

ShownFrame::Pointer ShownFrame::pointerOf(const MouseDriver& mouse) {
    Pointer p;
    p.shown = mouse.present() && mouse.visible();
    if (!p.shown) return p;
    MouseDriver::State state = mouse.state();
    p.shape = mouse.shape();
    p.left = state.x - p.shape.hotX;
    p.top = state.y - p.shape.hotY;
    return p;
}

// Clipped to the image: a pointer with top = -6 marks rows 0 to 9.
void ShownFrame::markPointerRows(const Pointer& p) {
    if (!p.shown) return;
    int from = std::max(0, p.top), to = std::min(height, p.top + pointerSize);
    for (int y = from; y < to; ++y)
        changed[size_t(y)] = 1;
}

bool ShownFrame::update(VideoMemory& video, const MouseDriver& mouse) {
    const int visual = video.visualPage & 1;
    // The const overload matters: the writable one would mark the whole page as written, and every
    // update would then compare all rows.
    const uint8_t* now = std::as_const(video).page(visual);
    // Taken even when everything is to be copied anyway, so that old marks do not cause needless
    // comparisons next time.
    video.takeWrittenRows(visual, written);
    Pointer next = pointerOf(mouse);
    // A page flip has to count as a full change, because the marks tell what was written on one
    // page, not how it differs from the other.
    bool all = everything || visual != shownPage || video.palette() != palette;
    std::fill(changed.begin(), changed.end(), uint8_t(all ? 1 : 0));
    bool picture = all;
    if (!all) {
        // Only a row written since the last take can differ from what is shown.
        for (int block = 0; block < height; block += flagBlock) {
            if (!anyFlag(written.data() + block)) continue;
            for (int y = block; y < block + flagBlock; ++y) {
                size_t at = size_t(y) * width;
                if (written[size_t(y)] && std::memcmp(now + at, page.data() + at, width) != 0) {
                    changed[size_t(y)] = 1;
                    picture = true;
                }
            }
        }
        // The old rows must be shown again without the pointer and the new ones with it. picture
        // stays as it was, so a pointer move alone does not raise pictureChanges.
        if (!(next == pointer)) {
            markPointerRows(pointer);
            markPointerRows(next);
        }
    }
    everything = false;
    shownPage = visual;
    // Set after the old pointer's rows are marked and before composeRow, which reads it.
    pointer = next;
    if (picture) ++pictureChanges;
    if (all) {
        palette = video.palette();
        rgb = paletteColours(palette);
    }
    for (int block = 0; block < height; block += flagBlock) {
        if (!anyFlag(changed.data() + block)) continue;
        for (int y = block; y < block + flagBlock; ++y) {
            if (!changed[size_t(y)]) continue;
            size_t at = size_t(y) * width;
            // For a row marked only because of the pointer this copies equal bytes, but its
            // pointer row still has to be composed afresh.
            std::memcpy(page.data() + at, now + at, width);
            composeRow(y);
        }
    }
    collectRuns();
    return !runs.empty();
}

// Applies the pointer to a separate copy of the row, so that page keeps the bare bytes the next
// update compares with video memory. The copies are indexed by the row within the pointer, not by
// screen row.
void ShownFrame::composeRow(int y) {
    int row = y - pointer.top;
    if (!pointer.shown || row < 0 || row >= pointerSize) return;
    uint8_t* line = pointerRows[size_t(row)].data();
    std::memcpy(line, page.data() + size_t(y) * width, width);
    composePointerRow(pointer.shape, row, pointer.left, line);
}

const uint8_t* ShownFrame::row(int y) const {
    int under = y - pointer.top;
    if (pointer.shown && under >= 0 && under < pointerSize)
        return pointerRows[size_t(under)].data();
    return page.data() + size_t(y) * width;
}

void ShownFrame::collectRuns() {
    runs.clear();
    for (int block = 0; block < height; block += flagBlock) {
        if (!anyFlag(changed.data() + block)) continue;
        for (int y = block; y < block + flagBlock; ++y) {
            if (!changed[size_t(y)]) continue;
            // Rows come in rising order, so comparing with the last run is enough: rows 3, 4, 5
            // and 9 become {3, 3} and {9, 1}.
            if (!runs.empty() && runs.back().first + runs.back().count == y)
                ++runs.back().count;
            else
                runs.push_back(RowRun{y, 1});
        }
    }
}

void ShownFrame::paint(const PixelTarget& target, int scale, int left, int top, RowRun rows) const {
    if (scale < 1) return;
    // The image columns that land inside the target.
    int firstX = left >= 0 ? 0 : -left / scale;
    // Rounded up so that a pixel cut by the right edge is still painted: a target 101 wide with
    // left 0 and scale 2 takes 51 columns. firstX rounds down for the same reason at the left
    // edge.
    int endX = std::min(width, (target.width - left + scale - 1) / scale);
    if (endX <= firstX) return;
    uint32_t line[width];
    for (int y = rows.first; y < rows.first + rows.count; ++y) {
        int dy = top + y * scale;
        int firstLine = std::max(0, dy), endLine = std::min(target.height, dy + scale);
        if (endLine <= firstLine) continue;
        uint32_t* dst = target.pixels + size_t(firstLine) * size_t(target.pitch);
        const uint8_t* src = this->row(y);
        if (scale == 1) {
            // A negative left is cancelled by firstX at this scale, so the write starts inside the
            // target.
            expandIndices(src + firstX, endX - firstX, rgb, dst + left + firstX);
        } else {
            expandIndices(src + firstX, endX - firstX, rgb, line);
            // line[0] holds column firstX, so dx is where that column starts. It may be negative
            // by less than scale, which widen cuts off.
            int dx = left + firstX * scale, endDx = std::min(target.width, left + endX * scale);
            widen(line, scale, dx, endDx, dst);
        }
        size_t bytes = size_t(std::min(target.width, left + endX * scale) -
                              std::max(0, left + firstX * scale)) *
                       sizeof(uint32_t);
        uint32_t* from = dst + std::max(0, left + firstX * scale);
        // The row's first visible line is built once and copied to the others. Only the painted
        // span is copied, which leaves the target's pixels beside the image alone.
        for (int l = firstLine + 1; l < endLine; ++l)
            std::memcpy(from + size_t(l - firstLine) * size_t(target.pitch), from, bytes);
    }
}

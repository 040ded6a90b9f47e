#pragma once
// Video memory of the stand-in VGA: two 640x480 pages of colour indices (one byte a pixel,
// 0-15) and the 16-entry palette of 6-bit levels. Page 0 is what the screen shows; page 1 is the
// off-screen scratch the programs compose on. The graphics kit writes here directly.
//
// Every row handed out for writing is marked, so the window can look at just those rows when it
// presents; a mark means "may have changed", never that it did.

#include <array>
#include <cstddef>
#include <cstdint>

struct PaletteEntry {
    uint8_t red = 0, green = 0, blue = 0; // 0-63
    bool operator==(const PaletteEntry&) const = default;
};

class VideoMemory {
public:
    static constexpr int width = 640;
    static constexpr int height = 480;
    static constexpr int pageCount = 2;
    static constexpr int pageBytes = width * height;

    VideoMemory();

    // Writable access to a whole page marks all of its rows.
    uint8_t* page(int n) {
        markRows(n, 0, height - 1);
        return pages[n & 1].data();
    }
    const uint8_t* page(int n) const { return pages[n & 1].data(); }
    // Writable access to row y marks that row; a caller that writes further rows through the
    // pointer marks them with markRows first.
    uint8_t* row(int n, int y) {
        written[n & 1][size_t(y)] = 1;
        ++handedOut;
        return pages[n & 1].data() + y * width;
    }
    void markRows(int n, int first, int last);
    // The marks of page n since the last take, one byte a row; the marks are cleared.
    void takeWrittenRows(int n, std::array<uint8_t, height>& rows);
    // How many times rows were handed out for writing or marked, on either page: when it has
    // not moved, nothing has been drawn since.
    uint64_t writes() const { return handedOut; }

    const std::array<PaletteEntry, 16>& palette() const { return colours; }
    void setPaletteEntry(int index, PaletteEntry entry) { colours[index & 15] = entry; }

    // The page the screen shows (gfxSetVisualPage); 0 unless a program flips pages.
    int visualPage = 0;

    // The 8-bit level a 6-bit palette level is shown (and written to screenshots) with.
    static uint8_t expandLevel(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

    // Both pages cleared to 0 and the palette set to the standard VGA start colours.
    void reset();

private:
    std::array<std::array<uint8_t, pageBytes>, pageCount> pages;
    std::array<PaletteEntry, 16> colours;
    std::array<std::array<uint8_t, height>, pageCount> written{};
    uint64_t handedOut = 0;
};

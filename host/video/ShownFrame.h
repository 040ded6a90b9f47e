#pragma once
// What the window shows, kept between presentations so that each one works on the rows that
// changed since the last: the visible page through the palette with the mouse pointer over it.
// A row counts as changed when its bytes in video memory differ from the last take, when the
// palette changed (every row), or when the pointer appeared, vanished, moved or changed shape
// over it (the rows it left and the rows it entered).

#include "host/mouse/MouseDriver.h"
#include "host/video/VideoMemory.h"

#include <array>
#include <cstdint>
#include <vector>

// Rows [first, first + count) of the image.
struct RowRun {
    int first = 0;
    int count = 0;
};

// Somewhere to paint 0xRRGGBB pixels: pitch is in pixels.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

class ShownFrame {
public:
    static constexpr int width = VideoMemory::width;
    static constexpr int height = VideoMemory::height;

    ShownFrame();

    // Takes what the screen shows now and marks the rows that differ from the last take (all of
    // them on the first take and after invalidate()). Returns whether any row changed.
    // Only the rows video memory marks as written are compared; their marks are taken.
    bool update(VideoMemory& video, const MouseDriver& mouse);
    // The next update marks every row (a new window surface, graphics mode switched on).
    void invalidate() { everything = true; }
    // How many updates found the picture itself changed (the page or the palette; not the
    // pointer alone): what is on the screen may mean something else since the count moved.
    uint64_t contentChanges() const { return pictureChanges; }

    bool rowChanged(int y) const { return changed[size_t(y)] != 0; }
    // The changed rows of the last update as runs, top to bottom.
    const std::vector<RowRun>& changedRuns() const { return runs; }
    // Colour indices of row y of the shown image (pointer included), one byte a pixel.
    const uint8_t* row(int y) const;
    // The palette as 0xRRGGBB.
    const std::array<uint32_t, 16>& colours() const { return rgb; }

    // Paints the given rows into target, each pixel a scale x scale square, the image's top
    // left corner at (left, top); parts outside the target are left out.
    void paint(const PixelTarget& target, int scale, int left, int top, RowRun rows) const;

private:
    struct Pointer {
        bool shown = false;
        int left = 0, top = 0;
        MouseDriver::Shape shape{};
        bool operator==(const Pointer& other) const;
    };
    static Pointer pointerOf(const MouseDriver& mouse);
    void markPointerRows(const Pointer& pointer);
    void composeRow(int y);
    void collectRuns();

    std::vector<uint8_t> page; // the visible page at the last take
    // The rows under the pointer with the pointer applied; the others are shown as in page.
    std::array<std::array<uint8_t, width>, 16> pointerRows{};
    std::vector<uint8_t> changed;
    std::vector<RowRun> runs;
    std::array<PaletteEntry, 16> palette{};
    std::array<uint32_t, 16> rgb{};
    Pointer pointer;
    bool everything = true;
    int shownPage = 0;
    uint64_t pictureChanges = 0;
    std::array<uint8_t, height> written{};
};

// Palette lookup of count indices (low four bits) into 0xRRGGBB pixels.
void expandIndices(const uint8_t* indices, int count, const std::array<uint32_t, 16>& colours,
                   uint32_t* out);
// The palette's colours as 0xRRGGBB.
std::array<uint32_t, 16> paletteColours(const std::array<PaletteEntry, 16>& palette);

#pragma once
// The screenshots a headless run of a real program leaves, read back as indices into that
// program's palette, and the texts of the ROM font looked for in them glyph for glyph.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "tests/support/readPng.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A screenshot as the program's palette indices (255 where a pixel matches none of them).
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> index;

    bool valid() const { return width == 640 && height == 480; }
    // 255 off the picture, and everywhere in a shot that could not be read.
    uint8_t at(int x, int y) const {
        return valid() && x >= 0 && x < 640 && y >= 0 && y < 480
                   ? index[size_t(y) * 640 + size_t(x)]
                   : 255;
    }
    // Pixels of colour c in the inclusive rectangle.
    int count(uint8_t c, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += at(x, y) == c;
        return n;
    }
    // Whether every pixel of the inclusive rectangle has colour c.
    bool all(uint8_t c, int x1, int y1, int x2, int y2) const {
        return count(c, x1, y1, x2, y2) == (x2 - x1 + 1) * (y2 - y1 + 1);
    }
    // Whether the two shots agree inside the inclusive rectangle.
    bool sameAs(const Shot& other, int x1, int y1, int x2, int y2) const {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (at(x, y) != other.at(x, y)) return false;
        return true;
    }
};

// Reads a PNG written by the host, whose colours are the 16 registers of palette (6-bit red,
// green and blue each) widened to 8 bits as the host shows them; a colour the palette repeats
// reads as its first index. An invalid Shot when the file cannot be read.
inline Shot readShot(const std::filesystem::path& path, const uint8_t* palette) {
    Shot shot;
    std::vector<uint32_t> pixels;
    if (!readPng(path.string(), pixels, shot.width, shot.height) || shot.width != 640 ||
        shot.height != 480)
        return Shot{};
    auto level = [](uint8_t v) { return uint32_t((v << 2) | (v >> 4)); };
    std::map<uint32_t, uint8_t> indexOf;
    for (int i = 0; i < 16; ++i) {
        const uint8_t* rgb = palette + 3 * i;
        indexOf.emplace(level(rgb[0]) << 16 | level(rgb[1]) << 8 | level(rgb[2]), uint8_t(i));
    }
    shot.index.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        auto found = indexOf.find(pixels[i] & 0xFFFFFF);
        shot.index[i] = found == indexOf.end() ? 255 : found->second;
    }
    return shot;
}

// Where a text was found: its top-left corner.
struct TextPlace {
    int x = -1, y = -1;
    bool found() const { return x >= 0; }
};

// The glyphs of text as the ROM font of that height draws them: one row of 8-pixel cells, with
// the ink and the paper pixels of its box.
struct Glyphs {
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> ink, paper; // (x, y) inside the text's box
};

inline Glyphs glyphsOf(const std::string& text, int fontHeight) {
    // Drawn on a headless machine of the test process, which the runs of the program never use.
    Host& host = Host::start(HostSettings::headlessDefaults());
    host.setGraphicsMode(true);
    gfxSetMode(18);
    gfxSetPage(0);
    gfxSetFontHeight(fontHeight);
    gfxSetColor(0);
    gfxFillRect(0, 639, 0, 479);
    gfxSetClip(0, 639, 0, 479);
    gfxSetColor(15);
    gfxSetTextJustify(-1, -1);
    gfxMoveTo(0, fontHeight - 1);
    gfxText(text.c_str(), int(text.size()));
    Glyphs g;
    g.width = int(text.size()) * 8;
    g.height = fontHeight;
    const uint8_t* page = host.video.page(0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            (page[y * 640 + x] == 15 ? g.ink : g.paper).emplace_back(x, y);
    return g;
}

// Looks for text in colour c, whole and exactly (every pixel of its glyphs in c, none of the
// pixels between them), with its box inside the inclusive rectangle.
inline TextPlace findText(const Shot& shot, const std::string& text, uint8_t c, int fontHeight,
                          int x1, int y1, int x2, int y2) {
    if (!shot.valid()) return {};
    const Glyphs g = glyphsOf(text, fontHeight);
    auto matchesAt = [&](int x0, int y0) {
        // The ink first: on a background it fails at once.
        for (auto [x, y] : g.ink)
            if (shot.at(x0 + x, y0 + y) != c) return false;
        for (auto [x, y] : g.paper)
            if (shot.at(x0 + x, y0 + y) == c) return false;
        return true;
    };
    for (int y = y1; y + g.height - 1 <= y2; ++y)
        for (int x = x1; x + g.width - 1 <= x2; ++x)
            if (matchesAt(x, y)) return TextPlace{x, y};
    return {};
}

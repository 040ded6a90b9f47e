#pragma once
// A fresh headless machine in mode 18 for every test, and ways to look at its video pages.

#include "gfx/gfx.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct Rect {
    int minX, maxX, minY, maxY;
    bool contains(int x, int y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

class GfxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Host::start(HostSettings::headlessDefaults());
        gfxSetMode(18);
    }

    static VideoMemory& video() { return Host::get().video; }
    static uint8_t pixel(int x, int y, int page = 0) { return video().page(page)[y * 640 + x]; }
    static std::vector<uint8_t> pageCopy(int page) {
        const uint8_t* p = video().page(page);
        return std::vector<uint8_t>(p, p + VideoMemory::pageBytes);
    }
    // Fills a page with a pattern in which neighbouring pixels differ, so shifted copies show.
    static void paintPattern(int page) {
        uint8_t* p = video().page(page);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                p[y * 640 + x] = uint8_t((x * 7 + y * 3) % 15 + 1);
    }
    // The smallest rectangle holding every nonzero pixel of the page; minX > maxX when none.
    static Rect inkBounds(int page = 0) {
        Rect r{640, -1, 480, -1};
        const uint8_t* p = video().page(page);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (p[y * 640 + x]) {
                    r.minX = std::min(r.minX, x), r.maxX = std::max(r.maxX, x);
                    r.minY = std::min(r.minY, y), r.maxY = std::max(r.maxY, y);
                }
        return r;
    }
    static int inkCount(int page = 0) {
        int n = 0;
        const uint8_t* p = video().page(page);
        for (int i = 0; i < VideoMemory::pageBytes; ++i)
            n += p[i] != 0;
        return n;
    }
};

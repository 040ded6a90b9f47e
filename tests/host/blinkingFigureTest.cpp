#include "host/video/BlinkingFigure.h"
#include "host/video/frame.h"
#include "tests/support/patternScreen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TogglesBy, CountsTheTogglesDueByATickAndGivesTheLast) {
    struct Case {
        uint32_t due, period, now, count, last;
    };
    const Case cases[] = {
        {100, 10, 99, 0, 0},        // not due yet
        {100, 10, 100, 1, 100},     // due this tick
        {100, 10, 109, 1, 100},     // the next is one tick away
        {100, 10, 110, 2, 110},     //
        {100, 10, 135, 4, 130},     //
        {0xFFFFFFF8u, 10, 5, 2, 2}, // the count wraps in between
        {0x10100, 10, 0x100, 0, 0}, // long before
    };
    for (const Case& c : cases) {
        const TogglesCome came = togglesBy(c.due, c.period, c.now);
        EXPECT_EQ(came.count, c.count) << c.due << " " << c.now;
        if (c.count > 0) {
            EXPECT_EQ(came.lastTick, c.last) << c.due << " " << c.now;
        }
    }
}

// The pattern screen, its screenshots and a text cursor drawn on it.
struct Screen : PatternScreen {
    // The whole picture shown now, as a screenshot takes it.
    std::vector<uint32_t> shot() const {
        std::vector<uint8_t> indices(size_t(VideoMemory::pageBytes));
        std::vector<uint32_t> pixels(indices.size());
        composeIndices(video, mouse, indices.data());
        expandFrame(video, indices.data(), pixels.data());
        return pixels;
    }

    // An exclusive-or bar, as a text cursor is drawn.
    void xorBar(int left, int top, int columns, int rows) {
        for (int y = top; y < top + rows; ++y)
            for (int x = left; x < left + columns; ++x)
                video.row(0, y)[x] ^= 15;
    }
};

TEST(BlinkPicture, IsTheRectangleATogglesChangesWithBothPicturesAsShown) {
    struct Case {
        const char* what;
        int left, top, columns, rows;
    };
    const Case cases[] = {
        {"a bar clear of the pointer", 200, 50, 2, 10},
        {"a bar partly under the pointer", 96, 104, 8, 12},
        {"a bar at the screen's corner", 638, 470, 2, 10},
    };
    for (const Case& c : cases) {
        Screen s;
        const std::vector<uint32_t> before = s.shot();
        ShownFrame toggled = s.frame;
        s.xorBar(c.left, c.top, c.columns, c.rows);
        toggled.update(s.video, s.mouse);
        const std::vector<uint32_t> after = s.shot();
        std::optional<BlinkPicture> picture = blinkPicture(s.frame, toggled);
        ASSERT_TRUE(picture) << c.what;
        const BlinkPicture& p = *picture;
        // Every pixel that differs is inside, each edge of the rectangle holds one, and inside
        // the pictures are the two shots.
        bool edges[4] = {};
        for (int y = 0; y < ShownFrame::height; ++y) {
            for (int x = 0; x < ShownFrame::width; ++x) {
                const size_t at = size_t(y) * ShownFrame::width + size_t(x);
                const bool inside =
                    x >= p.left && x < p.left + p.columns && y >= p.top && y < p.top + p.rows;
                if (!inside) {
                    ASSERT_EQ(before[at], after[at]) << c.what << " at " << x << "," << y;
                    continue;
                }
                const size_t in = size_t(y - p.top) * size_t(p.columns) + size_t(x - p.left);
                ASSERT_EQ(p.shown[in], before[at]) << c.what << " at " << x << "," << y;
                ASSERT_EQ(p.toggled[in], after[at]) << c.what << " at " << x << "," << y;
                if (before[at] == after[at]) continue;
                edges[0] |= x == p.left;
                edges[1] |= x == p.left + p.columns - 1;
                edges[2] |= y == p.top;
                edges[3] |= y == p.top + p.rows - 1;
            }
        }
        EXPECT_TRUE(edges[0] && edges[1] && edges[2] && edges[3]) << c.what << ": not the least";
    }
    Screen s;
    ShownFrame same = s.frame;
    s.xorBar(10, 10, 2, 2);
    s.xorBar(10, 10, 2, 2);
    same.update(s.video, s.mouse);
    EXPECT_FALSE(blinkPicture(s.frame, same)) << "a toggle and back changes nothing";
}

} // namespace

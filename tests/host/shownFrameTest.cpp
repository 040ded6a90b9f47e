/*
 * Checks a frame that combines the shown video page with the mouse pointer, reports which rows
 * differ from its previous take, and paints the result into a pixel buffer. The tests change video
 * memory, the palette or the pointer, call update and then look at the marks or the painted
 * pixels. A new Screen is expected to have its first take behind it, so the first changedRows
 * reports just what the test did. Each take becomes what the next one is compared with, which
 * makes the order of the steps matter.
 */
#include "host/video/ShownFrame.h"
#include "host/video/frame.h"
#include "tests/support/patternScreen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The pattern screen, and the rows its frame marks changed at each take.
struct Screen : PatternScreen {
    // Takes the frame anew, so a second call with no change between gives an empty list.
    std::vector<int> changedRows() {
        std::vector<int> rows;
        if (!frame.update(video, mouse)) return rows;
        for (int y = 0; y < ShownFrame::height; ++y)
            if (frame.rowChanged(y)) rows.push_back(y);
        return rows;
    }
};

// The rows first to first + count - 1, in rising order as changedRows lists them.
std::vector<int> rowsFrom(int first, int count) {
    std::vector<int> rows;
    for (int y = first; y < first + count; ++y)
        rows.push_back(y);
    return rows;
}

TEST(ShownFrame, MarksTheRowsThatChangedSinceTheLastTake) {
    Screen s;
    EXPECT_TRUE(s.changedRows().empty()) << "nothing changed";

    s.video.row(0, 300)[17] ^= 1;
    EXPECT_EQ(s.changedRows(), std::vector<int>{300});

    // A write of the same value changes nothing; two rows give two runs.
    s.video.row(0, 301)[0] = s.video.row(0, 301)[0];
    s.video.row(0, 0)[639] ^= 3;
    s.video.row(0, 479)[0] ^= 3;
    EXPECT_EQ(s.changedRows(), (std::vector<int>{0, 479}));
    // Rows 0 and 479 do not touch, so they cannot share a run.
    ASSERT_EQ(s.frame.changedRuns().size(), 2u);

    PaletteEntry red{63, 0, 0};
    s.video.setPaletteEntry(5, red);
    EXPECT_EQ(s.changedRows(), rowsFrom(0, 480)) << "a palette change marks the whole frame";
    ASSERT_EQ(s.frame.changedRuns().size(), 1u);
    // Palette parts go from 0 to 63, and 63 must become the full 0xFF.
    EXPECT_EQ(s.frame.colours()[5], 0xFF0000u);

    s.frame.invalidate();
    EXPECT_EQ(s.changedRows(), rowsFrom(0, 480));
}

TEST(ShownFrame, LooksOnlyAtRowsHandedOutForWritingAndFollowsAPageFlip) {
    Screen s;
    // A row written behind video memory's back is not looked at: the marks are what count.
    uint8_t* whole = s.video.page(0);
    EXPECT_TRUE(s.changedRows().empty()) << "handing out the page marked every row, none changed";
    // The take above used up the marks that page() made, so this write through the old pointer
    // goes unseen.
    whole[size_t(250) * 640] ^= 1;
    EXPECT_TRUE(s.changedRows().empty());
    // The marks cover more than the changed row, yet row 250 alone is reported: marked rows are
    // still compared.
    s.video.markRows(0, 249, 251);
    EXPECT_EQ(s.changedRows(), std::vector<int>{250});

    // Writing page 1 leaves page 0's picture alone until page 1 is the one shown.
    s.video.row(1, 10)[0] = 9;
    EXPECT_TRUE(s.changedRows().empty());
    s.video.visualPage = 1;
    EXPECT_EQ(s.changedRows(), rowsFrom(0, 480));
    s.video.visualPage = 0;
    EXPECT_EQ(s.changedRows(), rowsFrom(0, 480));
}

TEST(ShownFrame, MarksTheRowsThePointerLeftAndEntered) {
    struct Case {
        const char* what;
        void (*act)(MouseDriver&);
        std::vector<int> rows;
    };
    // The standard arrow's hot spot is its top left corner: at (100, 100) it covers rows 100-115.
    std::vector<int> leftAndEntered = rowsFrom(100, 16);
    // The rows of the pointer at its new place, y = 300 to 315. They go behind the old ones to
    // keep the list rising.
    std::vector<int> entered = rowsFrom(300, 16);
    leftAndEntered.insert(leftAndEntered.end(), entered.begin(), entered.end());
    // Where the old and new rows overlap they are listed once: 100-115 and 102-117 make 100-117,
    // which is 18 rows.
    const Case cases[] = {
        {"moved down", [](MouseDriver& m) { m.hardwareMove(100, 300); }, leftAndEntered},
        {"moved along its rows", [](MouseDriver& m) { m.hardwareMove(400, 100); },
         rowsFrom(100, 16)},
        {"moved two rows", [](MouseDriver& m) { m.hardwareMove(100, 102); }, rowsFrom(100, 18)},
        {"hidden", [](MouseDriver& m) { m.hide(); }, rowsFrom(100, 16)},
        {"reshaped",
         [](MouseDriver& m) {
             MouseDriver::Shape shape = m.shape();
             // Flips a single bit of the mask's first row, but all 16 rows of the pointer are
             // expected as changed.
             shape.cursorMask[0] ^= 0x8000;
             m.setShape(shape);
         },
         rowsFrom(100, 16)},
        {"at the bottom edge", [](MouseDriver& m) { m.hardwareMove(100, 475); },
         [] {
             // From 475 the screen has 5 rows left, 475 to 479, so the pointer's other 11 are cut
             // off.
             std::vector<int> rows = rowsFrom(100, 16), bottom = rowsFrom(475, 5);
             rows.insert(rows.end(), bottom.begin(), bottom.end());
             return rows;
         }()},
    };
    for (const Case& c : cases) {
        // A new screen for each case, so the pointer starts from (100, 100) again.
        Screen s;
        c.act(s.mouse);
        EXPECT_EQ(s.changedRows(), c.rows) << c.what;
    }
}

TEST(ShownFrame, ShowsWhatAScreenshotShows) {
    Screen s;
    s.mouse.hardwareMove(630, 470); // the pointer partly off the screen
    s.video.setPaletteEntry(3, PaletteEntry{10, 20, 30});
    s.frame.update(s.video, s.mouse);
    std::vector<uint8_t> indices(VideoMemory::pageBytes);
    composeIndices(s.video, s.mouse, indices.data());
    std::vector<uint32_t> expected(VideoMemory::pageBytes);
    expandFrame(s.video, indices.data(), expected.data());
    std::vector<uint32_t> painted(VideoMemory::pageBytes);
    // Scale 1 at offset 0, 0 with all 480 rows, so the painted buffer matches the expected one
    // pixel for pixel.
    s.frame.paint(PixelTarget{painted.data(), 640, 640, 480}, 1, 0, 0, RowRun{0, 480});
    EXPECT_EQ(painted, expected);
}

TEST(ShownFrame, PaintsScaledRowsIntoTheLetterboxOnly) {
    Screen s;
    s.mouse.hide();
    s.frame.update(s.video, s.mouse);
    const uint32_t border = 0xABCDEF;
    // A target wider and taller than the image at scale 2, the image 3 pixels from the left
    // and 1 from the top; then targets that cut pixels at their edges.
    struct Case {
        int width, height, left, top, scale;
    };
    // In the third case the image is 1920 wide and starts at -4, so it ends at 1916, one past the
    // target: column 639 shows two of its three pixels.
    for (Case c : {Case{1290, 970, 3, 1, 2}, Case{1200, 900, -5, -7, 2}, Case{1915, 60, -4, 0, 3},
                   Case{700, 40, 1, 2, 1}}) {
        // Four extra pixels a line, outside the target's width, show up any write past its right
        // edge.
        const int pitch = c.width + 4;
        std::vector<uint32_t> target(size_t(pitch) * c.height, border);
        s.frame.paint(PixelTarget{target.data(), pitch, c.width, c.height}, c.scale, c.left, c.top,
                      RowRun{10, 3});
        const auto& colours = s.frame.colours();
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < pitch; ++x) {
                // Division rounds towards zero, so with left 3 and scale 2 the pixel x = 2 also
                // gives ix 0. The test of x against left below is what keeps it outside.
                int ix = (x - c.left) / c.scale, iy = (y - c.top) / c.scale;
                bool inside =
                    x < c.width && x >= c.left && y >= c.top && iy >= 10 && iy < 13 && ix < 640;
                uint32_t want = inside ? colours[s.frame.row(iy)[ix]] : border;
                ASSERT_EQ(target[size_t(y) * pitch + x], want)
                    << "at " << x << ", " << y << " of " << c.width << "x" << c.height << " at "
                    << c.scale;
            }
    }
}

TEST(ExpandIndices, LooksUpEveryColourAtAnyLengthAndIgnoresHighBits) {
    std::array<uint32_t, 16> colours{};
    for (uint32_t i = 0; i < 16; ++i)
        colours[i] = 0x010203u * (i + 1) ^ (i << 20);
    std::vector<uint8_t> in(67);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = uint8_t(i * 7 + (i & 1) * 0x30); // high bits set on odd bytes
    for (int count : {0, 1, 15, 16, 17, 33, 67}) {
        // One element longer than the input, so that there is still an untouched one to check
        // behind the longest count, 67.
        std::vector<uint32_t> out(in.size() + 1, 0xDEADBEEF);
        expandIndices(in.data(), count, colours, out.data());
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(out[size_t(i)], colours[in[size_t(i)] & 15]) << i << " of " << count;
        EXPECT_EQ(out[size_t(count)], 0xDEADBEEFu) << "wrote past " << count;
    }
}

} // namespace

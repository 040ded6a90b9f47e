// Every promptkit control drawn in its states on the headless screen, written as
// promptkit-gallery-*.png in the build folder for a person to look at. A few pixels of each
// picture are checked where the drawing rules fix them.

#include "promptkitFixture.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string shotPath(const std::string& name) {
    return testOutputFile("promptkit-gallery-" + name + ".png");
}

// The panes test hands EditPane the same code as 236, so the two must change together. The cast is
// spelled out because 236 lies outside the range of a signed char.
constexpr char mark = char(236);

using GalleryTest = PromptkitTest;

// Everything is drawn before the first check, so the picture is written even when a check fails.
// The colour arguments begin with face 11, light 15 and dark 10: a raised frame shows 15 on its
// left edge and 10 on its right, a sunken one the reverse.
TEST_F(GalleryTest, ButtonsAndSwatches) {
    gfxSetColor(11);
    gfxFillPage();
    PushButton up(20, 20, 115, 45, "E~x~it", 11, 15, 10, 0, 1);
    PushButton pressed(130, 20, 225, 45, "~S~ave", 11, 15, 10, 0, 1);
    PushButton disabled(240, 20, 335, 45, "~P~rint", 11, 15, 10, 0, 1);
    PushButton latched(350, 20, 445, 45, "~T~ime", 11, 15, 10, 0, 1);
    // State is set before draw, which paints what it finds: disabling gives the hatch, and down
    // gives the latched look although draw(0) asks for the unpressed one.
    disabled.disable();
    latched.down = 1;
    up.draw(0);
    pressed.draw(1);
    disabled.draw(0);
    latched.draw(0);
    ColourSwatch swatch(20, 60, 50, 90, "", 11, 15, 10, 4, 0);
    ColourSwatch chosen(70, 60, 100, 90, "", 11, 15, 10, 13, 0);
    ColourSwatch off(120, 60, 150, 90, "", 11, 15, 10, 2, 0);
    chosen.down = 1;
    off.disable();
    swatch.draw(0);
    chosen.draw(0);
    off.draw(0);
    EXPECT_TRUE(Host::get().screenshot(shotPath("buttons")));

    EXPECT_EQ(pixel(20, 30), 15) << "up: lit left edge";
    EXPECT_EQ(pixel(115, 30), 10);
    EXPECT_EQ(pixel(130, 30), 10) << "pressed: dark left edge";
    EXPECT_EQ(pixel(225, 30), 15);
    // Labels of four characters start at (x1 + x2 - 32) / 2; pressed, 2 further right.
    EXPECT_GT(countOf(1, 59, 22, 66, 43), 0) << "up: hot x in red, second character";
    EXPECT_EQ(countOf(1, 51, 22, 58, 43), 0);
    EXPECT_GT(countOf(1, 163, 22, 170, 43), 0) << "pressed: hot S, first character, moved";
    // Unpressed, the label would start at (130 + 225 - 32) / 2 = 161, so red in 161 or 162 would
    // mean the S had not moved its full 2 columns.
    EXPECT_EQ(countOf(1, 161, 22, 162, 43), 0);
    EXPECT_EQ(pixel(241 + 4, 24), 10) << "disabled: hatch row 0x66 (24 & 3 = 0, x & 7 = 5)";
    EXPECT_EQ(pixel(240 + 8, 25), 10) << "hatch row 0x99 (x & 7 = 0)";
    // 249 & 7 = 1, and 0x99 sets only columns 0, 3, 4 and 7, so the face shows through.
    EXPECT_EQ(pixel(240 + 9, 25), 11);
    EXPECT_EQ(pixel(354, 32), 15) << "latched: raised frame 4 in";
    EXPECT_EQ(pixel(356, 32), 10) << "and sunken frame 6 in";
    EXPECT_EQ(pixel(35, 75), 4) << "sample";
    EXPECT_EQ(pixel(70, 75), 10) << "latched swatch sunken";
    EXPECT_EQ(pixel(20, 75), 15);
    // 72 & 3 = 0 selects row 0x66, which sets column 129 & 7 = 1 and leaves 128 & 7 = 0 clear.
    EXPECT_EQ(pixel(129, 72), 10) << "disabled swatch hatched";
    EXPECT_EQ(pixel(128, 72), 2) << "over its sample";
}

TEST_F(GalleryTest, PanesAndBars) {
    gfxSetColor(11);
    gfxFillPage();
    const std::string text =
        std::string("Time ") + mark + "T" + mark + " date " + mark + "D" + mark + " path";
    EditPane edit(20, 20, 20 + 4 + 8 * 30, 20 + 4 + 14 * 3, 11, 15, 10, 0, 1, 12, 14, 3, 120, 236,
                  1);
    ASSERT_TRUE(edit.setText(text.c_str()));
    edit.draw();
    // Offsets count the delimiters but screen columns do not: the first mark is at offset 5 and
    // the T at 6, yet the T is drawn in column 5. The cursor is XORed onto the pane's pixels, so
    // it is shown only after draw.
    edit.moveCursorTo(6); // on the T, past its delimiter
    edit.showCursor();

    const uint16_t hintColours[5] = {11, 10, 15, 4, 1};
    HintBar hint(0, 455, 639, 479, hintColours);
    hint.setText("Prompt builder: choose a code or type text");

    ProgressBar progress(350, 100, 600, 180, 11, 15, 10, 1, "Printing...", 10);
    progress.draw();
    progress.advance(5);

    // nullptr ends the table, and the byte 3 that opens the title centres it without taking up a
    // column.
    static const char* const lines[] = {"\003Centred title",
                                        "",
                                        "First line of text",
                                        "second line",
                                        "3",
                                        "4",
                                        "5",
                                        "6",
                                        "7",
                                        "8",
                                        "9",
                                        "10",
                                        "11",
                                        "12",
                                        nullptr};
    const uint16_t barColours[7] = {11, 15, 10, 15, 10, 0, 15};
    const uint16_t paneColours[5] = {11, 15, 10, 0, 1};
    PaneScrollBar bar(301, 200, 316, 400, barColours);
    TextPane pane(20, 200, 300, 400, paneColours, lines, nullptr, &bar, 3, 16);
    // The pane needs the bar's address in its constructor, so the link back can be set only now,
    // before either is drawn.
    bar.pane = &pane;
    pane.draw();
    bar.draw();
    EXPECT_TRUE(Host::get().screenshot(shotPath("panes")));

    // Edit pane: sunken frame, the T highlighted in column 5, the cursor bar XOR 12 over 11 at
    // the left edge of the T's cell, x1 + 4 + 8 * 5, on line 0.
    EXPECT_EQ(pixel(20, 40), 10);
    EXPECT_EQ(pixel(20 + 4 + 8 * 30, 40), 15);
    EXPECT_GT(countOf(1, 24 + 40, 22, 24 + 47, 35), 0);
    EXPECT_EQ(countOf(1, 24, 22, 24 + 39, 35), 0);
    EXPECT_EQ(countOf(0, 24 + 40, 22, 24 + 47, 35), 0);
    EXPECT_EQ(pixel(20 + 4 + 40, 20 + 14 - 3), 12 ^ 11);
    // Hint bar: sunken strip, the text centred.
    EXPECT_EQ(pixel(320, 455), 10);
    EXPECT_EQ(pixel(639, 470), 15);
    // The 42 characters take 336 pixels, so the text starts at 319 - 168 = 151.
    int hintWidth = int(std::strlen(hint.hintText)) * 8;
    EXPECT_EQ(countOf(4, 2, 457, 319 - hintWidth / 2 - 2, 477), 0);
    EXPECT_GT(countOf(4, 319 - hintWidth / 2, 457, 319 + hintWidth / 2, 477), 0);
    // Progress bar half full: x1 + 14 + 5 * 222 / 10 = 475.
    EXPECT_EQ(pixel(475, 160), 1);
    EXPECT_EQ(pixel(476, 160), 11);
    EXPECT_EQ(pixel(350, 140), 15) << "raised box";
    EXPECT_GT(countOf(1, 420, 110, 530, 126), 0) << "caption";
    // Text pane: text 4 pixels inside the frame, the title centred, a thumb in the bar.
    EXPECT_EQ(pixel(20, 300), 10);
    EXPECT_EQ(countOf(0, 23, 203, 26, 399), 0) << "left inset";
    EXPECT_EQ(countOf(0, 23, 203, 297, 206), 0) << "top inset";
    EXPECT_GT(countOf(0, 27, 239, 34, 254), 0) << "third line from x1 + border + 4";
    // Text starts at 20 + 3 + 4 = 27 and the frame encloses 275 pixels, so the centre is 27 + 137
    // = 164 and the 104-pixel title starts at 112.
    int centre = 20 + 3 + 4 + (300 - 20 - 6 + 1) / 2;
    int titleWidth = 13 * 8;
    EXPECT_EQ(countOf(0, 27, 207, centre - titleWidth / 2 - 1, 222), 0);
    EXPECT_GT(countOf(0, centre - titleWidth / 2, 207, centre - titleWidth / 2 + 7, 222), 0);
    // 12 rows fit, but from 4 pixels down only 11 are drawn: the last line must still come
    // into view.
    EXPECT_EQ(bar.maxValue, 14 - 11);
    EXPECT_EQ(pixel(302, 216 + 1), 15) << "thumb just under the up arrow";
}

// The restore hook receives only four corners, so the picture leaves it through this variable.
std::vector<uint8_t> boxPicture;

// Copies page 0, one byte a pixel, before restoreUnder takes the box off; the other way round the
// copy would hold only the background.
void keepPictureThenRestore(int x1, int y1, int x2, int y2) {
    boxPicture.assign(Host::get().video.page(0), Host::get().video.page(0) + 640 * 480);
    restoreUnder(x1, y1, x2, y2);
}

// The index is not range-checked, so this may be called only once the hook has filled the picture.
uint8_t boxPixel(int x, int y) {
    return boxPicture[size_t(y) * 640 + size_t(x)];
}

// Opening a file on a drive mapped to an absent folder raises the critical error. While the box
// waits, the script takes the shot and types c for Cancel, and open then returns nullptr.
TEST_F(GalleryTest, CriticalErrorBox) {
    std::filesystem::path shots = testOutputFolder();
    start({"shot promptkit-gallery-critical.png", "key c"},
          [shots](HostSettings& s) { s.shots = shots.string(); });
    gfxSetColor(3);
    gfxFillPage();
    Host::get().files.mapDrive('A', (shots / "promptkit-no-disk").string());
    // start sets both hooks to nullptr, so they are assigned after it.
    criticalErrorBox.saveScreen = saveUnder;
    criticalErrorBox.restoreScreen = keepPictureThenRestore;
    EXPECT_EQ(Host::get().files.open("A:\\X", "r"), nullptr);
    ASSERT_EQ(boxPicture.size(), size_t(640 * 480));
    EXPECT_TRUE(std::filesystem::exists(shots / "promptkit-gallery-critical.png"));

    const int cx = 319;
    const int cy = 239;
    EXPECT_EQ(boxPixel(cx - 201, cy), 3) << "nothing outside the box";
    EXPECT_EQ(boxPixel(cx - 200, cy), 15) << "raised bevel";
    EXPECT_EQ(boxPixel(cx + 200, cy), 10);
    EXPECT_EQ(boxPixel(cx - 150, cy - 52), 11) << "face";
    EXPECT_EQ(boxPixel(cx - 139, cy - 52), 10) << "sunken title strip";
    EXPECT_EQ(boxPixel(cx - 100, cy - 52), 1);
    int titleText = 0;
    for (int x = cx - 24; x < cx + 24; ++x)
        for (int y = cy - 60; y <= cy - 44; ++y)
            titleText += boxPixel(x, y) == 11;
    EXPECT_GT(titleText, 0) << "\"Error!\" in 11 from cx - 24";
    // Characters are 8 pixels wide, so a centred message reaches 4 pixels per character left of
    // cx; the column before that shows ground colour 1.
    int length = int(std::strlen(criticalErrorBox.message));
    EXPECT_EQ(boxPixel(cx - 4 * length - 1, cy), 1);
    // Buttons: Retry left, Cancel right, first letters in colour 1 on face 11.
    EXPECT_EQ(boxPixel(cx - 132, cy + 52), 15);
    EXPECT_EQ(boxPixel(cx - 68, cy + 52), 10);
    EXPECT_EQ(boxPixel(cx + 68, cy + 52), 15);
    int hot = 0;
    // Retry is 40 pixels centred on cx - 100, so its R fills cx - 120 to cx - 113.
    for (int y = cy + 44; y <= cy + 60; ++y)
        for (int x = cx - 100 - 20; x < cx - 100 - 12; ++x)
            hot += boxPixel(x, y) == 1;
    EXPECT_GT(hot, 0) << "the R of Retry";
    EXPECT_EQ(pixel(cx, cy), 3) << "the screen is back";
}

} // namespace

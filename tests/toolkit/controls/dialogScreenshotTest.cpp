/*
 * Builds one dialog from the toolkit's controls, puts a status line below the desktop, opens the
 * dialog and saves the screen as a picture. Only the status line's hint and the writing of the
 * picture are checked by the program.
 */
#include "controlsFixture.h"

#include "tests/support/testFiles.h"

#include "toolkit/common/bevel.h"
#include "toolkit/controls/controls.h"

#include <string>
#include <vector>

namespace {

// Every control in one dialog, kept as a picture in the build folder for a person to look at.
TEST_F(ControlsTest, DialogWithEveryControl) {
    static const uint16_t radioColors[ChoiceButton::colorCount] = {14, 15, 8, 15, 8, 0, 4, 9, 1, 4};
    static const uint16_t buttonColors[Button::colorCount] = {15, 8, 0, 4, 9, 0, 0};
    static const uint16_t lineColors[StatusLine::colorCount] = {15, 10, 5, 1};
    static const uint16_t pictureBevel[2] = {15, 8};
    static std::vector<uint8_t> stripes;
    // Each of the 26 rows adds two bytes, with 12 and 9 alternating in the first, so size() / 2
    // below is the row count. Both 36 and 26 fit the 40 by 30 view less a bevel of 2 on each side.
    for (int row = 0; row < 26; ++row)
        stripes.insert(stripes.end(), {uint8_t(row % 2 ? 9 : 12), 36});

    statusLine = new StatusLine(Point{0, 450}, Point{640, 30}, 11, lineColors);
    app->insert(statusLine);

    auto* group =
        new ControlGoup(Point{20, 10}, Point{200, 110}, 11, 15, 10, 5, "Survey Length", 0);
    const char* labels[3] = {"~S~hort", "~M~edium", "~L~ong"};
    // The rows start at 30, 52 and 74; the last ends at 92, inside the group's height of 110.
    for (int i = 0; i < 3; ++i)
        group->insert(new RadioButton(Point{10, int16_t(30 + 22 * i)}, Point{150, 18}, 11,
                                      radioColors, labels[i], uint16_t(3001 + i),
                                      uint16_t(1016 + i), 0));
    dialog->insert(group);
    add<TextView>(Point{240, 10}, Point{170, 20}, 0, 7, "\x03Question 1 of 20", 0);
    add<FramedTextView>(Point{240, 40}, Point{170, 30}, 0, 15, 15, 8, "Framed text", bevelSunken, 2,
                        0);
    add<BevelPanel>(Point{240, 80}, Point{170, 40}, 15, 8, 2, bevelRaised);
    add<PictureView>(Point{240, 130}, Point{40, 30}, 0, pictureBevel, stripes.data(),
                     uint16_t(stripes.size() / 2), bevelSunken, 2);
    add<Button>(Point{200, 200}, Point{80, 30}, 7, "~C~ancel", cmCancel, buttonColors, false, 0)
        ->helpCtx = hcCancel;
    add<Button>(Point{100, 200}, Point{80, 30}, 7, "O~K~", cmOK, buttonColors, true, 0)->helpCtx =
        hcAccept;
    openDialog();
    // The idle pass comes before the check and the picture, so both see the status line with the
    // focused button's hint.
    app->idle();

    EXPECT_EQ(statusLine->helpCtx, hcAccept) << "the focused button's hint";
    EXPECT_TRUE(Host::get().screenshot(testOutputFile("controls.png")));
}

} // namespace

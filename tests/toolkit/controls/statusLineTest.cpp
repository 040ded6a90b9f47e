/*
 * Checks when the status line repaints and where it puts the hint for a help context. The fixture
 * installs a real StatusLine at the bottom of the screen; tests call update() directly and read
 * the pixels back.
 */
#include "controlsFixture.h"

#include "toolkit/controls/StatusLine.h"

#include <cstring>

namespace {

constexpr uint16_t lineColor = 11, lineLight = 15, lineDark = 10, hintColor = 5;
// The order matters: light edge, dark edge, hint text. No test here looks at the fourth entry.
const uint16_t lineColors[StatusLine::colorCount] = {lineLight, lineDark, hintColor, 1};
constexpr int lineTop = 450;

class StatusLineTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because it provides the app that the line is inserted
        // into.
        ControlsTest::SetUp();
        line = new StatusLine(Point{0, lineTop}, Point{640, 30}, lineColor, lineColors);
        statusLine = line;
        app->insert(line);
    }
    static Span hintSpan() { return spanOf(hintColor, 0, lineTop, 639, lineTop + 29); }

    StatusLine* line = nullptr;
};

TEST_F(StatusLineTest, RedrawsOnlyOnANewNumber) {
    line->update(1);
    // A stray pixel inside the bevel and far left of the centred hint: it survives unless the line
    // is painted again.
    setPixel(5, lineTop + 10, 3);
    line->update(1);
    EXPECT_EQ(pixel(5, lineTop + 10), 3) << "the same number draws nothing";
    line->update(2);
    EXPECT_EQ(pixel(5, lineTop + 10), lineColor) << "a new number redraws the whole line";
    EXPECT_EQ(line->helpCtx, 2);
}

struct HintCase {
    uint16_t helpCtx;
    const char* hint;
};

class StatusLineHints : public StatusLineTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(StatusLineHints, ShowsTheApplicationsHintCentred) {
    const HintCase& c = GetParam();
    // Moves the line to another number first, so that the update under test is a change and really
    // draws, even for context 0.
    line->update(99);
    line->update(c.helpCtx);
    int width = 8 * int(std::strlen(c.hint));
    // For the 19 characters of "Accept and continue" the width is 152 and the start (639 - 152) /
    // 2 = 243. Glyphs may leave blank columns in their cells, so each end gets 8 pixels of play:
    // 243 to 250 and 387 to 394.
    int start = (639 - width) / 2;
    Span s = hintSpan();
    if (width == 0) {
        EXPECT_TRUE(s.empty());
    } else {
        ASSERT_FALSE(s.empty());
        EXPECT_GE(s.minX, start);
        EXPECT_LE(s.minX, start + 7);
        EXPECT_GE(s.maxX, start + width - 8);
        EXPECT_LE(s.maxX, start + width - 1);
        EXPECT_GE(s.minY, lineTop + 22 - 15);
        EXPECT_LE(s.maxY, lineTop + 22);
    }
    // A raised bevel of two pixels around the line.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pixel(i, lineTop + 15), lineLight);
        EXPECT_EQ(pixel(300, lineTop + i), lineLight);
        EXPECT_EQ(pixel(639 - i, lineTop + 15), lineDark);
        EXPECT_EQ(pixel(300, lineTop + 29 - i), lineDark);
    }
    EXPECT_EQ(pixel(2, lineTop + 15), lineColor);
}

INSTANTIATE_TEST_SUITE_P(Hints, StatusLineHints,
                         ::testing::Values(HintCase{1, "Accept and continue"},
                                           HintCase{0, "Answer every question"}, HintCase{7, ""}),
                         [](const auto& info) {
                             return "Context" + std::to_string(info.param.helpCtx);
                         });

} // namespace

#include "scrollFixture.h"

#include "toolkit/common/scrollMath.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A null-terminated line table that owns its texts.
class Lines {
public:
    explicit Lines(std::vector<std::string> texts) : texts(std::move(texts)) {
        for (const std::string& t : this->texts)
            pointers.push_back(t.c_str());
        pointers.push_back(nullptr);
    }
    static Lines numbered(int count) {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            char line[40];
            std::snprintf(line, sizeof line, "Line %02d of the text", i);
            texts.push_back(line);
        }
        return Lines(texts);
    }
    const char* const* table() const { return pointers.data(); }

private:
    std::vector<std::string> texts;
    std::vector<const char*> pointers;
};

constexpr uint16_t dialogColor = 7;
constexpr uint16_t scrollerColor = 12;
constexpr uint16_t marker = 4;
constexpr int lineHeight = 16;
constexpr int frame = 3;

class TextScrollerTest : public ScrollTest {
protected:
    // A dialog with a text of 300 x 167 pixels (10 rows of 16 inside a 3-pixel frame) and its
    // bar; the text's own colour differs from the dialog's.
    void build(const Lines& lines) {
        dialog = new Dialog(Point{100, 20}, Point{400, 450}, dialogColor, "Text", dialogScheme);
        bar = new ScrollBar(Point{310, 3}, Point{14, 167}, dialogColor, barColors);
        dialog->insert(bar);
        scroller = new TextScroller(Point{0, 3}, Point{300, 167}, scrollerColor, textColors,
                                    lines.table(), nullptr, bar, frame, 0);
        dialog->insert(scroller);
        desktop->insert(dialog);
        q = scroller->screenPosition();
    }
    void TearDown() override {
        if (dialog && !dialog->owner) destroyView(dialog);
        ScrollTest::TearDown();
    }
    // Light bevel edges between the arrow boxes: only the thumb has them there.
    int thumbPixels() {
        Point b = bar->screenPosition();
        return countOf(scrollColor::boxLight, b.x + 1, b.y + 13, b.x + 12, b.y + bar->size.y - 13);
    }

    Dialog* dialog = nullptr;
    ScrollBar* bar = nullptr;
    TextScroller* scroller = nullptr;
    Point q;
};

TEST_F(TextScrollerTest, ShortTextHasNoThumbTakesNoClicksAndLeavesTheRestToItsOwner) {
    Lines lines({"First",
                 "\x03"
                 "Centred",
                 "Third"});
    build(lines);
    EXPECT_EQ(scroller->limit.y, 0);
    EXPECT_EQ(bar->maxValue, 0);
    EXPECT_EQ(thumbPixels(), 0);

    // Three strips from the frame's inside down; below them the dialog's own background.
    int textTop = q.y + frame;
    int left = q.x + frame, right = q.x + 300 - 1 - frame;
    EXPECT_GT(countOf(scrollerColor, left, textTop, right, textTop + 3 * lineHeight), 0);
    int below = textTop + 3 * lineHeight + 1;
    int bottom = q.y + 167 - 1 - frame;
    EXPECT_EQ(countOf(dialogColor, left, below, right, bottom),
              (right - left + 1) * (bottom - below + 1));

    Point b = bar->screenPosition();
    Event press;
    press.what = evMouse;
    press.mouseEvents = meLeftPressed;
    press.buttons = mbLeftButton;
    press.where = Point{int16_t(b.x + 6), int16_t(b.y + 160)};
    bar->handleEvent(press);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(bar->tracking, 0);
}

TEST_F(TextScrollerTest, ResizingRecomputesTheLimitsAndCutsTheValue) {
    Lines lines = Lines::numbered(30);
    build(lines);
    EXPECT_EQ(scroller->limit.y, 20);
    bar->value = 20;
    scroller->scrollDraw();
    ASSERT_EQ(scroller->delta.y, 20);

    scroller->sizeTo(299, 100); // 94 / 16: 5 rows
    EXPECT_EQ(scroller->limit.y, 25);
    EXPECT_EQ(bar->maxValue, 25);
    EXPECT_EQ(bar->pageStep, 5);
    EXPECT_EQ(bar->value, 20);
    EXPECT_EQ(eventQueue.size(), 0);

    scroller->growBy(0, 230); // 324 / 16: 20 rows, the value comes down to the new limit
    EXPECT_EQ(scroller->limit.y, 10);
    EXPECT_EQ(bar->maxValue, 10);
    EXPECT_EQ(bar->value, 10);
    dispatchQueued(app);
    EXPECT_EQ(scroller->delta.y, 10);
}

// A scroll while the view is hidden draws nothing and leaves a redraw pending; the next scroll
// then draws every line instead of moving stale pixels.
TEST_F(TextScrollerTest, ScrollWhileHiddenLeavesAFullRedrawPending) {
    Lines lines = Lines::numbered(60);
    build(lines);
    ASSERT_EQ(scroller->drawPending, 0);
    int left = q.x + frame, right = q.x + 299 - frame;
    int top = q.y + frame, bottom = q.y + 166 - frame;
    int mx = q.x + 280, my = q.y + frame + 4 * lineHeight + 8;
    setPixel(mx, my, marker);

    scroller->setState(sfVisible, false, false);
    std::vector<uint8_t> before = area(left, top, right, bottom);
    bar->value = 1;
    scroller->scrollDraw();
    EXPECT_EQ(scroller->delta.y, 1);
    EXPECT_EQ(scroller->drawPending, 1);
    EXPECT_EQ(area(left, top, right, bottom), before);

    scroller->setState(sfVisible, true, false);
    bar->value = 2;
    scroller->scrollDraw();
    EXPECT_EQ(scroller->drawPending, 0);
    EXPECT_EQ(countOf(marker, left, top, right, bottom), 0);

    scroller->scrollTo(0, 2); // unchanged: nothing pending
    EXPECT_EQ(scroller->drawPending, 0);
    scroller->scrollTo(0, 5);
    EXPECT_EQ(scroller->drawPending, 1);
    EXPECT_EQ(scroller->delta, (Point{0, 5}));
}

struct MoveCase {
    const char* name;
    int linesFirst; // the first line shown before the key
    uint16_t key;
    int shift; // where the marked pixel goes: up or down by a line, or 0: it is drawn over
};

class OneLineScrollTest : public TextScrollerTest, public testing::WithParamInterface<MoveCase> {};

// A pixel put on the screen in the middle of the text survives a one-line scroll, moved with
// the text; a redraw of the lines would have painted over it. Apart from it the screen then
// shows exactly what a full redraw shows.
TEST_P(OneLineScrollTest, MovesTheTextOnTheScreenAndDrawsOnlyTheNewLine) {
    const MoveCase& c = GetParam();
    Lines lines = Lines::numbered(60);
    build(lines);
    bar->eventMask |= evKeyDown;
    bar->value = int16_t(c.linesFirst);
    scroller->scrollDraw();
    ASSERT_EQ(scroller->delta.y, c.linesFirst);

    int mx = q.x + 280; // right of the text, in the strips' own background
    int my = q.y + frame + 4 * lineHeight + 8;
    ASSERT_EQ(pixel(mx, my), scrollerColor);
    setPixel(mx, my, marker);
    Event e = keyEvent(c.key);
    bar->handleEvent(e);
    ASSERT_EQ(e.what, evNothing);

    int left = q.x + frame, right = q.x + 299 - frame;
    int top = q.y + frame, bottom = q.y + 166 - frame;
    if (c.shift == 0) {
        EXPECT_EQ(countOf(marker, left, top, right, bottom), 0);
        return;
    }
    EXPECT_EQ(pixel(mx, my + c.shift), marker);
    std::vector<uint8_t> scrolled = area(left, top, right, bottom);
    scroller->drawView();
    std::vector<uint8_t> redrawn = area(left, top, right, bottom);
    int differing = 0;
    for (size_t i = 0; i < scrolled.size(); ++i)
        differing += scrolled[i] != redrawn[i];
    EXPECT_EQ(differing, 1);
    // The bar was redrawn with its thumb at the new value.
    int thumbTop = scrollThumbTop(bar->shape(), bar->value, bar->maxValue);
    EXPECT_EQ(pixel(bar->screenPosition().x + 1, thumbTop), scrollColor::boxLight);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OneLineScrollTest,
    testing::Values(MoveCase{"Down", 0, kbDown, -lineHeight}, MoveCase{"Up", 7, kbUp, lineHeight},
                    MoveCase{"PgDn", 0, kbPgDn, 0}, MoveCase{"Home", 1, kbHome, lineHeight}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// --- the help window ---------------------------------------------------------------------------

class HelpwindowTest : public ScrollTest {
protected:
    // 608 x 420: a client extent of (594, 379), a text of 576 x 335 with 20 rows.
    Helpwindow* make(const Lines& lines, const char* title = "Help",
                     const uint16_t* bar = barColors, const uint16_t* text = textColors) {
        return new Helpwindow(Point{1, 1}, Point{608, 420}, 11, title, lines.table(), dialogScheme,
                              buttonColors, bar, text, frame, 0);
    }
};

TEST_F(HelpwindowTest, LaysOutTextBarAndButtons) {
    Lines lines = Lines::numbered(100);
    Helpwindow* help = make(lines);
    ASSERT_TRUE(help->valid(0));
    EXPECT_STREQ(help->name, "Helpwindow");
    EXPECT_EQ(help->options & (ofSelectable | ofCenterX | ofCenterY),
              ofSelectable | ofCenterX | ofCenterY);
    EXPECT_EQ(help->windowFlags, wfMove);

    ScrollBar* bar = help->scrollBar();
    EXPECT_EQ(bar->origin, (Point{580, 3}));
    EXPECT_EQ(bar->size, (Point{13, 334}));
    EXPECT_TRUE(bar->eventMask & evKeyDown);
    EXPECT_TRUE(bar->options & ofPostProcess);
    TextScroller* text = help->textScroller();
    EXPECT_EQ(text->origin, (Point{0, 3}));
    EXPECT_EQ(text->size, (Point{575, 334}));
    EXPECT_EQ(text->vScrollBar, bar);
    EXPECT_EQ(text->hScrollBar, nullptr);
    EXPECT_EQ(help->printButton()->origin, (Point{166, 341}));
    EXPECT_EQ(help->printButton()->command, cmPrintHelp);
    EXPECT_EQ(help->printButton()->helpCtx, hcPrint);
    EXPECT_EQ(help->okButton()->origin, (Point{364, 341}));
    EXPECT_EQ(help->okButton()->command, cmOK);
    EXPECT_EQ(help->okButton()->helpCtx, hcAccept);
    EXPECT_TRUE(help->okButton()->options & ofDefault);

    desktop->insert(help);
    // OK has the focus: the text scrolls by the bar's keys in the post-process phase.
    EXPECT_EQ(help->client->current, help->okButton());
    for (int n = 1; n <= 5; ++n) {
        Event pageDown = keyEvent(kbPgDn);
        app->handleEvent(pageDown);
        EXPECT_EQ(text->delta.y, std::min(20 * n, 80)) << n;
    }
    Event home = keyEvent(kbHome);
    app->handleEvent(home);
    EXPECT_EQ(text->delta.y, 0);
}

TEST_F(HelpwindowTest, PrintPrintsTheTextAndLeavesTheWindowOpen) {
    std::string printed = testOutputFile("toolkit-controls-help-print.prn");
    std::remove(printed.c_str());
    // The window is centred at (16, 30): Print lies at (188, 404) to (252, 435).
    start({"click 220 420", "wait 100", "key Esc"}, "file:" + printed);
    Lines lines({"The first line", "\x03The centred line", "The last line"});
    Helpwindow* help = make(lines, "Printed help");
    EXPECT_EQ(run(help), cmCancel); // ended by the Esc after printing
    destroyView(help);

    std::ifstream in(printed, std::ios::binary);
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(out.find("Printed help"), std::string::npos);
    EXPECT_NE(out.find("The first line"), std::string::npos);
    EXPECT_NE(out.find("The centred line"), std::string::npos);
    EXPECT_NE(out.find("The last line\n\r\x0C"), std::string::npos);
}

// A long text scrolled down a little: the centred heading sits in the middle of its strip.
TEST_F(HelpwindowTest, GalleryOfALongText) {
    std::vector<std::string> texts = {"\x03How to answer the questions", ""};
    for (int i = 0; i < 60; ++i)
        texts.push_back("Paragraph line " + std::to_string(i) +
                        ": read the statement and choose how far you agree.");
    Lines lines(texts);
    Helpwindow* help = make(lines, "Help", surveyBarColors, surveyTextColors);
    desktop->insert(help);
    TextScroller* text = help->textScroller();
    Point q = text->screenPosition();
    int top = q.y + frame;
    int left = q.x + frame, right = q.x + text->size.x - frame;
    int minX = 1000, maxX = -1;
    for (int y = top; y <= top + lineHeight; ++y)
        for (int x = left; x <= right; ++x)
            if (pixel(x, y) == scrollColor::text) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0);
    int middle = left + (text->size.x - 2 * frame) / 2;
    EXPECT_LE(std::abs((minX + maxX) / 2 - middle), 8);

    for (int i = 0; i < 3; ++i) {
        Event down = keyEvent(kbDown);
        app->handleEvent(down);
    }
    EXPECT_EQ(text->delta.y, 3);
    EXPECT_TRUE(Host::get().screenshot(testOutputFile("gallery-help.png")));
}

} // namespace

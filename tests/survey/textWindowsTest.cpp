// Every line of the survey's long texts fits the window that shows it, as the program builds that
// window: the help text in its help window, each results page in its page window and the about
// box's two text pages in the box. A line fits when all of its characters lie inside the text
// area of the window's scroller (a centred line about the area's middle) and the scroller offers
// no sideways scrolling, which it would if a line were cut.

#include "survey/AboutBox.h"
#include "survey/aboutTexts.h"
#include "survey/helpText.h"
#include "survey/resultPages.h"
#include "survey/resultsSequence.h"
#include "survey/surveyDialogs.h"
#include "toolkit/common/textTable.h"
#include "toolkit/controls/Helpwindow.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/message.h"

#include "tests/support/headlessHost.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int columnWidth = 8; // the ROM font's character width

// A window of the program that shows a text, and the scroller inside it that draws the text.
struct TextWindow {
    View* window = nullptr;
    TextScroller* scroller = nullptr;
};

struct ShownText {
    const char* name;
    std::function<TextWindow()> open; // the window, built as the program builds it
    const char* const* lines;
};
std::ostream& operator<<(std::ostream& out, const ShownText& t) {
    return out << t.name;
}

TextWindow helpWindow() {
    Helpwindow* window = makeHelpWindow();
    return {window, window ? window->textScroller() : nullptr};
}

TextWindow resultPage(const ResultPage& page) {
    Helpwindow* window = makeResultPage(page);
    return {window, window ? window->textScroller() : nullptr};
}

TextWindow aboutPage(uint16_t pageCommand) {
    auto* box = new AboutBox(surveyAboutContent());
    desktop->insert(box);
    message(box, evCommand, pageCommand, nullptr);
    return {box, box->textScroller};
}

std::vector<ShownText> shownTexts() {
    std::vector<ShownText> texts = {
        {"help", helpWindow, helpText()},
        {"maker", [] { return aboutPage(cmMakerPage); }, surveyAboutContent().makerText},
        {"warranty", [] { return aboutPage(cmWarrantyPage); }, surveyAboutContent().warrantyText},
    };
    const ResultPage* pages[] = {
        &introductionPage, &personalPage,    &togetherPage, &liberalPage,       &conservativePage,
        &populistPage,     &libertarianPage, &centristPage, &foreignPolicyPage, &conclusionPage};
    for (const ResultPage* page : pages)
        texts.push_back({page->title, [page] { return resultPage(*page); }, page->lines});
    return texts;
}

// How many characters of a line the scroller draws, found with a line longer than any window:
// the scroller lets it scroll sideways by its length less those columns.
int drawnColumns(TextScroller* scroller) {
    const std::string probe(400, 'x');
    const char* const probeLines[] = {probe.c_str(), nullptr};
    const char* const* text = scroller->lines;
    scroller->setLines(probeLines);
    const int columns = int(probe.size()) - scroller->limit.x;
    scroller->setLines(text);
    return columns;
}

class TextWindowTest : public ::testing::TestWithParam<ShownText> {
protected:
    void SetUp() override {
        startHeadlessHost();
        desktop = new Desktop(Point{0, 30}, Point{640, 420}, 12);
        desktop->state |= sfVisible;
    }
    void TearDown() override {
        destroyView(desktop);
        desktop = nullptr;
        removeInput();
    }
};

TEST_P(TextWindowTest, EveryLineFitsTheTextAreaOfItsWindow) {
    const ShownText& t = GetParam();
    TextWindow shown = t.open();
    ASSERT_NE(shown.window, nullptr);
    ASSERT_NE(shown.scroller, nullptr);
    if (!shown.window->owner) desktop->insert(shown.window);
    TextScroller* scroller = shown.scroller;
    ASSERT_EQ(scroller->lines, t.lines);

    // The text area inside the scroller's bevel, in screen columns, both ends included, and
    // the characters of a line that the scroller draws.
    const int left = scroller->screenPosition().x + scroller->frameThickness;
    const int right = scroller->screenPosition().x + scroller->size.x - scroller->frameThickness;
    const int middle = left + (right - left) / 2;
    const int columns = drawnColumns(scroller);
    for (int i = 0; t.lines[i]; ++i) {
        const bool centred = t.lines[i][0] == centredLineMark;
        const std::string line = t.lines[i] + (centred ? 1 : 0);
        const int width = int(line.size()) * columnWidth;
        const int first = centred ? middle - width / 2 : left;
        EXPECT_TRUE(int(line.size()) <= columns && first >= left && first + width - 1 <= right)
            << t.name << " line " << i + 1 << " (" << line.size() << " characters, " << columns
            << " shown): " << line;
    }
    EXPECT_EQ(scroller->limit.x, 0) << "the scroller cuts the widest line";
    if (t.lines == helpText()) {
        EXPECT_EQ(helpTextWidth, columns)
            << "the help text is laid out, and its titles centred, for the columns it gets";
    }
    destroyView(shown.window);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextWindowTest, ::testing::ValuesIn(shownTexts()),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

} // namespace

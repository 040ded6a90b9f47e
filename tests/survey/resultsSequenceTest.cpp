// The results sequence on a headless machine: the explanatory pages' shape, the order of the
// twelve screens, Esc ending the sequence, the quadrant page and what a scale screen shows.

#include "survey/resultsSequence.h"
#include "survey/NolanDialog.h"
#include "survey/ScaleDialog.h"
#include "survey/resultPages.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/common/textTable.h"
#include "toolkit/controls/Helpwindow.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Screen.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// --- the pages ------------------------------------------------------------------------------

struct PageShape {
    const ResultPage* page;
    const char* title;
    int lines;
    // Length in bytes of the longest line; a centred line's mark is included in its length.
    int longest;
};

const PageShape pageShapes[] = {
    {&introductionPage, "Survey Results: Introduction & Economic Issues", 37, 70},
    {&personalPage, "Survey Results: Personal Issues", 21, 66},
    {&togetherPage, "Survey Results: Putting Them Together", 42, 70},
    {&liberalPage, "Survey Results: Liberal", 11, 69},
    {&conservativePage, "Survey Results: Conservative", 11, 69},
    {&populistPage, "Survey Results: Populist", 14, 69},
    {&libertarianPage, "Survey Results: Libertarian", 13, 69},
    {&centristPage, "Survey Results: Centrist", 17, 69},
    {&foreignPolicyPage, "Survey Results: Foreign Policy", 19, 70},
    {&conclusionPage, "Survey Results: Conclusion", 13, 69},
};

class ResultPageShapeTest : public ::testing::TestWithParam<PageShape> {};

TEST_P(ResultPageShapeTest, HasItsLinesWidthAndClosingInstruction) {
    const PageShape& shape = GetParam();
    EXPECT_STREQ(shape.page->title, shape.title);
    const char* const* lines = shape.page->lines;
    int count = 0;
    size_t longest = 0;
    while (lines[count]) {
        longest = std::max(longest, std::strlen(lines[count]));
        ++count;
    }
    EXPECT_EQ(count, shape.lines);
    EXPECT_EQ(longest, size_t(shape.longest));
    ASSERT_GE(count, 3);
    // The instruction is the last line or two, centred; nothing above them is centred, and a
    // blank line sets them apart from the text.
    int centred = 0;
    // Counts upwards from the last line and stops at the first one without the mark. The bound
    // keeps the index from going below 0 on a page where every line is marked.
    while (centred < count && lines[count - 1 - centred][0] == centredLineMark)
        ++centred;
    EXPECT_TRUE(centred == 1 || centred == 2) << centred;
    for (int i = 0; i < count - centred; ++i)
        EXPECT_NE(lines[i][0], centredLineMark) << "line " << i + 1;
    EXPECT_STREQ(lines[count - centred - 1], "");
    std::string instruction;
    // The lines are joined with a space, so "space bar" is found even when the break falls between
    // its two words.
    for (int i = count - centred; i < count; ++i)
        instruction += std::string(lines[i] + 1) + " ";
    EXPECT_NE(instruction.find("OK"), std::string::npos) << instruction;
    EXPECT_NE(instruction.find("space bar"), std::string::npos) << instruction;
}

INSTANTIATE_TEST_SUITE_P(Pages, ResultPageShapeTest, ::testing::ValuesIn(pageShapes));

// --- the sequence ---------------------------------------------------------------------------

// Tells when a modal run starts: a screen built right after another of its kind may get the
// same address.
class ResultsDesktop : public Desktop {
public:
    using Desktop::Desktop;
    int execView(View* v) override {
        // Called before the base class starts the modal run, so that lastSeen is already cleared
        // when the new screen first waits. Without this, a screen at a reused address would be
        // taken for the old one and get no key.
        if (onRun) onRun();
        return Desktop::execView(v);
    }
    std::function<void()> onRun;
};

constexpr uint8_t markerColor = 14;

int childCount(const Group* group) {
    int n = 0;
    for (const View* v = group->first; v; v = v->next)
        ++n;
    return n;
}

// Looks only at the direct children of the window's client, in list order, and returns the first
// match or null.
template <class V> V* findChild(Window* window) {
    for (View* v = window->client->first; v; v = v->next)
        if (auto* found = dynamic_cast<V*>(v)) return found;
    return nullptr;
}

// Collects the text of every TextView in the client, centred or not, without the leading mark.
// Views that have no text are passed over.
std::vector<std::string> centredTexts(Window* window) {
    std::vector<std::string> texts;
    for (View* v = window->client->first; v; v = v->next)
        if (auto* text = dynamic_cast<TextView*>(v); text && text->text)
            texts.emplace_back(text->text[0] == centredLineMark ? text->text + 1 : text->text);
    return texts;
}

// What one screen was while it ran.
struct SeenScreen {
    std::string title;
    std::string kind; // "page", "scale" or "chart"
    // Stays 0 unless a scale was found, so a 0 read here does not by itself prove that there was
    // one.
    int16_t scaleValue = 0;
    std::vector<std::string> texts;
    std::vector<int> markerColumns; // colour-14 columns on the scale's axis row, on the screen
    int scaleLeft = 0, scaleWidth = 0;
    // A chart's settings: showUser, economic, personal, showQuadrants, showPositions.
    std::vector<int16_t> chart;
};

// Answers the screens from inside the application's idle hook, because showResults does not return
// until the sequence is over. Each screen's details are copied into seen while it exists, and the
// tests check them afterwards.
class ResultsSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadlessHost(scriptedHostSettings());
        app = new ScriptedApp("Quorvane");
        auto* screens = new ResultsDesktop(Point{0, 30}, Point{640, 420}, 12);
        screens->onRun = [this] { lastSeen = nullptr; };
        desktop = screens;
        app->insert(desktop);
        app->onIdle = [this] { onIdle(); };
    }
    void TearDown() override {
        destroyView(app);
        app = nullptr;
        removeInput();
    }

    // Each screen is looked at once, when it first waits for input, and answered with the key
    // given for its place in the sequence (Space when none is given).
    void onIdle() {
        // Idle comes many times during one screen, and lastSeen lets only the first through.
        // Otherwise the spare keys would reach the screens that follow.
        if (!modalView || modalView == lastSeen) return;
        lastSeen = modalView;
        auto* window = dynamic_cast<Window*>(modalView);
        ASSERT_NE(window, nullptr);
        // baseChildren has to be counted before the sequence starts. One view more than that is
        // the current screen, and two more would mean that the one before is still there.
        EXPECT_EQ(childCount(desktop), baseChildren + 1) << "the screens before are gone";
        seen.push_back(look(window));
        // Taken after the push, so the first screen has index 0 and gets keys[0].
        const size_t index = seen.size() - 1;
        postEvent(keyEvent(index < keys.size() ? keys[index] : kbSpace));
    }

    static SeenScreen look(Window* window) {
        SeenScreen s;
        s.title = window->title ? window->title : "";
        if (dynamic_cast<Helpwindow*>(window)) {
            s.kind = "page";
        } else if (dynamic_cast<NolanDialog*>(window)) {
            s.kind = "chart";
            s.texts = centredTexts(window);
            if (NolanChartView* c = findChild<NolanChartView>(window))
                s.chart = {c->showUser, c->economic, c->personal, c->showQuadrants,
                           c->showPositions};
        } else if (dynamic_cast<ScaleDialog*>(window)) {
            s.kind = "scale";
            s.texts = centredTexts(window);
            if (ScaleView* scale = findChild<ScaleView>(window)) {
                s.scaleValue = scale->value;
                const Point at = scale->screenPosition();
                s.scaleLeft = at.x;
                // The scale's last column is at its size, not one before it, hence the extra 1.
                s.scaleWidth = scale->size.x + 1;
                // A screen row is 640 bytes with one byte per pixel, so this points at the row
                // halfway down the scale. The columns found are screen positions and compare
                // directly with scaleLeft.
                const uint8_t* row = Host::get().video.page(0) + (at.y + scale->size.y / 2) * 640;
                for (int x = at.x; x < at.x + s.scaleWidth; ++x)
                    if (row[x] == markerColor) s.markerColumns.push_back(x);
            }
        }
        return s;
    }

    std::vector<std::string> titles() const {
        std::vector<std::string> t;
        for (const SeenScreen& s : seen)
            t.push_back(s.title);
        return t;
    }

    // Wraps the whole sequence: the children are counted before it, and the same number must be
    // left after it, with nothing modal.
    void run(ResultScores scores) {
        baseChildren = childCount(desktop);
        showResults(scores);
        EXPECT_EQ(modalView, nullptr);
        EXPECT_EQ(childCount(desktop), baseChildren) << "every screen was destroyed";
    }

    ScriptedApp* app = nullptr;
    std::vector<uint16_t> keys; // the key for each screen in turn
    std::vector<SeenScreen> seen;
    View* lastSeen = nullptr;
    int baseChildren = 0;
};

TEST_F(ResultsSequenceTest, SpaceGoesThroughTheTwelveScreensInOrder) {
    // Space and Enter are mixed to show that either one moves on, on pages, scales and charts
    // alike.
    keys = {kbSpace, kbEnter, kbSpace, kbEnter, kbSpace, kbSpace,
            kbSpace, kbSpace, kbEnter, kbSpace, kbSpace, kbEnter};
    run({60, -50, 10});
    const std::vector<std::string> expected = {
        "Survey Results: Introduction & Economic Issues",
        "Economic Issues",
        "Survey Results: Personal Issues",
        "Personal Issues",
        "Survey Results: Putting Them Together",
        "The Nolan Chart",
        "The Nolan Chart: Some Positions",
        "The Nolan Chart: Your Position",
        "Survey Results: Liberal",
        "Survey Results: Foreign Policy",
        "Foreign Policy Issues",
        "Survey Results: Conclusion",
    };
    EXPECT_EQ(titles(), expected);
    const char* kinds[] = {"page",  "scale", "page", "scale", "page",  "chart",
                           "chart", "chart", "page", "page",  "scale", "page"};
    ASSERT_EQ(seen.size(), 12u);
    // Runs only after the assertion that there are twelve screens, which keeps both this loop and
    // the fixed indexes below in range.
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].kind, kinds[i]) << "screen " << i + 1;
    // The scales show e, -p and -f.
    EXPECT_EQ(seen[1].scaleValue, -50);
    // A personal score of 60 appears as -60 on the scale but as 60 in the chart settings checked
    // below, because only the scales turn the sign round.
    EXPECT_EQ(seen[3].scaleValue, -60);
    EXPECT_EQ(seen[10].scaleValue, -10);
    // The charts: the quadrants, then the positions, then the positions and the user's mark at
    // economic e, personal p; each with its axis labels and caption.
    EXPECT_EQ(seen[5].chart[0], 0);
    EXPECT_EQ(seen[5].chart[3], 1);
    EXPECT_EQ(seen[5].chart[4], 0);
    EXPECT_EQ(seen[6].chart[0], 0);
    EXPECT_EQ(seen[6].chart[3], 0);
    EXPECT_EQ(seen[6].chart[4], 1);
    EXPECT_EQ(seen[7].chart, (std::vector<int16_t>{1, -50, 60, 0, 1}));
    const char* captions[] = {"Press SPACE for some specific positions.",
                              "Press SPACE to see where you stand.",
                              "Here's where you stand on this chart."};
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::string>& texts = seen[size_t(5 + i)].texts;
        for (const char* text : {"Economic", captions[i]})
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
}

// The parameter: the screen, 1 to 12, on which Esc is pressed.
class ResultsEscTest : public ResultsSequenceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ResultsEscTest, EscEndsTheSequenceAtOnce) {
    // Parameter 6 gives five Spaces and then Esc. If the sequence went on after Esc, later screens
    // would be answered with the default Space and seen would grow past 6.
    keys.assign(size_t(GetParam() - 1), kbSpace);
    keys.push_back(kbEsc);
    run({0, 0, 0});
    EXPECT_EQ(seen.size(), size_t(GetParam()));
}

// The first page, a scale, a chart, a quadrant page and the Conclusion.
INSTANTIATE_TEST_SUITE_P(Screens, ResultsEscTest, ::testing::Values(1, 2, 6, 9, 12));

struct QuadrantCase {
    int16_t personal, economic;
    const char* page;
};
// Lets GoogleTest print a failing case as its scores instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const QuadrantCase& c) {
    return out << "p " << c.personal << ", e " << c.economic;
}

class ResultsQuadrantTest : public ResultsSequenceTest,
                            public ::testing::WithParamInterface<QuadrantCase> {};

TEST_P(ResultsQuadrantTest, NinthScreenIsTheQuadrantPage) {
    // The quadrant page is the ninth screen, so eight Spaces lead to it and Esc leaves there,
    // sparing the last three.
    keys.assign(8, kbSpace);
    keys.push_back(kbEsc);
    run({GetParam().personal, GetParam().economic, 0});
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[8].title, GetParam().page);
}

// The populist and libertarian cases pass the limit by one on the economic axis, at -33 and 33,
// while a personal score of -1 or 1 decides the side. The cases with economic 0 show that zero
// belongs to the liberal page above and the conservative page below.
INSTANTIATE_TEST_SUITE_P(Quadrants, ResultsQuadrantTest,
                         ::testing::Values(QuadrantCase{20, -20, "Survey Results: Centrist"},
                                           QuadrantCase{50, 0, "Survey Results: Liberal"},
                                           QuadrantCase{-50, 0, "Survey Results: Conservative"},
                                           QuadrantCase{-1, -33, "Survey Results: Populist"},
                                           QuadrantCase{1, 33, "Survey Results: Libertarian"}));

TEST_F(ResultsSequenceTest, PersonalScoreFortyLeansLeftOnThePersonalScale) {
    // The personal scale is the fourth screen, so the sequence is left while it is being looked
    // at.
    keys = {kbSpace, kbSpace, kbSpace, kbEsc};
    run({40, 0, 0});
    ASSERT_EQ(seen.size(), 4u);
    const SeenScreen& scale = seen[3];
    EXPECT_EQ(scale.title, "Personal Issues");
    EXPECT_EQ(scale.scaleValue, -40);
    ASSERT_EQ(scale.markerColumns.size(), 3u) << "the marker's three lines";
    // The columns were collected from left to right, so the last is the rightmost. If it lies left
    // of the middle, the whole marker does.
    EXPECT_LT(scale.markerColumns.back(), scale.scaleLeft + scale.scaleWidth / 2);
    const std::vector<std::string>& texts = scale.texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Your personal views tend to the left."),
              texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Your personal views are centrist."),
              texts.end());
}

TEST_F(ResultsSequenceTest, ViewResultsPutsTheEndDialogBackAndTheMenusAgain) {
    const uint16_t scheme[5] = {15, 10, 1, 11, 0};
    auto* endDialog = new Dialog(Point{100, 100}, Point{289, 225}, 11, "End of Survey", scheme);
    desktop->insert(endDialog);
    bool menusGreyed = false, dialogOff = false;
    keys = {kbEsc};
    // run() is not used here, as it would count the dialog among the views that stay, and the
    // check for one extra view would then fail on the first screen.
    baseChildren = childCount(desktop) - 1; // the End of Survey dialog is off while it runs
    // Replaces the hook from SetUp. The menus and the dialog are looked at first, because the
    // fixture's onIdle sets lastSeen, after which the condition would no longer hold.
    app->onIdle = [&] {
        if (modalView && modalView != lastSeen) {
            menusGreyed = !app->commandEnabled(0);
            dialogOff = endDialog->owner == nullptr;
        }
        onIdle();
    };
    viewResults(ResultScores{0, 0, 0}, endDialog);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(menusGreyed);
    EXPECT_TRUE(dialogOff);
    EXPECT_EQ(endDialog->owner, desktop);
    EXPECT_EQ(desktop->current, endDialog);
    EXPECT_TRUE(app->commandEnabled(0));
}

} // namespace

/*
 * Drives the survey program's about box on a headless host and checks its command states, view
 * flags, screen pixels and printed bytes. The fixture builds an application and a desktop, and a
 * test puts one box on that desktop. Most tests then send commands or keys straight to the box and
 * look at the result as soon as the call returns. The others queue functions in app->steps and run
 * a modal loop, which works through them as scripted input, so the steps must be queued before the
 * loop starts. Further tests compare the credits and the run-length pictures with their sources
 * without opening a box.
 */
#include "survey/AboutBox.h"
#include "host/keyboard/biosKeys.h"
#include "survey/LogoView.h"
#include "survey/aboutTexts.h"
#include "survey/exitMessages.h"
#include "survey/pictures.h"
#include "survey/programState.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CriticalErrorBox.h"
#include "toolkit/controls/FramedTextView.h"
#include "toolkit/controls/PictureView.h"
#include "toolkit/controls/ProgressWindow.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/message.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"
#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Owns the application and at most one box. A test that needs another printer calls start again,
// which first takes down what SetUp built.
class AboutBoxTest : public ::testing::Test {
protected:
    // The printer is a file, so what the box prints can be read back with printed().
    void SetUp() override { start("file:" + printerPath()); }
    // The box goes first, while the desktop that holds it still exists. box stays null in the
    // tests that never open one.
    void TearDown() override {
        destroyView(box);
        box = nullptr;
        destroyView(app);
        app = nullptr;
        removeInput();
    }

    // A fresh machine in mode 18 with the program's palette and the given printer. The host's
    // script only waits, so that every wait for input lets time pass.
    void start(const std::string& printer) {
        // Both pointers are null on the call from SetUp. On a later call from a test they hold the
        // earlier machine's views, which must go before the host is started anew.
        destroyView(box);
        box = nullptr;
        destroyView(app);
        // Output left by an earlier run would otherwise be read back as this test's own.
        std::remove(printerPath().c_str());
        HostSettings settings = scriptedHostSettings();
        settings.printer = printer;
        settings.shots = testOutputFolder().string();
        startHeadlessHost(settings);
        gfxSetPalette(0, 16, programPalette);
        // A failing printer is reported through this box. The tests without a printer read its
        // text and close it with Esc.
        criticalErrorBox.installHandler();
        app = new ScriptedApp("Quorvane");
        // Mode 18 is 640 by 480, so the desktop covers rows 30 to 449 and leaves 30 rows free
        // above and below.
        desktop = new Desktop(Point{0, 30}, Point{640, 420}, desktopColor);
        app->insert(desktop);
        app->drawView();
    }

    // The program's box, or one with other texts, on the desktop (not run modally).
    void openBox(const AboutContent& content = surveyAboutContent()) {
        // Set before the check, so that TearDown destroys the box even when the check fails and
        // the box never reaches the desktop.
        box = new AboutBox(content);
        ASSERT_TRUE(box->valid(0));
        desktop->insert(box);
    }
    // The box has dealt with the command when this returns, so callers check its state on the next
    // line. For cmPrintPage that includes the whole print run.
    void command(uint16_t code) { message(box, evCommand, code, nullptr); }
    // Hands the event to the box as the box's modal loop would; true when something took it.
    bool handle(Event event) {
        // The event is this function's own copy. A view that takes an event sets it to evNothing,
        // and that is what the caller is told.
        box->handleEvent(event);
        return event.what == evNothing;
    }

    // The printed lines the application was told of.
    int printedLines() const { return int(app->sendersOf(cmPrintedLine).size()); }

    // The order is that of PageCase::enabled and of the button array in PageTest, and the three
    // must stay in step.
    std::vector<bool> enabled() const {
        std::vector<bool> result;
        for (uint16_t c : {cmAboutPage, cmPrintPage, cmWarrantyPage, cmMakerPage})
            result.push_back(app->commandEnabled(c));
        return result;
    }

    // How many pixels of the view's screen rectangle have the colour.
    static int pixelsOf(View* v, uint8_t colour) {
        Point p = v->screenPosition();
        int n = 0;
        // Both ends are included: a view with size.x 10 is scanned over 11 columns.
        for (int y = p.y; y <= p.y + v->size.y; ++y)
            for (int x = p.x; x <= p.x + v->size.x; ++x)
                n += pixel(x, y) == colour;
        return n;
    }
    // Finds the first direct child of the client that is a V and, when text is given, shows
    // exactly that text. The text test is compiled just for types derived from TextView, as others
    // such as LogoView need have no text member. Returns null when nothing matches.
    template <class V> static V* childOf(AboutBox* about, const char* text = nullptr) {
        for (View* v = about->client->first; v; v = v->next)
            if (auto* found = dynamic_cast<V*>(v)) {
                if (!text) return found;
                if constexpr (std::is_base_of_v<TextView, V>)
                    if (found->text && std::strcmp(found->text, text) == 0) return found;
            }
        return nullptr;
    }
    LogoView* logo() const { return childOf<LogoView>(box); }
    // Null when no progress window is up. The window is looked for among the desktop's direct
    // children, beside the about box.
    static ProgressWindow* progressOnDesktop() {
        for (View* v = desktop->first; v; v = v->next)
            if (auto* found = dynamic_cast<ProgressWindow*>(v)) return found;
        return nullptr;
    }
    // Whether the revision line shows any text (its colour is 1, which nothing else there uses).
    bool revisionShown() const { return pixelsOf(box->revisionLine, 1) > 0; }

    // The test's name is part of the file name, so that tests running side by side do not write to
    // the same file.
    static std::string printerPath() { return testOutputFile("about-" + testName() + ".prn"); }
    static std::string printed() { return readWholeFile(printerPath()); }

    // Differs from the 11 of the box's client, so one pixel tells whether the box or the bare
    // desktop is on the screen.
    static constexpr uint16_t desktopColor = 12;
    ScriptedApp* app = nullptr;
    AboutBox* box = nullptr;
};

// --- pages ---------------------------------------------------------------------------------

const char* const* makerLines() {
    // A function rather than the table, so that a case can name its text and the lines are fetched
    // when the test runs.
    return surveyAboutContent().makerText;
}
const char* const* warrantyLines() {
    return surveyAboutContent().warrantyText;
}

// The commands are sent in order to a newly opened box, and the other fields describe the box
// after the last of them.
struct PageCase {
    const char* name;
    std::vector<uint16_t> commands;
    std::vector<bool> enabled;    // About, Print, Warranty, maker
    const char* const* (*text)(); // the text page shown, or null for the About page
};
// GoogleTest prints the parameter of a failing case through this. Without it the message would
// show the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PageCase& c) {
    return out << c.name;
}

// WithParamInterface is used because AboutBoxTest already derives from testing::Test, and
// TestWithParam would add a second Test base.
class PageTest : public AboutBoxTest, public ::testing::WithParamInterface<PageCase> {};

// Compares the same page on three levels: the commands the application has enabled, the flags and
// owners of the views, and the pixels on the screen.
TEST_P(PageTest, EnablingAndVisibleViewsFollowThePage) {
    const PageCase& c = GetParam();
    openBox();
    for (uint16_t code : c.commands)
        command(code);
    EXPECT_EQ(enabled(), c.enabled);
    // In the order of c.enabled: About, Print, Warranty, maker.
    Button* buttons[] = {box->aboutButton, box->printButton, box->warrantyButton, box->makerButton};
    // A button whose command is disabled must not be selectable either, or the focus could land on
    // a button that does nothing.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(bool(buttons[i]->options & ofSelectable), c.enabled[i]) << "button " << i;

    const bool textPage = c.text != nullptr;
    if (textPage) {
        ASSERT_NE(box->textScroller, nullptr);
        // Compares the table pointers, not the strings: the scroller must show the very table that
        // the content holds.
        EXPECT_EQ(box->textScroller->lines, c.text());
        EXPECT_TRUE(box->textScroller->state & sfVisible);
        EXPECT_TRUE(box->textScrollBar->state & sfVisible);
    }
    // The scroller may not exist yet when no text page has been shown. Once made it is kept, but
    // it has an owner only while a text page shows: in backToAbout both parts exist and both
    // owners are null.
    if (box->textScroller) {
        EXPECT_EQ(box->textScroller->owner != nullptr, textPage);
        EXPECT_EQ(box->textScrollBar->owner != nullptr, textPage);
    }
    // The pictures and credits are hidden on a text page; the five buttons always show.
    TextView* version = childOf<TextView>(box, "\x03Version 3.00");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(bool(version->state & sfVisible), !textPage);
    EXPECT_EQ(bool(logo()->state & sfVisible), !textPage);
    for (Button* b : {box->aboutButton, box->makerButton, box->printButton, box->warrantyButton,
                      box->continueButton})
        EXPECT_TRUE(b->state & sfVisible);
    EXPECT_TRUE(box->client->state & sfVisible);
    // On the screen: the version's colour-1 text only on the About page.
    EXPECT_EQ(pixelsOf(version, 1) > 0, !textPage);
    // The box answers a redraw of the desktop on every page (the program redraws the desktop
    // whenever a temporary box goes), and its title bar takes a drag.
    desktop->drawView();
    // A point near the client's left edge, well below the title. It reads 11 if the box drew
    // itself again and 12 if the desktop was left on top.
    Point corner = box->client->screenPosition();
    EXPECT_EQ(pixel(corner.x + 3, corner.y + 300), 11);
    // Twenty rows above the client lies the title bar, which the frame must still recognise as its
    // own.
    EXPECT_TRUE(box->frame->mouseInView(Point{int16_t(corner.x + 100), int16_t(corner.y - 20)}));
}

// The lambda gives each case its own name in the test's full name, so the names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageTest,
    ::testing::Values(
        PageCase{"opened", {}, {false, false, true, true}, nullptr},
        PageCase{"maker", {cmMakerPage}, {true, true, true, false}, makerLines},
        PageCase{"warranty", {cmWarrantyPage}, {true, true, false, true}, warrantyLines},
        PageCase{"warrantyThenMaker",
                 {cmWarrantyPage, cmMakerPage},
                 {true, true, true, false},
                 makerLines},
        PageCase{
            "backToAbout", {cmWarrantyPage, cmAboutPage}, {false, false, true, true}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Scrolls each text page before leaving it, so that a zero position on the next page shows a real
// reset.
TEST_F(AboutBoxTest, TextPagesShareOneScrollerAndStartAtTheTop) {
    openBox();
    command(cmWarrantyPage);
    TextScroller* scroller = box->textScroller;
    ScrollBar* bar = box->textScrollBar;
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(bar, nullptr);
    auto scrollDown = [&] {
        EXPECT_TRUE(handle(keyEvent(kbPgDn))) << "PgDn reaches the bar after the focused button";
        // The value must have moved off zero here, or the later checks for zero would pass without
        // any reset.
        EXPECT_GT(bar->value, 0);
        EXPECT_EQ(scroller->delta.y, bar->value);
    };
    scrollDown();
    command(cmMakerPage);
    // The same objects with another table: changing the text must not build new parts.
    EXPECT_EQ(box->textScroller, scroller);
    EXPECT_EQ(box->textScrollBar, bar);
    EXPECT_EQ(scroller->lines, surveyAboutContent().makerText);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(scroller->delta.y, 0);

    scrollDown();
    command(cmWarrantyPage);
    EXPECT_EQ(box->textScroller, scroller);
    EXPECT_EQ(scroller->lines, surveyAboutContent().warrantyText);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(scroller->delta.y, 0);

    // Through the About page and back: the same parts, in the box once each.
    command(cmAboutPage);
    command(cmMakerPage);
    EXPECT_EQ(box->textScroller, scroller);
    // Counts how often the two parts occur among the client's children. Two means one of each. One
    // would mean a part was not put back, three that one was added again.
    int inserted = 0;
    for (View* v = box->client->first; v; v = v->next)
        inserted += v == scroller || v == bar;
    EXPECT_EQ(inserted, 2);
}

// Under the sanitizers these show a leak or a part destroyed twice.
TEST_F(AboutBoxTest, PartsPutAwayOnTheAboutPageGoWithTheBox) {
    // Here the parts have no owner when TearDown destroys the box, so they cannot go as children
    // of the client and the box has to account for them itself.
    openBox();
    command(cmMakerPage);
    command(cmAboutPage);
    ASSERT_EQ(box->textScroller->owner, nullptr);
}
TEST_F(AboutBoxTest, PartsOnATextPageGoWithTheBox) {
    // The opposite case: the parts are still children of the client when TearDown destroys the
    // box, and must be destroyed once, not a second time by the box.
    openBox();
    command(cmMakerPage);
    ASSERT_NE(box->textScroller->owner, nullptr);
}

// --- texts and pictures --------------------------------------------------------------------

struct TextCase {
    const char* name;
    const char* const* (*lines)();
    // The number of lines, without the null pointer that ends the table.
    int count;
};
std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    return out << c.name;
}

class TextSizeTest : public AboutBoxTest, public ::testing::WithParamInterface<TextCase> {};

// Changing a text means changing its count in the cases below, and no line may be longer than 60
// characters.
TEST_P(TextSizeTest, LinesFitTheTextPage) {
    const TextCase& c = GetParam();
    int count = 0;
    for (const char* const* line = c.lines(); *line; ++line, ++count)
        EXPECT_LE(std::strlen(*line), 60u) << *line;
    EXPECT_EQ(count, c.count);
    // The page shows them without a sideways scroll.
    openBox();
    // The table pointer tells which of the two pages shows these lines.
    command(c.lines() == makerLines() ? cmMakerPage : cmWarrantyPage);
    EXPECT_EQ(box->textScroller->limit.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextSizeTest,
                         ::testing::Values(TextCase{"maker", makerLines, 26},
                                           TextCase{"warranty", warrantyLines, 46}),
                         [](const auto& info) { return std::string(info.param.name); });

// The credits are held in the about texts and again in the version message. Author and rights
// notice must occur word for word in both, so a change to one needs the other changed too.
TEST(AboutTexts, CreditsAgreeWithTheVersionText) {
    const AboutContent& c = surveyAboutContent();
    std::string version = exitMessageText(exitVersion);
    EXPECT_NE(version.find(c.authorName), std::string::npos) << version;
    EXPECT_NE(version.find(c.rightsNotice), std::string::npos) << version;
    EXPECT_STREQ(c.revision, "(Rev 4)");
    EXPECT_STREQ(c.programName, "Quorvane");
}

// A picture as text, one character for each pixel, each a hexadecimal colour digit.
struct PixelMap {
    int width = 0;
    std::vector<std::string> rows; // top row first
};

// Empty lines and lines starting with # are skipped, and the width is taken from the first row. A
// file that cannot be opened gives width 0 and no rows, which the size checks in PictureTest turn
// into a failure.
PixelMap readMap(const char* name) {
    PixelMap map;
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/survey/pictures/" + name);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') map.rows.push_back(line);
    if (!map.rows.empty()) map.width = int(map.rows[0].size());
    return map;
}

int colourOf(char digit) {
    // Setting bit 0x20 turns a capital into a small letter, so B and b both give 11. The digits 0
    // to 9 come before the letters in ASCII and are handled first.
    return digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
}

struct PictureCase {
    const char* map;
    const uint8_t* runs;
    // A pointer, so that the count is read when the test runs and not while the cases are being
    // set up.
    const uint16_t* runCount;
    int width, height;
};
std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.map;
}

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

// The runs, laid out from the bottom row up, give back the pixel map exactly.
TEST_P(PictureTest, RunsDecodeToThePixelMap) {
    const PictureCase& c = GetParam();
    PixelMap map = readMap(c.map);
    ASSERT_EQ(map.width, c.width);
    ASSERT_EQ(int(map.rows.size()), c.height);
    // The question mark stands for a pixel no run has reached. colourOf turns it into -24, which
    // matches no colour in the map.
    std::vector<std::string> decoded(size_t(c.height), std::string(size_t(c.width), '?'));
    long pixels = 0;
    for (int i = 0; i < *c.runCount; ++i) {
        // A run is two bytes, the colour and then the number of pixels. It may go on past the end
        // of a row, because pixels counts through the whole picture.
        int colour = c.runs[2 * i];
        int count = c.runs[2 * i + 1];
        ASSERT_LT(colour, 16);
        ASSERT_GE(count, 1);
        for (int n = 0; n < count; ++n, ++pixels) {
            ASSERT_LT(pixels, long(c.width) * c.height) << "runs beyond the picture";
            // Pixel 0 is the left end of the bottom row. In the 200 by 60 title, pixel 250 lands
            // in row 60 - 1 - 1 = 58, column 50.
            decoded[size_t(c.height - 1 - pixels / c.width)][size_t(pixels % c.width)] =
                "0123456789ABCDEF"[colour];
        }
    }
    // Catches runs that stop short. Runs that go on too long have already failed inside the loop.
    EXPECT_EQ(pixels, long(c.width) * c.height);
    // Both sides go through colourOf, so the map may use small or capital letters.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(colourOf(map.rows[size_t(y)][size_t(x)]),
                      colourOf(decoded[size_t(y)][size_t(x)]))
                << "pixel " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    ::testing::Values(PictureCase{"title.txt", titlePicture, &titlePictureRunCount, 200, 60},
                      PictureCase{"logo.txt", logoPicture, &logoPictureRunCount, 100, 100}));

// The box as the program runs it: both pictures on the screen pixel for pixel, and Continue
// closes it with cmOK.
TEST_F(AboutBoxTest, RunShowsThePicturesAndContinueClosesIt) {
    // Where the top left pixel of a picture belongs, measured from the client's corner.
    struct Placed {
        const char* map;
        Point inside; // in the client
    };
    const Placed pictures[] = {{"title.txt", Point{7, 7}}, {"logo.txt", Point{57, 117}}};
    // Stays -1 if the step never runs, so that the final check for 0 cannot pass without a
    // comparison.
    int mismatches = -1;
    Point target;
    app->steps.push_back([&] {
        // runAboutBox makes its own box, so the fixture's box is null here and the one on the
        // screen is reached through modalView.
        auto* shown = dynamic_cast<AboutBox*>(modalView);
        ASSERT_NE(shown, nullptr);
        EXPECT_STREQ(shown->title, "About Quorvane");
        mismatches = 0;
        Point client = shown->client->screenPosition();
        for (const Placed& p : pictures) {
            PixelMap map = readMap(p.map);
            for (size_t y = 0; y < map.rows.size(); ++y)
                for (int x = 0; x < map.width; ++x)
                    mismatches +=
                        pixel(client.x + p.inside.x + x, client.y + p.inside.y + int(y)) !=
                        colourOf(map.rows[y][size_t(x)]);
        }
        EXPECT_TRUE(Host::get().screenshot(testOutputFile("about-box.png")));
        target = shown->continueButton->screenPosition();
        // Moves the point from the button's corner to a place inside it.
        target.x = int16_t(target.x + 37);
        target.y = int16_t(target.y + 12);
        Host::get().pointerMoved(target.x, target.y);
        Host::get().buttonChanged(MouseDriver::left, true);
    });
    // The release waits for a step of its own, so that the button has handled the press before it
    // comes.
    app->steps.push_back([&] { Host::get().buttonChanged(MouseDriver::left, false); });
    EXPECT_EQ(runAboutBox(), cmOK);
    EXPECT_EQ(mismatches, 0);
}

// --- the logo ------------------------------------------------------------------------------

TEST_F(AboutBoxTest, HoldingTheMouseOnTheLogoRevealsWhileInside) {
    openBox();
    LogoView* view = logo();
    Point inside = view->screenPosition();
    inside.x = int16_t(inside.x + 52);
    inside.y = int16_t(inside.y + 52);
    // 52 + 80 puts this point 132 columns from the view's left edge, past the logo's 100 columns
    // of pixels.
    const Point outside{int16_t(inside.x + 80), inside.y};
    std::vector<int> revealed;
    std::vector<bool> shown;
    // Each step records first and then acts, so an entry shows the effect of the step before it.
    auto record = [&] {
        revealed.push_back(view->revealed);
        shown.push_back(revisionShown());
    };
    Host& host = Host::get();
    app->steps.push_back([&] {
        host.pointerMoved(inside.x, inside.y);
        host.buttonChanged(MouseDriver::left, true);
    });
    // The four records follow the press, the move out, the move back in and the release, which
    // gives 1, 0, 1, 0.
    app->steps.push_back([&] { record(), host.pointerMoved(outside.x, outside.y); });
    app->steps.push_back([&] { record(), host.pointerMoved(inside.x, inside.y); });
    app->steps.push_back([&] { record(), host.buttonChanged(MouseDriver::left, false); });
    app->steps.push_back([&] { record(), postEvent(keyEvent(kbEsc)); });
    // Runs the queued steps and returns when the Esc of the last one cancels the box.
    EXPECT_EQ(desktop->execView(box), cmCancel);
    EXPECT_EQ(revealed, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_STREQ(box->revisionLine->text, "");
}

TEST_F(AboutBoxTest, AltVRevealsUntilTheNextAltV) {
    openBox();
    constexpr uint16_t altV = kbAltV;
    EXPECT_TRUE(handle(keyEvent(altV)));
    // The \x03 in front belongs to the view's text. The revision in the content is the plain (Rev
    // 4).
    EXPECT_STREQ(box->revisionLine->text, "\x03(Rev 4)");
    EXPECT_TRUE(revisionShown());
    handle(keyEvent(0x2E00)); // Alt-C: the Continue button's key, not the logo's
    EXPECT_TRUE(revisionShown());
    EXPECT_TRUE(handle(keyEvent(altV)));
    EXPECT_STREQ(box->revisionLine->text, "");
    EXPECT_FALSE(revisionShown());
}

// --- printing ------------------------------------------------------------------------------

std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(i == 2 ? "\x03Heading"
                               : "Line " + std::to_string(i) + std::string(size_t(i % 9), '.'));
    return lines;
}

// What the printer gets for a page of lines: "\r", each line under the margin that centres the
// widest in 79 columns (a centred line centred in 80), ended LF CR, a form feed after every 59
// lines and one at the end; with Esc before line stop, only the lines before it.
std::string expectedPrint(const std::vector<std::string>& lines, int stop) {
    size_t longest = 0;
    // Measured over all lines, even when Esc stops the print early, and a centred line counts with
    // its \x03 character.
    for (const std::string& l : lines)
        longest = std::max(longest, l.size());
    const int margin = (79 - int(longest)) / 2;
    std::string out = "\r";
    const int end = stop < 0 ? int(lines.size()) : stop;
    for (int i = 0; i < end; ++i) {
        const std::string& l = lines[size_t(i)];
        // An empty line reads as a null character here and takes the plain branch.
        if (l[0] == '\x03') {
            std::string text = "  " + l.substr(1) + "\n\r";
            // The two blanks in front and the two line end characters count as width. For Heading
            // the text has 11 characters, so (80 + 11) / 2 - 11 = 34 blanks go before it.
            out += std::string(size_t((80 + int(text.size())) / 2 - int(text.size())), ' ') + text;
        } else {
            // At least one blank, even where the widest line has 78 characters or more and the
            // margin comes out as 0 or less.
            out += std::string(size_t(std::max(margin, 1)), ' ') + l + "\n\r";
        }
        if ((i + 1) % 59 == 0 && i + 1 < int(lines.size())) out += '\f';
    }
    return out + '\f';
}

struct PrintCase {
    const char* name;
    int lines;     // 0: the program's warranty text
    int escBefore; // -1: no Esc
};
std::ostream& operator<<(std::ostream& out, const PrintCase& c) {
    return out << c.name;
}

class PrintTest : public AboutBoxTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintTest, PrinterGetsThePageWithFormFeeds) {
    const PrintCase& c = GetParam();
    std::vector<std::string> lines;
    if (c.lines == 0)
        for (const char* const* l = warrantyLines(); *l; ++l)
            lines.push_back(*l);
    else
        lines = numberedLines(c.lines);
    // The entries point into the strings of lines, so lines must not change from here on.
    std::vector<const char*> table;
    for (const std::string& l : lines)
        table.push_back(l.c_str());
    table.push_back(nullptr);
    // A copy of the program's content in which just the warranty text is replaced.
    AboutContent content = surveyAboutContent();
    content.warrantyText = table.data();
    openBox(content);
    command(cmWarrantyPage);

    bool progressShown = false;
    // With escBefore 3 this queues four steps, and the fourth posts Esc, so three lines are
    // printed. With -1 it queues none. i is captured by value because the steps run after the loop
    // has ended.
    for (int i = 0; i <= c.escBefore; ++i)
        app->steps.push_back([&, i] {
            progressShown = progressShown || progressOnDesktop();
            if (i == c.escBefore) postEvent(keyEvent(kbEsc));
        });
    // Returns when printing is over. The steps queued above run while it is under way.
    command(cmPrintPage);

    EXPECT_EQ(printed(), expectedPrint(lines, c.escBefore));
    EXPECT_EQ(printedLines(), c.escBefore < 0 ? int(lines.size()) : c.escBefore);
    if (c.escBefore >= 0) {
        EXPECT_TRUE(progressShown);
    }
    EXPECT_EQ(progressOnDesktop(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pages, PrintTest,
                         ::testing::Values(PrintCase{"warrantyText", 0, -1},
                                           PrintCase{"onePageFull", 59, -1},
                                           PrintCase{"oneLineOver", 60, -1},
                                           PrintCase{"escBeforeFirstLine", 10, 0},
                                           PrintCase{"escAfterThreeLines", 10, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutBoxTest, PrintWithNoPrinterTellsOfTheFailureAndKeepsTheBox) {
    start("none");
    openBox();
    command(cmWarrantyPage);
    std::vector<std::string> messages;
    // Serves both messages, since both show up in criticalErrorBox. A step that finds no text adds
    // nothing, and the later check for two messages then fails.
    auto answer = [&] {
        if (criticalErrorBox.textView && criticalErrorBox.textView->text)
            messages.push_back(criticalErrorBox.textView->text);
        postEvent(keyEvent(kbEsc));
    };
    bool progressSeen = false;
    uint8_t clientCorner = 0;
    // Posted as an event so that the print command runs inside the box's own modal loop, as it
    // does in the program.
    app->steps.push_back([&] {
        Event print;
        print.what = evCommand;
        print.command = cmPrintPage;
        postEvent(print);
    });
    app->steps.push_back(answer); // the printer's critical error
    app->steps.push_back(answer); // the failure message
    // Runs after both messages are closed: the progress window must be gone and the client drawn
    // again.
    app->steps.push_back([&] {
        progressSeen = progressOnDesktop() != nullptr;
        Point p = box->client->screenPosition();
        clientCorner = pixel(p.x + 3, p.y + 300);
        postEvent(keyEvent(kbEsc));
    });
    EXPECT_EQ(desktop->execView(box), cmCancel);
    ASSERT_EQ(messages.size(), 2u);
    // Leaves out the first letter, so that Printer and printer both match.
    EXPECT_NE(messages[0].find("rinter"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1], "\x03Printing NOT successful");
    EXPECT_EQ(printedLines(), 0);
    EXPECT_FALSE(progressSeen);
    EXPECT_EQ(clientCorner, 11) << "the box is drawn again where the message boxes were";
}

TEST_F(AboutBoxTest, BoxesRunOverATextPageLeaveItsHiddenPartsHidden) {
    start("none");
    openBox();
    command(cmWarrantyPage);
    auto press = [](uint16_t key) { return [key] { postEvent(keyEvent(key)); }; };
    // Both start as true, so that the checks for false fail if the step that sets them never runs.
    bool revisionVisible = true;
    bool revealed = true;
    app->steps.push_back(press(0x1900)); // Alt+P: the Print button's command follows
    app->steps.push_back([] {});         // the command: the printer's critical error
    app->steps.push_back(press(kbEsc));  // the critical error
    app->steps.push_back(press(kbEsc));  // the failure message
    app->steps.push_back(press(kbAltV)); // Alt+V, the logo's key
    app->steps.push_back([&] {
        // Checks the flag as well as the pixels: closing the message boxes must not show the
        // hidden line, and Alt+V must not draw it on a text page.
        revisionVisible = box->revisionLine->state & sfVisible;
        revealed = revisionShown();
        postEvent(keyEvent(kbEsc));
    });
    EXPECT_EQ(desktop->execView(box), cmCancel);
    EXPECT_FALSE(revisionVisible);
    EXPECT_FALSE(revealed) << "the revision is drawn over the warranty text";
}

} // namespace

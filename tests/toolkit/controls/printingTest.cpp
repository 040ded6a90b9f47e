/*
 * Checks printing from start to finish by sending the printer's output to a file and comparing its
 * bytes with strings built by the helpers below. The fixture sets up a headless host, an
 * application, a desktop and a dialog that plays the printing window. Steps queued on app->steps
 * run while the print or report call is still reading events, so they can look at a box that is
 * gone once the call returns, and post the key that answers it. They must therefore be queued
 * before the call. The remaining tests call the output routines, the character translation and the
 * progress window directly.
 */
#include "controlsFixture.h"

#include "toolkit/controls/CriticalErrorBox.h"
#include "toolkit/controls/FramedTextView.h"
#include "toolkit/controls/ProgressWindow.h"
#include "toolkit/controls/printing.h"
#include "toolkit/core/message.h"

#include "tests/support/testFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The controls fixture with its printer sent to a file of the test's own (or to no printer),
// and the critical-error box answering for this machine.
class PrintingTest : public ControlsTest {
protected:
    void SetUp() override { start("file:" + outputPath()); }
    // The critical-error box is shared between tests, so whatever configuration a test set is
    // replaced here by Retry and Cancel; otherwise it would leak into the next test.
    void TearDown() override {
        criticalErrorBox.setTwoButtons(CriticalErrorBox::retryButton, CriticalErrorBox::actionRetry,
                                       CriticalErrorBox::cancelButton,
                                       CriticalErrorBox::actionFail);
        ControlsTest::TearDown();
    }

    // Builds everything afresh for the given printer. SetUp has already called it once, so a test
    // that calls it again with "none" replaces the first host and views.
    void start(const std::string& printer) {
        // On a second call the old views go before the new host starts, the dialog first and then
        // the application.
        if (app) {
            destroyView(dialog);
            destroyView(app);
        }
        // Output left by an earlier run would otherwise be read back as if this test had printed
        // it.
        std::remove(outputPath().c_str());
        HostSettings settings = scriptedHostSettings();
        settings.printer = printer;
        startHeadlessHostBare(settings);
        criticalErrorBox.installHandler();
        app = newApp();
        desktop = new Desktop(Point{0, 0}, Point{640, 450}, desktopColor);
        app->insert(desktop);
        dialog = new Dialog(Point{100, 60}, Point{440, 300}, dialogColor, "Help", scheme);
        desktop->insert(dialog);
    }

    static std::string outputPath() { return testOutputFile("printing-" + testName() + ".prn"); }
    static std::string printed() { return readWholeFile(outputPath()); }
    // Walks the desktop's child list and picks the progress window by its dynamic type. Null means
    // that no such box is up, which the tests use as proof that it was closed or never opened.
    static ProgressWindow* progressBoxOnDesktop() {
        for (View* v = desktop->first; v; v = v->next)
            if (auto* box = dynamic_cast<ProgressWindow*>(v)) return box;
        return nullptr;
    }
    int printedLineBroadcasts() const {
        int n = 0;
        for (uint16_t c : app->broadcastsFrom(dialog))
            n += c == cmPrintedLine;
        return n;
    }

    // The bevel checks in the progress bar test rely on the order: entry 0 is the light edge and
    // entry 1 the dark one.
    static constexpr uint16_t scheme[5] = {15, 8, 0, 11, 10};
};

// A negative count gives no spaces; converted to size_t unchecked, it would ask for an enormous
// string.
std::string spaces(int n) {
    return std::string(size_t(n > 0 ? n : 0), ' ');
}
// Right-aligns the text in half of the width plus its length, rounding down. "Help" in 79 columns
// ends at column (79 + 4) / 2 = 41, so 37 spaces go before it.
std::string centred(const std::string& s, int width) {
    return spaces((width + int(s.size())) / 2 - int(s.size())) + s;
}
// The two line feeds leave a blank row under the title, so the block takes two rows. That is the
// difference between the 57 lines of the first page and the 59 of later ones.
std::string titleBlock(const std::string& title) {
    return "\r" + centred(title, 79) + "\r\n\n";
}
// A plain line under the margin that centres the widest line in 79 columns.
std::string plainLine(const std::string& line, int longest) {
    // The margin comes from the widest line of the document, not from this one, so all plain lines
    // start in the same column. A longest line of 12 gives (79 - 12) / 2 = 33. Very wide lines
    // still get one space.
    int margin = (79 - longest) / 2;
    return spaces(margin < 1 ? 1 : margin) + line + "\n\r";
}

// The zero to six dots make the lengths uneven, so a margin worked out from each line alone would
// show up as a mismatch.
std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("Line " + std::to_string(i) + std::string(size_t(i % 7), '.'));
    return lines;
}
// The result borrows the characters of the given strings and ends with the null that marks the end
// of a document. The strings must outlive it and stay unchanged while it is in use.
std::vector<const char*> table(const std::vector<std::string>& lines) {
    std::vector<const char*> t;
    for (const std::string& s : lines)
        t.push_back(s.c_str());
    t.push_back(nullptr);
    return t;
}
int longestOf(const std::vector<std::string>& lines) {
    size_t longest = 0;
    for (const std::string& s : lines)
        longest = std::max(longest, s.size());
    return int(longest);
}

// --- pages ---------------------------------------------------------------------------------

class PagingTest : public PrintingTest, public ::testing::WithParamInterface<int> {};

TEST_P(PagingTest, FirstPageHoldsFiftySevenLinesLaterPagesFiftyNine) {
    const std::vector<std::string> lines = numberedLines(GetParam());
    const int longest = longestOf(lines);
    std::string expected = titleBlock("Help");
    int onPage = 0;
    int capacity = 57;    // under the title block
    bool pageOpen = true; // the title block is on the first page
    for (const std::string& line : lines) {
        expected += plainLine(line, longest);
        pageOpen = true;
        if (++onPage == capacity) {
            expected += '\f';
            onPage = 0;
            capacity = 59;
            pageOpen = false;
        }
    }
    // One form feed ends the last page, also when its last line filled it.
    if (pageOpen) expected += '\f';

    // One turn per line: the job reads an event before each.
    for (size_t i = 0; i < lines.size(); ++i)
        app->steps.push_back([] {});
    std::vector<const char*> text = table(lines);
    EXPECT_EQ(printDocument("Help", text.data(), dialog), PrintOutcome::printed);

    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(printedLineBroadcasts(), GetParam()) << "one per printed line";
    EXPECT_EQ(progressBoxOnDesktop(), nullptr) << "the box goes when printing ends";
    EXPECT_EQ(desktop->current, dialog) << "and the printing window is current again";
}

// 1 leaves the first page nearly empty, 57 just fills it, 59 puts two lines on the second, 116
// just fills both, and 120 leaves four lines on a third.
INSTANTIATE_TEST_SUITE_P(LineCounts, PagingTest, ::testing::Values(1, 57, 59, 116, 120));

TEST_F(PrintingTest, CentredLinesBoxDrawingAndMarginComeOutAsPlainText) {
    // The first literal is split because C and e are hex digits and would be read as part of the
    // \x03 escape.
    const char* text[] = {"\x03"
                          "Centre",
                          "\xC9\xCD\xCD\xCB\xBB",
                          "\xBA\x10\x1E\x1F\x11\xB3",
                          "\xC8\xCD\xC4\xCA\xBC",
                          "\xB0\xB1\xB2 \xF9\xFA\xFE\xDB",
                          nullptr};
    // The widest line is the one of shades and dots: 8 characters.
    std::string expected = titleBlock("Help");
    // The mark at the front prints as a space, and the length being centred includes the line end:
    // 10 characters in 80 columns give (80 + 10) / 2 - 10 = 35 spaces, then the two in the text.
    expected += centred("  Centre\n\r", 80);
    for (const char* line : {"+--++", "|>^v<|", "+--++", "::: ###\xDB"})
        expected += plainLine(line, 8);
    expected += '\f';

    EXPECT_EQ(printDocument("Help", text, dialog), PrintOutcome::printed);
    EXPECT_EQ(printed(), expected);
}

TEST(PrinterTranslation, GraphicCharactersBecomePlainAscii) {
    struct Case {
        unsigned code;
        char printed;
    };
    // Covers both ends of several ranges as well as codes inside them, so a bound that is off by
    // one is caught by a case here or by a neighbour further down.
    const Case cases[] = {
        {0x03, ' '},
        {0x10, '>'},
        {0xAF, '>'},
        {0x11, '<'},
        {0xAE, '<'},
        {0x1E, '^'},
        {0x1F, 'v'},
        {0xB0, ':'},
        {0xB2, ':'},
        {0xB3, '|'},
        {0xBA, '|'},
        {0xB4, '+'},
        {0xB9, '+'},
        {0xBB, '+'},
        {0xC3, '+'},
        {0xC4, '-'},
        {0xCD, '-'},
        {0xC5, '+'},
        {0xCC, '+'},
        {0xCE, '+'},
        {0xDA, '+'},
        {0xF9, '#'},
        {0xFA, '#'},
        {0xFE, '#'},
        // Neighbours of the ranges stay as they are.
        {0x02, '\x02'},
        {0x12, '\x12'},
        {0xAD, '\xAD'},
        {0xDB, '\xDB'},
        {0xF8, '\xF8'},
        {0xFB, '\xFB'},
        {0xFF, '\xFF'},
        {'A', 'A'},
        {'|', '|'},
    };
    // Where char is signed, codes from 0x80 up become negative in this cast, so the translation
    // has to treat its argument as a byte.
    for (const Case& c : cases)
        EXPECT_EQ(translateForPrinter(char(c.code)), c.printed) << std::hex << c.code;
}

// --- Esc -----------------------------------------------------------------------------------

class EscTest : public PrintingTest, public ::testing::WithParamInterface<int> {};

// Keys other than Esc that arrive while printing are read and lost.
TEST_P(EscTest, EscStopsBeforeTheNextLineAndEjectsThePageOnce) {
    const int before = GetParam();
    const std::vector<std::string> lines = numberedLines(10);
    // In the corner the window covers only part of the place where the progress box appears, so
    // closing the box has to restore both the window and the desktop.
    dialog->moveTo(0, 0);
    desktop->drawView();
    bool boxWhilePrinting = false;
    for (int i = 0; i < before; ++i)
        app->steps.push_back([] { postEvent(keyEvent('x')); });
    Point inBox{};
    // Runs on the turn after the `before` ordinary keys, that is, ahead of line before + 1. The
    // box's position is saved here because the box no longer exists when the pixels are checked.
    app->steps.push_back([&] {
        ProgressWindow* box = progressBoxOnDesktop();
        boxWhilePrinting = box != nullptr;
        if (box) inBox = box->client->screenPosition();
        postEvent(keyEvent(kbEsc));
    });

    std::vector<const char*> text = table(lines);
    EXPECT_EQ(printDocument("Help", text.data(), dialog), PrintOutcome::cancelled);

    std::string expected = titleBlock("Help");
    // Only the lines ahead of Esc are expected, but their margin still comes from the longest of
    // all ten: the width is measured over the whole document, not over what got printed.
    for (int i = 0; i < before; ++i)
        expected += plainLine(lines[size_t(i)], longestOf(lines));
    expected += '\f';
    EXPECT_EQ(printed(), expected);
    ASSERT_TRUE(boxWhilePrinting);
    EXPECT_EQ(progressBoxOnDesktop(), nullptr);
    // The box stands partly over the window and partly over the desktop's background.
    EXPECT_EQ(pixel(inBox.x + 1, inBox.y + 1), dialogColor) << "the window beneath is drawn again";
    EXPECT_EQ(pixel(inBox.x + 280, inBox.y + 1), desktopColor) << "and the desktop";
    EXPECT_EQ(eventQueue.size(), 0) << "nothing left over for the dialog";
}

INSTANTIATE_TEST_SUITE_P(LinesBeforeEsc, EscTest, ::testing::Values(0, 3));

// --- failures ------------------------------------------------------------------------------

// With no printer attached the title's first byte raises "not ready"; Cancel there ends the job.
TEST_F(PrintingTest, PrinterNotReadyAndCancelledPrintsNothingMoreAndOpensNoBox) {
    start("none");
    int boxesShown = 0;
    bool progressSeen = false;
    std::string message;
    // One box is expected, yet three steps are queued: if the job tried further bytes, the extra
    // boxes would be answered and counted, and boxesShown would give the failure away.
    for (int i = 0; i < 3; ++i)
        app->steps.push_back([&] {
            ++boxesShown;
            progressSeen = progressSeen || progressBoxOnDesktop();
            if (criticalErrorBox.textView && criticalErrorBox.textView->text)
                message = criticalErrorBox.textView->text;
            postEvent(keyEvent(kbEsc));
        });

    const char* text[] = {"one", "two", nullptr};
    EXPECT_EQ(printDocument("Help", text, dialog), PrintOutcome::failed);

    EXPECT_EQ(boxesShown, 1) << "one byte tried, once";
    EXPECT_EQ(message, "\x03Printer not responding (15h)");
    EXPECT_FALSE(progressSeen);
    EXPECT_EQ(progressBoxOnDesktop(), nullptr);
    EXPECT_EQ(printedLineBroadcasts(), 0);
}

TEST_F(PrintingTest, OutputRoutinesReportAFailedWrite) {
    start("none");
    // With no box the failure is answered at once, so no steps are needed to press a button.
    ASSERT_EQ(criticalErrorBox.setNoBox(CriticalErrorBox::actionFail), 0);
    EXPECT_FALSE(printText("x"));
    EXPECT_FALSE(printCentered("x", 20));
    EXPECT_FALSE(printWrapped("a b c", 1, 0));
    EXPECT_TRUE(printText("")) << "nothing to write cannot fail";
}

// The configurations the failure report must leave as it found them.
struct BoxConfig {
    // A result is what the box returns when the button of the same letter is chosen.
    int16_t mode, buttonA, resultA, buttonB, resultB;
};

class FailureReportTest : public PrintingTest, public ::testing::WithParamInterface<BoxConfig> {};

TEST_P(FailureReportTest, ShowsOneOkButtonThenRestoresTheBox) {
    // This local hides the fixture's start() for the rest of the body.
    const BoxConfig start = GetParam();
    if (start.mode == CriticalErrorBox::noBox) criticalErrorBox.setNoBox(start.resultA);
    if (start.mode == CriticalErrorBox::oneButton)
        criticalErrorBox.setOneButton(start.buttonA, start.resultA);
    if (start.mode == CriticalErrorBox::twoButtons)
        criticalErrorBox.setTwoButtons(start.buttonA, start.resultA, start.buttonB, start.resultB);
    // The configuration is read back rather than taken from the parameter, because the setters for
    // no box and for one button do not receive every field. What matters is that the box reports
    // the same five values before and after.
    BoxConfig before{};
    criticalErrorBox.getConfig(&before.mode, &before.buttonA, &before.resultA, &before.buttonB,
                               &before.resultB);

    BoxConfig during{};
    std::string message;
    int shown = 0;
    // The one-button setup exists only while the report is on screen, so it has to be captured
    // from inside the step; Esc then closes the box and lets reportPrintFailure return.
    app->steps.push_back([&] {
        ++shown;
        criticalErrorBox.getConfig(&during.mode, &during.buttonA, &during.resultA, &during.buttonB,
                                   &during.resultB);
        message = criticalErrorBox.textView->text;
        postEvent(keyEvent(kbEsc));
    });
    reportPrintFailure();

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(message, "\x03Printing NOT successful");
    EXPECT_EQ(during.mode, CriticalErrorBox::oneButton);
    EXPECT_EQ(during.buttonA, CriticalErrorBox::okButton);
    EXPECT_EQ(during.resultA, CriticalErrorBox::actionIgnore);
    BoxConfig after{};
    criticalErrorBox.getConfig(&after.mode, &after.buttonA, &after.resultA, &after.buttonB,
                               &after.resultB);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.buttonA, before.buttonA);
    EXPECT_EQ(after.resultA, before.resultA);
    EXPECT_EQ(after.buttonB, before.buttonB);
    EXPECT_EQ(after.resultB, before.resultB);
}

INSTANTIATE_TEST_SUITE_P(Configurations, FailureReportTest,
                         ::testing::Values(BoxConfig{2, 2, 1, 1, 3}, BoxConfig{1, 1, 2, 0, 0},
                                           BoxConfig{0, 2, 3, 1, 3}));

// --- output routines -----------------------------------------------------------------------

struct WrapCase {
    const char* text;
    // Counts the text alone; the indent is added in front of it. A width of 11 with an indent of 2
    // can therefore fill 13 columns.
    int width;
    int indent;
    const char* printed;
};

class WrapTest : public PrintingTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, CutsAtTheLastSpaceOrAtTheWidth) {
    const WrapCase& c = GetParam();
    EXPECT_TRUE(printWrapped(c.text, c.width, c.indent));
    EXPECT_EQ(printed(), c.printed);
}

// A space just past the width still counts as a place to cut, so "hello world" fits whole in 11.
// The spaces at a cut are dropped, however many there are. A word longer than the width is split:
// "verylongword" in 5 becomes "veryl", "ongwo", "rd". No line end follows the last line, and empty
// text prints nothing, not even the indent.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    ::testing::Values(WrapCase{"hello world", 20, 0, "hello world"},
                      WrapCase{"hello world foo", 11, 2, "  hello world\r\n  foo"},
                      WrapCase{"one two   three", 7, 0, "one two\r\nthree"},
                      WrapCase{"abcdefghij", 4, 1, " abcd\r\n efgh\r\n ij"},
                      WrapCase{"a verylongword", 5, 3, "   a\r\n   veryl\r\n   ongwo\r\n   rd"},
                      WrapCase{"", 10, 4, ""}));

TEST_F(PrintingTest, CentredTextIsRightAlignedInHalfTheWidthPlusItsLength) {
    struct Case {
        const char* text;
        int width;
        const char* printed;
    };
    // With a width of 10, three characters end at 13 / 2 = 6 and four at 14 / 2 = 7, so both get
    // three spaces. Text wider than the width is neither padded nor cut.
    const Case cases[] = {{"abc", 10, "   abc"}, {"abcd", 10, "   abcd"}, {"abc", 2, "abc"}};
    std::string all;
    for (const Case& c : cases) {
        EXPECT_TRUE(printCentered(c.text, c.width));
        // The routine adds no line end, so the outputs follow one another directly in the file.
        all += c.printed;
    }
    EXPECT_EQ(printed(), all);
}

// --- progress box --------------------------------------------------------------------------

TEST_F(PrintingTest, ProgressBarGrowsWithTheAmountDone) {
    // Differs from the window's colour and from every scheme entry, so a search for it inside the
    // box finds only the bar.
    constexpr uint16_t barColor = 12;
    auto* box = new ProgressWindow(Point{0, 0}, Point{300, 70}, 11, "Press ESC to cancel", scheme,
                                   40, 2, barColor);
    ASSERT_TRUE(box->valid(0));
    box->options |= ofCenterX | ofCenterY;
    desktop->insert(box);
    Rect extent;
    box->client->getExtent(extent);
    const int usable = extent.b.x - 2 * 2 - 10;
    // Read after the insertion, since the centring options decide where the box lands.
    const Point bar = box->bar->screenPosition();

    // The search reaches five pixels beyond the bar's place on each side, so drawing outside it
    // would be noticed too.
    EXPECT_TRUE(spanOf(barColor, bar.x - 5, bar.y - 5, bar.x + usable + 5, bar.y + 25).empty())
        << "the bar starts empty";
    // The right edge is inclusive, so an amount of 0 already shows one column, at bar.x. 10 of 40
    // reaches a quarter of the usable width, and 39 stops just short of the end.
    for (int done : {0, 10, 39}) {
        // The pointer argument carries the amount itself and is not an address.
        message(box, evBroadcast, cmPrintProgress, reinterpret_cast<void*>(uintptr_t(done)));
        Span s = spanOf(barColor, bar.x - 5, bar.y - 5, bar.x + usable + 5, bar.y + 25);
        ASSERT_FALSE(s.empty()) << done;
        EXPECT_EQ(s.minX, bar.x);
        EXPECT_EQ(s.maxX, bar.x + done * usable / 40) << done;
        EXPECT_EQ(s.minY, bar.y);
        EXPECT_EQ(s.maxY, bar.y + extent.b.y - 2 * 2 - 11);
    }
    // The sunken bevel round the bar: dark above, light below.
    EXPECT_EQ(pixel(bar.x + 20, bar.y - 1), scheme[1]);
    // One row below the bar's last, hence 10 here where maxY takes off 11.
    EXPECT_EQ(pixel(bar.x + 20, bar.y + extent.b.y - 2 * 2 - 10), scheme[0]);
    EXPECT_TRUE(Host::get().screenshot(testOutputFile("gallery-progress.png")));
    destroyView(box);
}

} // namespace

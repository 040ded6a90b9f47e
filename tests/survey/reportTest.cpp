/*
 * Tests the printed survey report by comparing the bytes the printer wrote to a file with bytes
 * built by a model, Paper. expectedReport drives Paper through the steps of a whole report;
 * besides the bytes it yields where each look for Esc falls and when progress is told, so one
 * model serves the output, progress and Esc tests. Page texts come from the program's own tables,
 * while charts, headers and the choice of quadrant page are rebuilt here. ReportTest::start sets
 * up the headless machine before anything prints. Smaller tests mark single charts or call the
 * page handling directly, whose state is pageNumber and pageLine.
 */
#include "survey/report.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "survey/QuestionBank.h"
#include "survey/SurveyWindow.h"
#include "survey/programState.h"
#include "survey/reportCharts.h"
#include "survey/resultPages.h"
#include "toolkit/controls/CriticalErrorBox.h"
#include "toolkit/controls/FramedTextView.h"
#include "toolkit/controls/ProgressWindow.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/Screen.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/testEvents.h"
#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// --- the paper as the rules lay it out ------------------------------------------------------

const std::string reportTitleText = "Quorvane Survey Results";
// Header lines count towards the 59, so page one has room for 57 lines of text under its two-line
// header and later pages for 56 under their three lines.
constexpr int linesPerPage = 59;

// A negative count gives an empty string; converted straight to size_t it would ask for a huge
// one.
std::string spaces(int n) {
    return std::string(size_t(n > 0 ? n : 0), ' ');
}
// Right-aligned in (width + length) / 2 columns.
std::string centredIn(const std::string& s, int width) {
    // The 23-character title in 79 columns ends at column (79 + 23) / 2 = 51, so 28 spaces go
    // before it. Text wider than the width gets no padding and is not cut.
    return spaces((width + int(s.size())) / 2 - int(s.size())) + s;
}
// Maps a score of -100..100 to chart columns 5..61, with 0 at 33. The division drops the fraction,
// so 33 gives 37.24, then 37 + 5 = 42, while -33 gives 18.76, then 18 + 5 = 23: one column further
// from the centre.
int column(int v) {
    return (v + 100) * 56 / 200 + 5;
}
// Maps a personal score of 100..-100 to chart rows 0..20, the highest score at the top. A row
// spans ten points and the fraction is dropped: 45 gives 1100 / 200 = 5.
int row(int personal) {
    return (2000 - 20 * personal) / 200;
}

// What one run of the report puts on paper, built operation by operation. It keeps the byte
// offset of every look for Esc (each line looks once, printed or left out) and the read count
// at which every progress value is told.
class Paper {
public:
    // The reset, the header and the form feed apply to the table as a whole, so its lines are
    // passed on with zeros. The table ends at a null pointer, not at an empty string, which is a
    // blank line to print.
    void text(const char* const* table, bool reset, int need, int reserve, bool skip) {
        start(reset, need);
        for (const char* const* l = table; *l; ++l)
            line(*l, false, 0, 0, skip);
        eject(reserve);
    }
    void text(const std::vector<std::string>& lines, int reserve) {
        for (const std::string& l : lines)
            line(l, false, 0, 0, false);
        eject(reserve);
    }
    // The look for Esc is recorded before the header or a page break adds bytes, so stopping at
    // this line leaves those off the paper too. A left-out line still counts as a look, but
    // neither breaks the page nor adds to onPage.
    void line(const std::string& t, bool reset, int need, int reserve, bool skip) {
        escLooks.push_back(bytes.size());
        start(reset, need);
        const bool centred = !t.empty() && t[0] == '\x03';
        if (!(centred && skip)) {
            // The break comes only when another line is really to be printed. A page filled to
            // exactly 59 lines gets no form feed here until then.
            if (onPage == linesPerPage) {
                bytes += '\f';
                ++page;
                header();
            }
            // A centred line has its mark replaced by a space, and its line end is counted in the
            // width of 80, which shifts the text slightly left. Other lines get a margin of five
            // spaces, so chart column c is paper column c + 5.
            const std::string out = (centred ? " " + t.substr(1) : "     " + t) + "\r\n";
            bytes += centred ? centredIn(out, 80) : out;
            ++onPage;
        }
        eject(reserve);
    }
    // Pairs the percentage with the number of looks so far. The introduction has 37 lines, so the
    // first pair of a whole report is (15, 37).
    void progress(int percent) { told.emplace_back(percent, int(escLooks.size())); }

    std::string bytes;
    std::vector<size_t> escLooks;
    std::vector<std::pair<int, int>> told;

private:
    // A need of 0 prints no header and a positive one always does. A negative need prints one only
    // when fewer than -need lines are on the page: -1 means only at the top of a fresh page.
    void start(bool reset, int need) {
        if (reset) {
            page = 1;
            onPage = 0;
        }
        if (need == 0 || (need < 0 && onPage >= -need)) return;
        header();
    }
    // onPage is set rather than added to, because a header opens the page's count: two lines on
    // page one, three where the page number is printed.
    void header() {
        bytes += centredIn(reportTitleText, 79);
        if (page == 1) {
            bytes += "\r\n\r\n";
            onPage = 2;
        } else {
            bytes += "\r\n" + centredIn("Page " + std::to_string(page), 79) + "\r\n\r\n";
            onPage = 3;
        }
    }
    // A reserve of 0 never ejects and a positive one always does. A negative one ejects when fewer
    // than that many lines would stay free or exactly that many: with -7 the limit is 59 - 7 = 52,
    // so 51 lines stay and 52 eject. The next header is left to the next start.
    void eject(int reserve) {
        if (reserve == 0 || (reserve < 0 && onPage < linesPerPage + reserve)) return;
        bytes += '\f';
        ++page;
        onPage = 0;
    }
    int page = 1;
    // Lines used on the current page, header included; 0 means nothing is on it yet.
    int onPage = 0;
};

// Overwrites in place, so the columns after the text keep their positions. The text has to fit,
// since replacing past the end would lengthen the line.
void put(std::string& line, int at, const std::string& text) {
    line.replace(size_t(at), text.size(), text);
}

// Builds the five lines of a scale: labels, two marker lines, the arrow and a blank line. The
// width of 63 leaves room for the arrow's right side when the value is 100 and its column is 61.
std::vector<std::string> scaleChart(const std::string& left, const std::string& centre,
                                    const std::string& right, int value) {
    std::string ticks(63, ' ');
    for (int c = 6; c <= 60; c += 3)
        ticks[size_t(c)] = '|';
    ticks[33] = '+';
    std::vector<std::string> lines = {std::string(63, ' '), ticks, ticks, std::string(63, ' '), ""};
    put(lines[0], 5, left);
    put(lines[0], 33 - int(centre.size()) / 2, centre);
    put(lines[0], 62 - int(right.size()), right);
    const size_t c = size_t(column(value));
    // The stars go in after the ticks and replace what stands there; a value of 0 covers the '+'
    // at column 33.
    lines[1][c] = lines[2][c] = '*';
    lines[3][c - 1] = '/';
    lines[3][c] = '|';
    lines[3][c + 1] = '\\';
    return lines;
}

struct Overlay {
    int row;
    int column;
    const char* text;
};

// Builds 24 lines: the plot in rows 0 to 20, whose axes cross at row 10 and column 33, then three
// lines below it. axisStart is a parameter because the horizontal axis of the positions chart
// begins one column further left than that of the others.
std::vector<std::string> nolanChart(int axisStart = 5, const std::vector<Overlay>& texts = {}) {
    std::vector<std::string> lines;
    for (int r = 0; r <= 20; ++r) {
        std::string l(62, ' ');
        if (r == 10) {
            for (int c = axisStart; c <= 61; ++c)
                l[size_t(c)] = '-';
            l[33] = '+';
        } else {
            l[33] = '|';
        }
        if (r >= 6 && r <= 13) l[2] = "PERSONAL"[r - 6];
        lines.push_back(l);
    }
    lines.push_back(std::string(62, ' '));
    lines.push_back(std::string(62, ' '));
    put(lines[22], 30, "ECONOMIC");
    lines.push_back("");
    for (const Overlay& o : texts)
        put(lines[size_t(o.row)], o.column, o.text);
    return lines;
}

// Takes both scores with their signs unchanged, unlike the personal scale, since row() already
// puts high personal scores at the top.
std::vector<std::string> markedNolanChart(int e, int p) {
    std::vector<std::string> lines = nolanChart();
    const int r = row(p);
    const size_t c = size_t(column(e));
    lines[size_t(r)][c] = '*';
    // Columns 3 and 4 are a plain shaft, and arrow heads fill column 5 up to the mark. At economic
    // -100 the mark is itself in column 5, so no head is drawn.
    lines[size_t(r)][3] = lines[size_t(r)][4] = '-';
    for (size_t x = 5; x < c; ++x)
        lines[size_t(r)][x] = '>';
    // The vertical arrow runs from row 20 up to just below the mark, with its shaft in row 21. At
    // personal -100 the mark is in row 20 and only the shaft remains.
    for (int y = r + 1; y <= 20; ++y)
        lines[size_t(y)][c] = '^';
    lines[21][c] = '|';
    return lines;
}

const std::vector<Overlay> quadrantTexts = {
    {3, 16, "LIBERAL"},           {3, 42, "LIBERTARIAN"},       {5, 11, "Personal freedom"},
    {5, 40, "Personal freedom"},  {6, 11, "Economic control"},  {6, 40, "Economic freedom"},
    {14, 15, "POPULIST"},         {14, 42, "CONSERVATIVE"},     {16, 11, "Personal control"},
    {16, 40, "Personal control"}, {17, 11, "Economic control"}, {17, 40, "Economic freedom"},
};
const std::vector<Overlay> positionTexts = {
    {1, 49, "Libertarians"},     {2, 6, "Socialists"},     {6, 19, "Democrats"},
    {14, 37, "Republicans"},     {15, 5, "Communists"},    {18, 15, "Fascists"},
    {18, 44, "Religious Right"}, {20, 4, "Totalitarians"},
};

// Values from -32 to 32 inclusive count as the middle, so 33 and -33 are the first to lean to a
// side.
std::string verdict(int value, const char* below, const char* middle, const char* above) {
    const char* end = value < -32 ? below : value > 32 ? above : middle;
    return std::string("\x03Your views in this area tend to ") + end + ".";
}

// A score has to pass 32 in size on at least one axis to leave the centrist page; the other axis
// then only supplies its sign. A zero there goes to the liberal or the conservative page: p 50, e
// 0 is liberal and p 0, e 40 conservative. The four regions do not overlap, so the order of the
// tests does not change the result.
const ResultPage& quadrantPageFor(int p, int e) {
    if ((p > 32 && e <= 0) || (e < -32 && p >= 0)) return liberalPage;
    if ((p < -32 && e >= 0) || (e > 32 && p <= 0)) return conservativePage;
    if ((p < -32 && e < 0) || (e < -32 && p < 0)) return populistPage;
    if ((p > 32 && e > 0) || (e > 32 && p > 0)) return libertarianPage;
    return centristPage;
}

struct Scores {
    int personal, economic, foreign;
};

// Prints the line and a blank one after it, which makes two looks for Esc. Only the first line may
// call for a header.
void introLine(Paper& paper, const std::string& line, int need = 0) {
    paper.line(line, false, need, 0, false);
    paper.line("", false, 0, 0, false);
}

// The order of calls here is the order on paper. Adding, dropping or moving a step shifts the Esc
// looks and progress pairs of everything after it, not just the bytes.
Paper expectedReport(const Scores& s) {
    Paper paper;
    // The personal and foreign scales run opposite to their scores, so both are negated for the
    // chart and the verdict. The quadrant page and the Nolan chart get the scores as they are.
    const int e = s.economic, p = -s.personal, f = -s.foreign;
    paper.text(introductionPage.lines, true, 1, 0, true);
    paper.progress(15);
    introLine(paper, "\x03Here's where your economic position falls:");
    paper.text(scaleChart("Left", "Center", "Right", e), 0);
    paper.progress(20);
    introLine(paper, verdict(e, "the left", "the center", "the right"));
    paper.text(personalPage.lines, false, 0, 0, true);
    paper.progress(25);
    introLine(paper, "\x03Here's where your personal position falls:");
    paper.text(scaleChart("Left", "Center", "Right", p), 0);
    paper.progress(30);
    introLine(paper, verdict(p, "the left", "the center", "the right"));
    paper.text(togetherPage.lines, false, 0, 0, true);
    paper.progress(40);
    paper.text(nolanChart(5, quadrantTexts), 0);
    paper.progress(50);
    introLine(paper, "\x03Here are some specific positions on this chart:");
    // The reserve of 1 ends the page after this chart, and the need of 1 on the following
    // introduction opens the next one with a header.
    paper.text(nolanChart(4, positionTexts), 1);
    paper.progress(60);
    introLine(paper, "\x03Here's where your position falls:", 1);
    paper.text(markedNolanChart(s.economic, s.personal), 0);
    paper.progress(70);
    paper.text(quadrantPageFor(s.personal, s.economic).lines, false, 0, 0, true);
    paper.progress(80);
    // These two steps work together: if at least 52 lines are used after this page, it ejects, and
    // the need of -1 below then prints a header. Otherwise the foreign policy chart follows on the
    // same page without one.
    paper.text(foreignPolicyPage.lines, false, 0, -7, true);
    paper.progress(90);
    introLine(paper, "\x03Here's where your foreign policy position falls:", -1);
    paper.text(scaleChart("Isolationist", "Centrist", "Interventionist", f), 0);
    paper.progress(95);
    introLine(paper, verdict(f, "isolationism", "the center", "interventionism"));
    paper.text(conclusionPage.lines, false, 0, 0, true);
    paper.progress(98);
    paper.text({"", "\x03This report was generated using Quorvane version 3.00.",
                "\x03"
                "Copyright (C) 1993 Idris Vanterpool. All rights reserved."},
               1);
    paper.progress(100);
    return paper;
}

// The casts are required: braces do not allow an int variable to narrow to int16_t.
ReportScores scoresOf(const Scores& s) {
    return ReportScores{int16_t(s.personal), int16_t(s.economic), int16_t(s.foreign)};
}

// The printed lines, without their line ends.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : bytes) {
        if (c == '\n') {
            // Only the carriage return that ends the line is removed. Form feeds are dropped
            // further down, as they stand directly before the header text and would otherwise
            // become part of its line.
            if (!current.empty() && current.back() == '\r') current.pop_back();
            lines.push_back(current);
            current.clear();
        } else if (c != '\f') {
            current += c;
        }
    }
    return lines;
}

// --- the machine ----------------------------------------------------------------------------

// Remembers the progress values it is told and the application's turn (events read) at each.
class ProgressListener : public View {
public:
    explicit ProgressListener(const ScriptedApp* app)
        : View(Point{0, 0}, Point{10, 10}, 0), app(app) {}
    // The broadcast carries the percentage itself in infoPtr, not a pointer to it. The turn count
    // is taken at that moment, which shows whether the value came before or after the lines of its
    // step were read for.
    void handleEvent(Event& event) override {
        if (event.what == evBroadcast && event.command == cmPrintProgress)
            told.emplace_back(int(reinterpret_cast<uintptr_t>(event.infoPtr)), app->turns);
    }
    const ScriptedApp* app;
    std::vector<std::pair<int, int>> told;
};

ProgressWindow* progressWindowOnDesktop() {
    for (View* v = desktop->first; v; v = v->next)
        if (auto* box = dynamic_cast<ProgressWindow*>(v)) return box;
    return nullptr;
}

// A headless machine in mode 18 with an application and a desktop, its printer writing to a
// file of the test's own (or set otherwise), and a host script for the modal boxes.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { start("file:" + outputPath(), {}); }
    void TearDown() override {
        freeChartBuffer();
        destroyView(app);
        app = nullptr;
        removeInput();
    }

    // Can be called again inside a test to swap the printer or the script, so it first destroys
    // the application that SetUp made.
    void start(const std::string& printer, const std::vector<std::string>& steps) {
        destroyView(app);
        // Deletes what an earlier run left under this name, so that the test reads only its own
        // output. The prefix "file:" is five characters long, and what follows is the path.
        if (printer.rfind("file:", 0) == 0) std::remove(printer.substr(5).c_str());
        printerPath = printer.rfind("file:", 0) == 0 ? printer.substr(5) : "";
        HostSettings settings = scriptedHostSettings(steps);
        settings.printer = printer;
        startHeadlessHost(settings);
        criticalErrorBox.installHandler();
        app = new ScriptedApp("Report test");
        desktop = new Desktop(Point{0, 30}, Point{640, 420}, 3);
        app->insert(desktop);
    }

    std::string printed() const {
        // Bytes may still be buffered in the host's printer, and the file would then read short.
        Host::get().printer.flush();
        return readWholeFile(printerPath);
    }

    static std::string outputPath() { return testOutputFile("report-" + testName() + ".prn"); }

    ScriptedApp* app = nullptr;
    std::string printerPath;
};

const uint16_t frameScheme[Frame::schemeSize] = {11, 10, 1, 11, 0};

// --- the whole report -----------------------------------------------------------------------

struct ReportCase {
    Scores scores;
    bool sample; // kept in the build folder as the sample report
};

class FullReportTest : public ReportTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(FullReportTest, PrintsEveryStepUnderPageHeaders) {
    const ReportCase& c = GetParam();
    if (c.sample) start("file:" + testOutputFile("report-sample.txt"), {});
    // Kept past the window's lifetime, so after the run it may only be compared with null, not
    // followed. What the test needs from the window is copied during the run.
    ProgressWindow* seen = nullptr;
    int32_t total = 0;
    int lastBar = -1;
    bool barGrew = true;
    app->onTurn = [&](int) {
        ProgressWindow* box = progressWindowOnDesktop();
        if (!seen && box) {
            seen = box;
            total = box->total;
        }
        // Turns without the window, or with another one, are left out of the bar check. The bar
        // may stand still between turns but may not shrink.
        if (!box || box != seen) return;
        barGrew = barGrew && box->bar->size.x >= lastBar;
        lastBar = box->bar->size.x;
        EXPECT_EQ(std::vector<uint16_t>(box->frame->scheme, box->frame->scheme + 5),
                  std::vector<uint16_t>(frameScheme, frameScheme + 5));
        EXPECT_STREQ(box->title, "Press ESC to cancel");
    };

    EXPECT_TRUE(runReport(scoresOf(c.scores), frameScheme));

    const Paper paper = expectedReport(c.scores);
    const std::string out = printed();
    EXPECT_EQ(out, paper.bytes);
    ASSERT_NE(seen, nullptr) << "a progress window while printing";
    EXPECT_EQ(total, 100);
    EXPECT_TRUE(barGrew);
    EXPECT_GT(lastBar, 0);
    EXPECT_EQ(progressWindowOnDesktop(), nullptr) << "and gone afterwards";
    EXPECT_EQ(chartLines()[0], nullptr) << "the chart buffer is freed";
    // Two form feeds are fixed, after the positions chart and at the end, so a third has to come
    // from a page filling up.
    EXPECT_GT(std::count(out.begin(), out.end(), '\f'), 2) << "the report spans pages";

    // The pages' instruction lines stay off the paper.
    for (const ResultPage* page :
         {&introductionPage, &personalPage, &togetherPage, &liberalPage, &conservativePage,
          &populistPage, &libertarianPage, &centristPage, &foreignPolicyPage, &conclusionPage})
        for (const char* const* l = page->lines; *l; ++l)
            if ((*l)[0] == '\x03') {
                // The search starts after the mark, because paper shows a space in its place and a
                // search for the mark would never match.
                EXPECT_EQ(out.find(*l + 1), std::string::npos) << *l;
            }
}

// Together the scores reach all five quadrant pages: liberal, centrist, libertarian, conservative
// and populist, in this order. Several stand right at the limit, such as economic 33, which leans
// right, and foreign 32, which is shown as -32 and stays in the centre.
INSTANTIATE_TEST_SUITE_P(Scores, FullReportTest,
                         ::testing::Values(ReportCase{{20, -45, 60}, true},
                                           ReportCase{{0, 0, 0}, false},
                                           ReportCase{{100, 100, -100}, false},
                                           ReportCase{{-50, 33, 32}, false},
                                           ReportCase{{-33, -80, -33}, false}));

TEST_F(ReportTest, PersonalScoreZeroMarksTheCentreAndSaysSo) {
    ASSERT_TRUE(printReport(ReportScores{0, 70, -40}, nullptr));
    const std::vector<std::string> lines = linesOf(printed());
    size_t at = 0;
    while (at < lines.size() && lines[at].find("Here's where your personal") == std::string::npos)
        ++at;
    // The offsets count from the introduction line and hold only while no page header falls
    // between it and the verdict seven lines later.
    ASSERT_LT(at + 8, lines.size());
    // The intro line, an empty line, then the chart: labels, two marker lines, the arrow.
    const std::string& marker = lines[at + 3];
    EXPECT_EQ(marker.substr(5 + 33, 1), "*") << marker;
    EXPECT_EQ(lines[at + 5].substr(5 + 32, 3), "/|\\");
    const std::string& sentence = lines[at + 7];
    const std::string ending = "tend to the center.";
    ASSERT_GE(sentence.size(), ending.size());
    EXPECT_EQ(sentence.substr(sentence.size() - ending.size()), ending) << sentence;
}

TEST_F(ReportTest, ProgressIsToldAfterItsSteps) {
    auto* listener = new ProgressListener(app);
    const Scores s{-10, 40, 90};
    ASSERT_TRUE(printReport(scoresOf(s), listener));
    // The pairs match only if the report reads exactly one event per line, printed or left out, so
    // this checks the pace of the reads as well as the order of the values.
    EXPECT_EQ(listener->told, expectedReport(s).told);
    destroyView(listener);
}

// The entry point of "Print the results": the survey's scores, the window's frame colours.
TEST_F(ReportTest, PrintResultsReportsTheSurveyInItsWindowsColours) {
    const std::filesystem::path temp = makeTempFolder("report_test");
    ASSERT_FALSE(temp.empty());
    const std::string folder = temp.string() + "/";
    std::ofstream(folder + questionFileName, std::ios::binary)
        << "A personal question\r\n1\r\n1\r\nAn economic question\r\n1\r\n2\r\n"
           "A foreign question\r\n1\r\n3\r\n";
    const std::string savedDirectory = programDirectory;
    // The folder is switched only while the window is constructed, then put back and deleted. The
    // window must therefore have its questions by then, which the assertion below confirms.
    programDirectory = folder;
    // Differs from frameScheme in its first two colours, so a box drawn in a fixed scheme would
    // not pass.
    const uint16_t scheme[Frame::schemeSize] = {14, 8, 1, 11, 0};
    auto* window = new SurveyWindow(Point{10, 10}, Point{600, 380}, 5, scheme, 3);
    programDirectory = savedDirectory;
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(window->valid(0) && window->hasQuestion());
    // Scores sum x 100 / weight: personal 50, economic -25, foreign 100.
    const int16_t sums[3] = {2, -1, 4};
    for (int axis = 0; axis < 3; ++axis) {
        window->state.sum[axis] = sums[axis];
        window->state.weight[axis] = 4;
    }
    std::vector<uint16_t> boxScheme;
    app->onTurn = [&](int) {
        ProgressWindow* box = progressWindowOnDesktop();
        if (box && boxScheme.empty())
            boxScheme.assign(box->frame->scheme, box->frame->scheme + Frame::schemeSize);
    };

    EXPECT_TRUE(printResults(window));
    EXPECT_EQ(printed(), expectedReport(Scores{50, -25, 100}).bytes);
    EXPECT_EQ(boxScheme, std::vector<uint16_t>(scheme, scheme + Frame::schemeSize));
    destroyView(window);
}

// --- charts ---------------------------------------------------------------------------------

std::vector<std::string> loaded() {
    // The lines are copied, so a result stays usable after the chart buffer is loaded again or
    // freed.
    std::vector<std::string> lines;
    for (const char* const* l = chartLines(); *l; ++l)
        lines.push_back(*l);
    return lines;
}

struct ScaleCase {
    int value;
    int markerColumn;
};

class ScaleChartTest : public ReportTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleChartTest, MarkerAndArrowStandAtTheValuesColumn) {
    const ScaleCase& c = GetParam();
    ASSERT_TRUE(loadChart(scaleChartTemplate));
    // The value goes to the chart with its sign unchanged; negating the foreign score is left to
    // the report.
    markScaleChart(foreignLabels, int16_t(c.value));
    const std::vector<std::string> lines = loaded();
    EXPECT_EQ(lines, scaleChart("Isolationist", "Centrist", "Interventionist", c.value));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1][size_t(c.markerColumn)], '*');
    EXPECT_EQ(lines[3].substr(size_t(c.markerColumn) - 1, 3), "/|\\");
}

// Covers both ends, the centre and rounding: 1 gives 28.28, then 28 + 5 = 33, the same column as
// 0.
INSTANTIATE_TEST_SUITE_P(Values, ScaleChartTest,
                         ::testing::Values(ScaleCase{0, 33}, ScaleCase{100, 61}, ScaleCase{-100, 5},
                                           ScaleCase{33, 42}, ScaleCase{-33, 23},
                                           ScaleCase{1, 33}));

struct NolanCase {
    int economic, personal;
};

class NolanChartTest : public ReportTest, public ::testing::WithParamInterface<NolanCase> {};

TEST_P(NolanChartTest, ArrowsLeadToTheMark) {
    const NolanCase& c = GetParam();
    ASSERT_TRUE(loadChart(nolanChartTemplate));
    markNolanChart(int16_t(c.economic), int16_t(c.personal));
    EXPECT_EQ(loaded(), markedNolanChart(c.economic, c.personal));
}

// Two opposite corners, the centre and two points inside. Economic 37 and personal -55 fall at
// column 43 and row 15, both after dropping a fraction.
INSTANTIATE_TEST_SUITE_P(Positions, NolanChartTest,
                         ::testing::Values(NolanCase{-100, 100}, NolanCase{100, -100},
                                           NolanCase{0, 0}, NolanCase{37, -55},
                                           NolanCase{-20, 45}));

TEST_F(ReportTest, NolanCornerMarkHasNoArrowHeadsAndAFullShaft) {
    ASSERT_TRUE(loadChart(nolanChartTemplate));
    markNolanChart(-100, 100);
    const std::vector<std::string> lines = loaded();
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0].substr(3, 3), "--*");
    for (const std::string& l : lines)
        EXPECT_EQ(l.find('>'), std::string::npos) << l;
    for (size_t r = 1; r <= 20; ++r)
        EXPECT_EQ(lines[r][5], '^') << r;
    EXPECT_EQ(lines[21][5], '|');
}

TEST_F(ReportTest, FixedChartsMatchTheirLayout) {
    ASSERT_TRUE(loadChart(quadrantChartTemplate));
    EXPECT_EQ(loaded(), nolanChart(5, quadrantTexts));
    ASSERT_TRUE(loadChart(positionsChartTemplate));
    EXPECT_EQ(loaded(), nolanChart(4, positionTexts));
    // A shorter chart after a longer one ends where it ends.
    ASSERT_TRUE(loadChart(scaleChartTemplate));
    // The buffer held 24 lines before this, so a missing end marker would let old chart lines show
    // through.
    EXPECT_EQ(loaded().size(), 5u);
}

// --- pages ----------------------------------------------------------------------------------

std::string firstHeader() {
    return centredIn(reportTitleText, 79) + "\r\n\r\n";
}
std::string laterHeader(int page) {
    return centredIn(reportTitleText, 79) + "\r\n" + centredIn("Page " + std::to_string(page), 79) +
           "\r\n\r\n";
}

TEST_F(ReportTest, PassingLineFiftyNineContinuesUnderAPageTwoHeader) {
    std::string expected = firstHeader();
    for (int i = 1; i <= 60; ++i) {
        const std::string text = "Line " + std::to_string(i);
        ASSERT_TRUE(printReportLine(text.c_str(), i == 1, i == 1, 0, 0));
        if (i == 58) expected += "\f" + laterHeader(2);
        expected += "     " + text + "\r\n";
    }
    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(pageNumber, 2);
    EXPECT_EQ(pageLine, 3 + 3);
}

struct PageCase {
    int16_t lineBefore;
    int16_t need;    // for startPageIfNeeded
    int16_t reserve; // then for ejectIfNeeded
    bool header;
    bool formFeed;
};

class PageHandlingTest : public ReportTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageHandlingTest, HeadersAndFormFeedsComeWhenTheyAreNeeded) {
    const PageCase& c = GetParam();
    pageNumber = 3;
    // The globals are set directly, so each case starts in the middle of a report on page 3, where
    // a header has three lines and a page number.
    pageLine = c.lineBefore;
    ASSERT_TRUE(startPageIfNeeded(0, c.need));
    // Noted between the two calls, because a form feed sets the line count back to 0 and would
    // hide what the header did.
    const int16_t afterHeader = pageLine;
    ASSERT_TRUE(ejectIfNeeded(c.reserve));
    EXPECT_EQ(printed(), (c.header ? laterHeader(3) : "") + (c.formFeed ? "\f" : ""));
    EXPECT_EQ(afterHeader, c.header ? 3 : c.lineBefore);
    EXPECT_EQ(pageNumber, c.formFeed ? 4 : 3);
    if (c.formFeed) {
        EXPECT_EQ(pageLine, 0);
    }
}

// The pairs 0 and 1 with a need of -1, and 51 and 52 with a reserve of -7, stand on either side of
// their limits. In the last case a header and a form feed follow each other: the count goes from 0
// to 3 and back to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageHandlingTest,
    ::testing::Values(PageCase{0, 0, 0, false, false}, PageCase{30, 1, 0, true, false},
                      PageCase{0, -1, 0, true, false}, PageCase{1, -1, 0, false, false},
                      PageCase{51, 0, -7, false, false}, PageCase{52, 0, -7, false, true},
                      PageCase{59, 0, -7, false, true}, PageCase{0, 0, 1, false, true},
                      PageCase{0, -1, 1, true, true}));

TEST_F(ReportTest, InstructionLinesAreLeftOutOnlyWhenAsked) {
    const char* page[] = {"\x03Press SPACE to go on", "Plain", nullptr};
    ASSERT_TRUE(printReportText(page, 1, 0, 0, 1));
    ASSERT_TRUE(printReportText(page, 0, 0, 0, 0));
    EXPECT_EQ(printed(),
              "     Plain\r\n" + centredIn(" Press SPACE to go on\r\n", 80) + "     Plain\r\n");
    // One line from the first call and two from the second; the line left out is not counted.
    EXPECT_EQ(pageLine, 3);
}

TEST_F(ReportTest, GraphicCharactersArePrintedAsPlainText) {
    // Each byte is replaced by exactly one character, which keeps the line's length and so the
    // columns of anything drawn with such characters.
    ASSERT_TRUE(printReportLine("\xC9\xCD\xC4\xBB\xB3\xBA\x10\xAF\x11\xAE\x1E\x1F\xB0\xB2\xF9\xFE"
                                "\xC5 ok",
                                1, 0, 0, 0));
    EXPECT_EQ(printed(), "     +--+||>><<^v::##+ ok\r\n");
}

// --- stopping -------------------------------------------------------------------------------

class EscTest : public ReportTest, public ::testing::WithParamInterface<int> {};

// Keys other than Esc read before it are lost. The parameter is the read that finds Esc; 0 is
// the last read of the report.
TEST_P(EscTest, EscStopsTheReportBeforeTheNextLine) {
    const Scores s{45, 10, -70};
    const Paper paper = expectedReport(s);
    // For these scores the report looks for Esc 251 times, so 0 stands for read 251. Using the
    // model's count keeps the last case right when the page texts change.
    const int escAt = GetParam() ? GetParam() : int(paper.escLooks.size());
    ASSERT_LE(size_t(escAt), paper.escLooks.size());
    // Esc is posted in the very turn that should read it. Before that, every third read finds an
    // ordinary key, which the report has to take and ignore without stopping.
    app->onTurn = [&](int read) {
        if (read == escAt)
            postEvent(keyEvent(kbEsc));
        else if (read < escAt && read % 3 == 0)
            postEvent(keyEvent('x'));
    };
    EXPECT_FALSE(runReport(scoresOf(s), frameScheme));

    // Looks are counted from 1 and the offsets from 0. For read 1 the offset is 0, so not even the
    // first header is on paper.
    EXPECT_EQ(printed(), paper.bytes.substr(0, paper.escLooks[size_t(escAt) - 1]));
    EXPECT_EQ(app->turns, escAt) << "nothing read after Esc";
    EXPECT_EQ(eventQueue.size(), 0);
    EXPECT_EQ(progressWindowOnDesktop(), nullptr);
    EXPECT_EQ(chartLines()[0], nullptr);
}

// The first line, a left-out instruction line, a line of the positions chart, the last line.
INSTANTIATE_TEST_SUITE_P(Reads, EscTest, ::testing::Values(1, 37, 160, 0));

// With no printer attached the page header's first byte raises "not ready"; the script answers
// the critical-error box with Esc (Cancel), which fails the write.
TEST_F(ReportTest, PrinterNotReadyEndsTheReportAtTheFirstWrite) {
    // The script has a single key, enough for one error box.
    start("none", {"key Esc"});
    int shown = 0;
    bool wasModal = false;
    std::string message;
    app->onTurn = [&](int) {
        // The null test matters when the box has no dialog yet: without it, no modal view and no
        // dialog would compare as equal. Counting only the change to modal keeps a box that stays
        // up for several turns from counting more than once.
        const bool modal = modalView && modalView == criticalErrorBox.dialog;
        if (modal && !wasModal) {
            ++shown;
            message = criticalErrorBox.textView->text;
        }
        wasModal = modal;
    };
    EXPECT_FALSE(runReport(ReportScores{10, 10, 10}, frameScheme));
    EXPECT_EQ(shown, 1) << "one byte tried, once";
    EXPECT_EQ(message, "\x03Printer not responding (15h)");
    EXPECT_EQ(progressWindowOnDesktop(), nullptr);
    EXPECT_EQ(chartLines()[0], nullptr);
}

} // namespace

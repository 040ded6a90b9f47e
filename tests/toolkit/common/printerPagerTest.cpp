/*
 * Drives PrinterPager with a write callback that collects the output in a string, so the exact
 * bytes of titles, lines and page breaks can be compared. A caller prints an optional title, then
 * pairs each printLine with a countLine, and ends with finish. Counting, not printing, brings on
 * the page breaks. The paper and the failure countdown are shared globals that the fixture resets
 * before each test. The layouts carry the margins, line ends and centring rules in which the
 * printouts differ.
 */
#include "toolkit/common/PrinterPager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The paper: what reached the printer. The printer can be told to fail one write.
std::string paper;
// Counts the writes that still succeed: 0 makes the next write fail, 1 the one after it.
int writesBeforeFailure = -1; // -1: no write fails

bool toPaper(const char* text) {
    if (writesBeforeFailure == 0) {
        // The failure disarms itself, so later writes succeed until a test sets the countdown
        // again.
        writesBeforeFailure = -1;
        return false;
    }
    if (writesBeforeFailure > 0) --writesBeforeFailure;
    paper += text;
    return true;
}

// The layouts of the programs' printouts: the survey's help and about texts, its report, and
// the prompt builder's texts.
const PrintLayout surveyText{.margin = 10, .centredLead = 1, .lineEnd = "\n\r", .write = toPaper};
const PrintLayout surveyReport{.margin = 5, .write = toPaper};
const PrintLayout promptText{.margin = 11,
                             .centred = CentredLines::overText,
                             .textWidth = 56,
                             .plainAscii = false,
                             .write = toPaper};

std::string blanks(int n) {
    return std::string(size_t(n), ' ');
}

class PrinterPagerTest : public ::testing::Test {
protected:
    // Both globals outlive a test, so output or a pending failure left by one would otherwise leak
    // into the next.
    void SetUp() override {
        paper.clear();
        writesBeforeFailure = -1;
    }
};

// --- the title block -----------------------------------------------------------------------

TEST_F(PrinterPagerTest, TitleIsCentredInSeventyNineColumnsBetweenCrAndCrLfLf) {
    struct Case {
        const char* title;
        std::string printed;
    };
    // The blanks are half of what 79 columns leave, rounded down: (79 - 4) / 2 = 37 for "Help",
    // (79 - 12) / 2 = 33 for "Kivoran Help". A null title prints like an empty one.
    const Case cases[] = {
        {"Help", "\r" + blanks(37) + "Help\r\n\n"},
        {"Kivoran Help", "\r" + blanks(33) + "Kivoran Help\r\n\n"},
        {"", "\r" + blanks(39) + "\r\n\n"},
        {nullptr, "\r" + blanks(39) + "\r\n\n"},
        {"A title wider than the page, which is printed from its first column without any blanks",
         "\rA title wider than the page, which is printed from its first column without any "
         "blanks\r\n\n"},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so the loop has to empty the paper between cases
        // itself.
        paper.clear();
        PrinterPager pager(surveyText);
        EXPECT_TRUE(pager.printTitle(c.title));
        EXPECT_EQ(paper, c.printed) << (c.title ? c.title : "(null)");
        EXPECT_EQ(pager.linesOnPage(), 2) << "the title and the empty line under it";
    }
}

// --- pages ---------------------------------------------------------------------------------

struct PagingCase {
    bool titled;
    int lines;
    // The title is not included: a titled page whose only content is the title counts as 0.
    std::vector<int> pages; // the text lines on each page, each page ended by a form feed
};

// Lets the test framework print a readable case when a parameterized test fails.
std::ostream& operator<<(std::ostream& out, const PagingCase& c) {
    return out << (c.titled ? "titled, " : "untitled, ") << c.lines << " lines";
}

class PagingTest : public PrinterPagerTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, PagesHoldFiftyNineLinesAndTheLastOneIsEjectedOnce) {
    const PagingCase& c = GetParam();
    PrinterPager pager(surveyReport);
    if (c.titled) {
        ASSERT_TRUE(pager.printTitle("T"));
    }
    for (int i = 0; i < c.lines; ++i) {
        ASSERT_TRUE(pager.printLine("x"));
        // printLine leaves the line count alone; without this call the text would run on with no
        // page break.
        ASSERT_TRUE(pager.countLine());
    }
    ASSERT_TRUE(pager.finish());

    std::vector<int> pages;
    size_t start = 0;
    // Cuts the paper at each form feed; start ends up behind the last one, so text left on an
    // unejected page shows in the check below.
    for (size_t feed; (feed = paper.find('\f', start)) != std::string::npos; start = feed + 1) {
        const std::string page = paper.substr(start, feed - start);
        // Neither the title "T" nor the blanks of the margin contain an x, so this counts text
        // lines only.
        pages.push_back(int(std::count(page.begin(), page.end(), 'x')));
    }
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(paper.substr(start), "") << "nothing after the last form feed";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PagingTest,
    ::testing::Values(PagingCase{true, 0, {0}}, PagingCase{true, 1, {1}},
                      PagingCase{true, 57, {57}}, PagingCase{true, 58, {57, 1}},
                      PagingCase{true, 116, {57, 59}}, PagingCase{true, 117, {57, 59, 1}},
                      PagingCase{false, 59, {59}}, PagingCase{false, 60, {59, 1}}));

TEST_F(PrinterPagerTest, AnEjectedPageIsNotEjectedAgainButAnExplicitEjectAlwaysFeeds) {
    PrinterPager pager(surveyReport);
    ASSERT_TRUE(pager.printTitle("T"));
    ASSERT_TRUE(pager.ejectPage());
    ASSERT_TRUE(pager.finish());
    EXPECT_EQ(std::count(paper.begin(), paper.end(), '\f'), 1);

    ASSERT_TRUE(pager.ejectPage());
    EXPECT_EQ(std::count(paper.begin(), paper.end(), '\f'), 2);
    EXPECT_EQ(pager.linesOnPage(), 0);
}

// --- lines ---------------------------------------------------------------------------------

struct LineCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    const PrintLayout* layout;
    std::string line;
    std::string printed;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) {
    return out << c.name;
}

class LineTest : public PrinterPagerTest, public ::testing::WithParamInterface<LineCase> {};

// Survey centring, worked for "Centre": lead 1, mark 1, text 6 and line end 2 make 10, and (80 -
// 10) / 2 = 35 blanks come before the lead and the mark's blank. The report has no lead, so 71 / 2
// also gives 35. The prompt text of 17 characters gets (56 - 17) / 2 = 19 blanks after its margin
// of 11. Text too wide for its space gets no centring blanks.
TEST_P(LineTest, EachProgramLaysOutItsLinesItsOwnWay) {
    const LineCase& c = GetParam();
    EXPECT_TRUE(PrinterPager(*c.layout).printLine(c.line.c_str()));
    EXPECT_EQ(paper, c.printed);
}

// A centred line on the survey's pages is centred in 80 columns with its lead, the blank of its
// mark and its line end; the prompt builder centres it over the text's 56 columns behind the
// margin.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LineTest,
    ::testing::Values(LineCase{"surveyCentred", &surveyText,
                               "\x03"
                               "Centre",
                               blanks(35) + "  Centre\n\r"},
                      LineCase{"surveyCentredMarkOnly", &surveyText, "\x03", blanks(38) + "  \n\r"},
                      LineCase{"surveyCentredWiderThanThePage", &surveyText,
                               "\x03" + std::string(78, 'c'), "  " + std::string(78, 'c') + "\n\r"},
                      LineCase{"reportCentred", &surveyReport,
                               "\x03"
                               "Centre",
                               blanks(35) + " Centre\r\n"},
                      LineCase{"promptCentred", &promptText, "\x03WHAT KIVORAN DOES",
                               blanks(11 + 19) + "WHAT KIVORAN DOES\r\n"},
                      LineCase{"promptCentredWiderThanTheText", &promptText,
                               "\x03" + std::string(60, 'c'),
                               blanks(11) + std::string(60, 'c') + "\r\n"},
                      LineCase{"surveyPlain", &surveyText, "abc", blanks(10) + "abc\n\r"},
                      LineCase{"reportPlain", &surveyReport, "abc", blanks(5) + "abc\r\n"},
                      LineCase{"promptPlain", &promptText, "abc", blanks(11) + "abc\r\n"},
                      LineCase{"surveyGraphicsTranslated", &surveyText, "\xC9\xCD\xBB\x03\xB3",
                               blanks(10) + "+-+ |\n\r"},
                      LineCase{"promptGraphicsAsTheyAre", &promptText, "\xC9\xCD\xBB\xB3",
                               blanks(11) + "\xC9\xCD\xBB\xB3\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- failures ------------------------------------------------------------------------------

TEST_F(PrinterPagerTest, AFailedWriteIsReportedAndTheTitleStopsAtIt) {
    PrinterPager pager(surveyText);
    writesBeforeFailure = 1; // the title itself, after the carriage return
    EXPECT_FALSE(pager.printTitle("Help"));
    EXPECT_EQ(paper, "\r") << "nothing more of the title block";

    writesBeforeFailure = 0;
    EXPECT_FALSE(pager.printLine("abc"));

    PrinterPager full(surveyText);
    // 58 counts stay just short of the break; the 59th has to write the form feed, and that write
    // is the one made to fail.
    for (int i = 0; i < 58; ++i)
        ASSERT_TRUE(full.countLine());
    writesBeforeFailure = 0;
    EXPECT_FALSE(full.countLine()) << "the page break";

    // Even a pager that has printed nothing writes a form feed in finish, so a failure can show
    // here. Only a page already ejected is left out.
    PrinterPager open(surveyText);
    writesBeforeFailure = 0;
    EXPECT_FALSE(open.finish()) << "the last form feed";
}

} // namespace

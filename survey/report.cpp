/*
 * Prints the scores as a paged text report, from runReport through printReport's three stages down
 * to single lines. Each step returns false on Esc or a failed write, and the && chains then skip
 * everything after it. The page routines share pageLine and pageNumber, which outlive a run, so
 * the first step has to reset them. Charts share one buffer: each is loaded, marked if it shows a
 * score, and printed before the next is loaded.
 */
#include "survey/report.h"

#include "survey/SurveyWindow.h"
#include "survey/reportCharts.h"
#include "survey/reportTexts.h"
#include "survey/resultPages.h"
#include "survey/scoring.h"
#include "toolkit/common/PrinterPager.h"
#include "toolkit/common/printText.h"
#include "toolkit/controls/ProgressWindow.h"
#include "toolkit/controls/printing.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/message.h"

#include <cstdint>
#include <cstdio>

int16_t pageLine = 0;
int16_t pageNumber = 1;

namespace {

constexpr char lineEnd[] = "\r\n";
constexpr int headerWidth = PrinterPager::titleWidth;
// Five blanks before an ordinary line; a centred line is centred on the page with its line end.
constexpr PrintLayout lineLayout{.margin = 5, .centred = CentredLines::onPage, .lineEnd = lineEnd};
// These counts must match the line ends that the header functions write: two on page 1, three on
// later pages. Otherwise pageLine drifts from the paper.
constexpr int16_t firstHeaderLines = 2;
constexpr int16_t laterHeaderLines = 3;

// The progress window of the print run counts percent.
constexpr int32_t progressTotal = 100;
// The survey window's frame colours, for a window that has no frame to take them from.
constexpr uint16_t surveyFrameScheme[Frame::schemeSize] = {11, 10, 1, 11, 0};

// After the foreign-policy page a new page begins when fewer than 8 lines are left on this one.
constexpr int16_t foreignPageReserve = -7;
// The foreign-policy scale's heading brings a header when its page has just begun.
constexpr int16_t headerAtTopOfPage = -1;

bool printFirstPageHeader() {
    return printCentered(reportTitle, headerWidth) && printText("\r\n\r\n");
}

bool printLaterPageHeader() {
    char number[16];
    std::snprintf(number, sizeof number, reportPageFormat, int{pageNumber});
    return printCentered(reportTitle, headerWidth) && printText(lineEnd) &&
           printCentered(number, headerWidth) && printText("\r\n\r\n");
}

// Reads one event where the program's views get theirs; only Esc means anything here.
bool escPressed() {
    // An event other than Esc that is read here is dropped, so keys pressed during printing are
    // not handled later.
    View* source = desktop ? static_cast<View*>(desktop) : application;
    if (!source) return false;
    Event event;
    source->getEvent(event);
    return event.what == evKeyDown && event.keyCode == kbEsc;
}

// The page number is raised before the header is printed, because the header shows it. pageLine
// starts at 3, the lines that the header takes.
bool newPageWithHeader() {
    if (!printText(formFeed)) return false;
    ++pageNumber;
    pageLine = laterHeaderLines;
    return printLaterPageHeader();
}

bool printOneLine(const char* text) {
    ++pageLine;
    return printTableLine(text, lineLayout);
}

void tellProgress(View* progress, int percent) {
    if (progress) message(progress, evBroadcast, cmPrintProgress, numberInfo(uint16_t(percent)));
}

// A step of the report that is followed by a progress value.
bool done(bool printed, View* progress, int percent) {
    // A failed step sends no progress value, and its false goes on to end the caller's && chain.
    if (printed) tellProgress(progress, percent);
    return printed;
}

// An explanatory page, without its instruction lines.
bool printPage(const ResultPage& page, int16_t reset, int16_t need, int16_t reserve) {
    // The final 1 is skipCentred: a page's instruction lines are its centred ones, so they are
    // recognised by their mark.
    return printReportText(page.lines, reset, need, reserve, 1);
}

// One of the report's own centred lines and the empty line under it.
bool printIntroLine(const char* line, int16_t need) {
    return printReportLine(line, 0, need, 0, 0) && printReportLine(emptyReportLine, 0, 0, 0, 0);
}

bool printChart(int16_t reserve) {
    return printReportText(chartLines(), 0, 0, reserve, 0);
}

// Loading comes first because the marks overwrite characters in the loaded copy; a fresh copy also
// removes the marks of the chart before.
bool printScale(const ScaleLabels& labels, int16_t value) {
    if (!loadChart(scaleChartTemplate)) return false;
    markScaleChart(labels, value);
    return printChart(0);
}

// Picks the ending by verdict and adds the full stop. With foreignWords and Verdict::right the
// line reads "Your views in this area tend to interventionism."
bool printVerdict(const VerdictWords& words, int16_t value) {
    static char sentence[96];
    const Verdict verdict = scaleVerdict(value);
    const char* end = verdict == Verdict::left    ? words.below
                      : verdict == Verdict::right ? words.above
                                                  : words.middle;
    std::snprintf(sentence, sizeof sentence, "%s%s.", verdictOpening, end);
    return printReportLine(sentence, 0, 0, 0, 0) && printReportLine(emptyReportLine, 0, 0, 0, 0);
}

bool printFixedChart(const char* const* chartTemplate, int16_t reserve) {
    return loadChart(chartTemplate) && printChart(reserve);
}

bool printNolanChart(int16_t economic, int16_t personal) {
    if (!loadChart(nolanChartTemplate)) return false;
    markNolanChart(economic, personal);
    return printChart(0);
}

// The introduction, the economic and the personal scales.
bool printScales(const ReportScores& s, View* progress) {
    // The scale and its verdict take the personal score with its sign turned, 10 becoming -10,
    // while the Nolan Chart and quadrantPage take it as it is.
    const int16_t personal = int16_t(-s.personal);
    // The only step that passes reset: it returns to page 1 and, with need 1, prints the first
    // header.
    return done(printPage(introductionPage, 1, 1, 0), progress, 15) &&
           printIntroLine(economicPositionLine, 0) &&
           done(printScale(leftRightLabels, s.economic), progress, 20) &&
           printVerdict(leftRightWords, s.economic) &&
           done(printPage(personalPage, 0, 0, 0), progress, 25) &&
           printIntroLine(personalPositionLine, 0) &&
           done(printScale(leftRightLabels, personal), progress, 30) &&
           printVerdict(leftRightWords, personal);
}

const ResultPage& quadrantPage(const ReportScores& s) {
    // The quadrant's number is the index, so quadrantPages must keep the order of quadrant's
    // values.
    return *quadrantPages[int(quadrant(s.personal, s.economic))];
}

// The Nolan Charts and the page of the user's quadrant.
bool printNolanCharts(const ReportScores& s, View* progress) {
    // The positions chart's reserve of 1 ends its page, and the next line's need of 1 prints the
    // new page's header. The two go together: ejectIfNeeded writes no header itself.
    return done(printPage(togetherPage, 0, 0, 0), progress, 40) &&
           done(printFixedChart(quadrantChartTemplate, 0), progress, 50) &&
           printIntroLine(specificPositionsLine, 0) &&
           done(printFixedChart(positionsChartTemplate, 1), progress, 60) &&
           printIntroLine(yourPositionLine, 1) &&
           done(printNolanChart(s.economic, s.personal), progress, 70) &&
           done(printPage(quadrantPage(s), 0, 0, 0), progress, 80);
}

// Foreign policy, the conclusion and the closing lines.
bool printForeignAndEnd(const ReportScores& s, View* progress) {
    const int16_t foreign = int16_t(-s.foreign);
    // If foreignPageReserve ejects the page, pageLine is 0 and headerAtTopOfPage brings a header;
    // otherwise pageLine is at least 1 and the heading follows on the same page. The closing
    // lines' reserve of 1 sends out the last page.
    return done(printPage(foreignPolicyPage, 0, 0, foreignPageReserve), progress, 90) &&
           printIntroLine(foreignPositionLine, headerAtTopOfPage) &&
           done(printScale(foreignLabels, foreign), progress, 95) &&
           printVerdict(foreignWords, foreign) &&
           done(printPage(conclusionPage, 0, 0, 0), progress, 98) &&
           done(printReportText(closingLines, 0, 0, 1, 0), progress, 100);
}

} // namespace

bool startPageIfNeeded(int16_t reset, int16_t need) {
    if (reset) {
        pageNumber = 1;
        pageLine = 0;
    }
    // With need -1 a header is printed only while pageLine is 0; with need -5 it is printed for 0
    // to 4 lines and left out from 5 on.
    if (need == 0 || (need < 0 && pageLine >= -need)) return true;
    pageLine = 0;
    if (pageNumber == 1) {
        pageLine = int16_t(pageLine + firstHeaderLines);
        return printFirstPageHeader();
    }
    pageLine = int16_t(pageLine + laterHeaderLines);
    return printLaterPageHeader();
}

bool ejectIfNeeded(int16_t reserve) {
    // With 59 lines to a page and reserve -7, 51 printed lines stay on the page, while 52 leave
    // only 7 and bring the form feed.
    if (reserve == 0 || (reserve < 0 && pageLine < reportPageLines + reserve)) return true;
    if (!printText(formFeed)) return false;
    pageLine = 0;
    ++pageNumber;
    return true;
}

bool printReportLine(const char* text, int16_t reset, int16_t need, int16_t reserve,
                     int16_t skipCentred) {
    // Esc is looked for before anything of this line is written, a header or form feed included.
    if (escPressed()) return false;
    if (!startPageIfNeeded(reset, need)) return false;
    if (!text) text = "";
    if (!(isCentredLine(text) && skipCentred)) {
        // A full page is ended only when another line is to be printed, so a text that exactly
        // fills it does not leave an empty page behind. A skipped centred line does not get here
        // and starts no page.
        if (pageLine == reportPageLines && !newPageWithHeader()) return false;
        if (!printOneLine(text)) return false;
    }
    return ejectIfNeeded(reserve);
}

bool printReportText(const char* const* table, int16_t reset, int16_t need, int16_t reserve,
                     int16_t skipCentred) {
    if (!startPageIfNeeded(reset, need)) return false;
    // The lines pass zeros because the page start and the eject belong to the whole table. Only a
    // null entry ends it; an empty string prints as a blank line.
    for (const char* const* line = table; line && *line; ++line)
        if (!printReportLine(*line, 0, 0, 0, skipCentred)) return false;
    return ejectIfNeeded(reserve);
}

ReportScores reportScores(const SurveyState& state) {
    // The values are matched by position, so their order must follow the fields: personal,
    // economic, foreign.
    return ReportScores{axisScore(state, axisPersonal), axisScore(state, axisEconomic),
                        axisScore(state, axisForeign)};
}

bool printReport(const ReportScores& scores, View* progress) {
    return printScales(scores, progress) && printNolanCharts(scores, progress) &&
           printForeignAndEnd(scores, progress);
}

bool runReport(const ReportScores& scores, const uint16_t* frameScheme) {
    ProgressWindow* box =
        openPrintProgress(frameScheme ? frameScheme : surveyFrameScheme, progressTotal);
    const bool printed = printReport(scores, box);
    // The clean-up runs whether the report was finished or stopped, so no chart strings or
    // progress window outlive the run.
    freeChartBuffer();
    destroyView(box);
    if (desktop) desktop->drawView();
    return printed;
}

bool printResults(SurveyWindow* window) {
    if (!window) return false;
    // A window without a frame passes null, for which runReport uses surveyFrameScheme.
    return runReport(reportScores(window->state), window->frame ? window->frame->scheme : nullptr);
}

#pragma once
// The printed report of "Print the results": the results screens' explanatory pages (without
// their instruction lines), text-drawn scales and Nolan Charts with the user's marks, and the
// verdict sentences, as plain text on the printer, in pages of 59 lines each under a header.
// Every line is preceded by a look for Esc, and the first failed write (the printer's trouble
// having met the critical-error box first) or Esc ends the report at once: nothing more is
// printed, not even a form feed. A progress window on the desktop shows how far it has come.
//
// The line routines below keep the page state; the charts are built in reportCharts.h and the
// fixed texts live in reportTexts.h.

#include "survey/SurveyState.h"
#include "toolkit/common/PrinterPager.h"

#include <cstdint>

class SurveyWindow;
class View;

// Lines printed on the current page, and the page's number (from 1).
extern int16_t pageLine;
extern int16_t pageNumber;
// A page holds this many lines, its header included.
inline constexpr int16_t reportPageLines = PrinterPager::linesPerPage;

// All of these return false when printing stops: cancelled (Esc) or failed.
//
// reset: start again on page 1. need: print a page header (starting the page count of lines
// anew) when positive, or when negative and fewer than -need lines are on the page; 0: none.
// Page 1's header is the title; later pages add "Page n" under it.
bool startPageIfNeeded(int16_t reset, int16_t need);
// reserve: write a form feed (the next page begins) when positive, or when negative and at
// most -reserve lines are left on the page; 0: none.
bool ejectIfNeeded(int16_t reserve);
// Looks for Esc, starts a page if needed, prints text (with a left margin of five blanks, or,
// when it begins with character 3, centred in 80 columns: left out instead when skipCentred is
// set) after a form feed and a new header when the page is full, then ejects if needed.
bool printReportLine(const char* text, int16_t reset, int16_t need, int16_t reserve,
                     int16_t skipCentred);
// A table of lines ending with a null entry, each with printReportLine, between one
// startPageIfNeeded and one ejectIfNeeded.
bool printReportText(const char* const* table, int16_t reset, int16_t need, int16_t reserve,
                     int16_t skipCentred);

// The three scores the report shows (axisScore of each axis).
struct ReportScores {
    int16_t personal;
    int16_t economic;
    int16_t foreign;
};
ReportScores reportScores(const SurveyState& state);

// The report itself, from page 1 to the last form feed, telling progress (when not null) the
// percentage done with cmPrintProgress broadcasts. True when it was printed to the end. The
// chart buffer keeps its strings until freeChartBuffer.
bool printReport(const ReportScores& scores, View* progress);

// The print run: a progress window (with frameScheme's five colours; Esc cancels) in the
// desktop while the report prints, then the chart buffer freed, the window destroyed and the
// desktop redrawn. True when the report was printed to the end.
bool runReport(const ReportScores& scores, const uint16_t* frameScheme);
// The print run for the survey in window, its progress window in the colours of window's frame.
bool printResults(SurveyWindow* window);

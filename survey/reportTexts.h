#pragma once
// The fixed texts of the printed report: its title, the chart templates (each a table of lines
// ending with a null entry, copied into the chart buffer and marked there), the report's own
// centred lines (stored with character 3 in front) and the words of the verdict sentences.

// The title in every page header.
extern const char* const reportTitle;
// The second header line of every page after the first; filled with the page number.
extern const char* const reportPageFormat;

// Scale chart: four lines of 63 characters and an empty line. Line 0 takes the labels, lines 1
// and 2 the ticks ("+" at column 33, the centre), line 3 the arrow under the marker.
extern const char* const scaleChartTemplate[];
// Nolan Chart: rows 0 to 20 (the axes cross at row 10, column 33), a blank row 21, "ECONOMIC"
// in row 22 and an empty line, all rows 62 characters.
extern const char* const nolanChartTemplate[];
// The Nolan Chart with the quadrants' names, and with the labelled example positions (whose
// horizontal axis starts one column earlier). Both are printed as they are.
extern const char* const quadrantChartTemplate[];
extern const char* const positionsChartTemplate[];

// The labels of a scale chart: left from column 5, centre about column 33, right ending at
// column 61.
struct ScaleLabels {
    const char* left;
    const char* centre;
    const char* right;
};
extern const ScaleLabels leftRightLabels;
extern const ScaleLabels foreignLabels;

// The ends of a verdict sentence: below -32, from -32 to 32, above 32.
struct VerdictWords {
    const char* below;
    const char* middle;
    const char* above;
};
extern const VerdictWords leftRightWords;
extern const VerdictWords foreignWords;
// The sentence is this, the words chosen by the value, and ".".
extern const char* const verdictOpening;

// The report's own centred lines, each followed on paper by an empty line.
extern const char* const economicPositionLine;
extern const char* const personalPositionLine;
extern const char* const specificPositionsLine;
extern const char* const yourPositionLine;
extern const char* const foreignPositionLine;
// The line printed after each of them.
extern const char* const emptyReportLine;

// The report's last lines: an empty line, the version line and the rights notice.
extern const char* const closingLines[];

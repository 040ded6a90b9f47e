/*
 * Holds the report's fixed wording and its text-drawn charts. The tables end with a null entry,
 * and lines that begin with character 3 are printed centred. loadChart copies a template into the
 * chart buffer and the marking functions overwrite characters there by row and column, so the
 * templates stay unchanged, but their spacing is part of the layout that reportCharts.cpp counts
 * on.
 */
#include "survey/reportTexts.h"
#include "survey/credits.h"

const char* const reportTitle = "Quorvane Survey Results";
// Takes the one int that printLaterPageHeader passes. Its buffer has room for 16 characters with
// the ending null; "Page 32767" needs 11.
const char* const reportPageFormat = "Page %i";

// Row 0 takes the labels, rows 1 and 2 the "*" marks and row 3 the arrow. The blank rows must keep
// their full width, because putChar ignores a column past the end of a line. The "+" stands in
// column 33, the same as scaleCentreColumn, with the bars every 3 columns from 6 to 60.
const char* const scaleChartTemplate[] = {
    "                                                               ",
    "      |  |  |  |  |  |  |  |  |  +  |  |  |  |  |  |  |  |  |  ",
    "      |  |  |  |  |  |  |  |  |  +  |  |  |  |  |  |  |  |  |  ",
    "                                                               ",
    "",
    nullptr,
};

// Rows 0 to 20 are the chart, with the axes crossing at row 10, column 33; row 21 is blank to take
// the shaft's end. The letters of PERSONAL stay in column 2, clear of the arrow, which starts in
// column 3. A mark at row 4, column 12 gets "--" in columns 3 and 4, ">" in 5 to 11, "^" in rows 5
// to 20 and "|" in row 21.
const char* const nolanChartTemplate[] = {
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "  P                              |                            ",
    "  E                              |                            ",
    "  R                              |                            ",
    "  S                              |                            ",
    "  O  ----------------------------+----------------------------",
    "  N                              |                            ",
    "  A                              |                            ",
    "  L                              |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                                              ",
    "                              ECONOMIC                        ",
    "",
    nullptr,
};

// Printed without marks. Its axes lie where nolanChartTemplate has them, so a reader can compare
// the two: economic freedom is to the right and personal freedom at the top. A change to the axes
// of one has to be made in the others.
const char* const quadrantChartTemplate[] = {
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                LIBERAL          |        LIBERTARIAN         ",
    "                                 |                            ",
    "           Personal freedom      |      Personal freedom      ",
    "  P        Economic control      |      Economic freedom      ",
    "  E                              |                            ",
    "  R                              |                            ",
    "  S                              |                            ",
    "  O  ----------------------------+----------------------------",
    "  N                              |                            ",
    "  A                              |                            ",
    "  L                              |                            ",
    "               POPULIST          |        CONSERVATIVE        ",
    "                                 |                            ",
    "           Personal control      |      Personal control      ",
    "           Economic control      |      Economic freedom      ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                                              ",
    "                              ECONOMIC                        ",
    "",
    nullptr,
};

// Also printed without marks. Where a name stands is its meaning: "Libertarians" in row 1 at the
// right is high on both freedoms, so moving a name changes what the chart says.
const char* const positionsChartTemplate[] = {
    "                                 |                            ",
    "                                 |               Libertarians ",
    "      Socialists                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "  P                Democrats     |                            ",
    "  E                              |                            ",
    "  R                              |                            ",
    "  S                              |                            ",
    "  O -----------------------------+----------------------------",
    "  N                              |                            ",
    "  A                              |                            ",
    "  L                              |                            ",
    "                                 |   Republicans              ",
    "     Communists                  |                            ",
    "                                 |                            ",
    "                                 |                            ",
    "               Fascists          |          Religious Right   ",
    "                                 |                            ",
    "    Totalitarians                |                            ",
    "                                                              ",
    "                              ECONOMIC                        ",
    "",
    nullptr,
};

// markScaleChart starts the left label in column 5, centres the middle one on column 33 and ends
// the right one in column 61. "Center" thus fills columns 30 to 35 and "Right" 57 to 61.
const ScaleLabels leftRightLabels = {"Left", "Center", "Right"};
// The longest labels still leave gaps: "Isolationist" fills columns 5 to 16, "Centrist" 29 to 36
// and "Interventionist" 47 to 61. Longer ones could overwrite their neighbours.
const ScaleLabels foreignLabels = {"Isolationist", "Centrist", "Interventionist"};

// Each phrase completes verdictOpening, so it carries its own article where it needs one and no
// full stop, which printVerdict adds.
const VerdictWords leftRightWords = {"the left", "the center", "the right"};
const VerdictWords foreignWords = {"isolationism", "the center", "interventionism"};
// The blank at the end is needed, because printVerdict joins the ending directly to it. The mark
// at the front centres the whole sentence.
const char* const verdictOpening = "\x03Your views in this area tend to ";

const char* const economicPositionLine = "\x03Here's where your economic position falls:";
const char* const personalPositionLine = "\x03Here's where your personal position falls:";
const char* const specificPositionsLine = "\x03Here are some specific positions on this chart:";
const char* const yourPositionLine = "\x03Here's where your position falls:";
const char* const foreignPositionLine = "\x03Here's where your foreign policy position falls:";
// Empty rather than null, so that it prints as a blank line and counts towards the page.
const char* const emptyReportLine = "";

const char* const closingLines[] = {
    "",
    "\x03This report was generated using Quorvane version 3.00.",
    "\x03" SURVEY_RIGHTS,
    nullptr,
};

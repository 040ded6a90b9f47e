#pragma once
// The printed report's charts: a chart is copied from its template (reportTexts.h) into the
// chart buffer, a table of heap strings, and marked there with the user's position before its
// lines are printed. Each copy replaces (and frees) the string held at its index; a null entry
// ends the table. The strings stay allocated between charts and are all freed with
// freeChartBuffer when printing ends.

#include "survey/reportTexts.h"

#include <cstdint>

// The most entries the buffer holds, the null that ends the table included.
inline constexpr int chartBufferEntries = 30;

// Copies the template's lines (at most chartBufferEntries - 1) into the buffer and ends the
// table after them. False when memory ran out; the table then ends before the line that could
// not be copied.
bool loadChart(const char* const* chartTemplate);

// The loaded chart, ending with a null entry.
const char* const* chartLines();

// Marks a loaded scale chart: the labels in line 0, "*" at the value's column in lines 1 and 2,
// and an arrow "/|\" under it in line 3.
void markScaleChart(const ScaleLabels& labels, int16_t value);

// Marks a loaded Nolan Chart: "*" at the economic score's column in the personal score's row,
// an arrow "-->>>" from the left edge to it and a shaft of "^" (ending in "|" in row 21) from
// below up to it.
void markNolanChart(int16_t economic, int16_t personal);

// Frees every string of the buffer.
void freeChartBuffer();

#pragma once
// The arithmetic of a vertical scroll bar and of a scrolled text area, with no view tree: where
// the thumb sits for a value, what a thumb dropped on a row means, what the scrolling keys do,
// which part of the bar a press hits and how far a text can scroll. The survey's ScrollBar and
// TextScroller and the prompt builder's polled pane bar call these same routines, so both bars
// behave alike to the pixel.
//
// A bar is described by its top-left corner on the screen and its extent: its last column and
// row relative to that corner (width - 1, height - 1). Its arrow boxes are a = min(extent) - 1
// pixels square; the trough lies between them and the square thumb of side a moves in it.
// Values run from 0 to maxValue; maxValue 0 means there is nothing to scroll.

#include "toolkit/common/editKeys.h"

#include <cstdint>
#include <functional>

struct ScrollBarShape {
    int16_t x = 0;
    int16_t y = 0;
    int16_t extentX = 0; // width - 1
    int16_t extentY = 0; // height - 1
};

// An inclusive rectangle in screen pixels.
struct ScrollRect {
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t x2 = -1;
    int16_t y2 = -1;

    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The side of the arrow boxes.
int scrollArrowSize(const ScrollBarShape& bar);
// A bar shorter than 2a + 2 in both directions neither draws nor takes input.
bool scrollBarTooShort(const ScrollBarShape& bar);
// The thumb needs a bar at least 3a + 3 long; without it clicks between the arrows do nothing.
bool scrollBarHasRoomForThumb(const ScrollBarShape& bar);
// Whether the thumb is drawn: something to scroll and room for it.
bool scrollThumbShown(const ScrollBarShape& bar, int16_t maxValue);

// value cut to 0 ... maxValue.
int16_t clampScrollValue(int32_t value, int16_t maxValue);

// The screen row of the thumb's top edge: just under the up-arrow box for 0, just above the
// down-arrow box (less the thumb) for maxValue, in 32-bit arithmetic. maxValue 0 gives the top.
int16_t scrollThumbTop(const ScrollBarShape& bar, int16_t value, int16_t maxValue);

// The value of a thumb dropped with the pointer on localRow (the row relative to the bar's top):
// the trough's first row gives 0, its last maxValue, rows in between in proportion (32-bit, the
// remainder dropped), rows beyond the trough the nearest end.
int16_t scrollReleaseValue(const ScrollBarShape& bar, int localRow, int16_t maxValue);

// The value of a thumb outline dropped with its top edge on screen row outlineTop, the drag
// having started from value: the value whose thumb is drawn there (the inverse of
// scrollThumbTop, rounded up so that every value's own row gives that value back), cut to
// 0 ... maxValue. An outline dropped where the thumb was keeps value, so a press and release on
// the thumb without moving changes nothing.
int16_t scrollDropValue(const ScrollBarShape& bar, int outlineTop, int16_t value, int16_t maxValue);

struct ScrollKeyResult {
    bool handled = false; // one of the six scrolling keys: the key is used up
    bool notify = false;  // the owner is told of a change
    int16_t value = 0;    // the new value
};

// Down and Up move by 1 and tell only when the value moved; PgDn and PgUp move by pageStep,
// Home and End go to the ends, and these four always tell. Other keys: not handled, value kept.
ScrollKeyResult scrollKey(uint16_t keyCode, int16_t value, int16_t maxValue, int16_t pageStep);

enum class ScrollPart : uint8_t {
    none,      // nothing to do: the bar has no room for the thumb and the press is between
    upArrow,   // the arrows
    downArrow, //
    thumb,     // the press starts a thumb drag
    pageUp,    // the trough above the thumb
    pageDown,  // the trough below the thumb
};

struct ScrollPress {
    ScrollPart part = ScrollPart::none;
    int16_t step = 0;  // added to the value while the pointer is over target
    ScrollRect target; // the arrow box, or the stretch of trough between thumb and arrow
    int16_t thumbTop = 0;
};

// What a press at screen point (px, py) on the bar does, with the thumb where value puts it.
ScrollPress scrollPressAt(const ScrollBarShape& bar, int16_t value, int16_t maxValue,
                          int16_t arrowStep, int16_t pageStep, int px, int py);
// Whether a press held on part still steps with the pointer at (px, py) and the thumb where
// value puts it now: over an arrow box, or in the trough between the thumb and the arrow it
// pages toward. So a held trough press stops paging once the thumb has reached the pointer.
bool scrollHeldPressSteps(const ScrollBarShape& bar, ScrollPart part, int16_t value,
                          int16_t maxValue, int px, int py);

// How far a table of text lines can scroll in an area whose extent is (extentX, extentY) inside
// a frame of `border` pixels, with lines charHeight pixels high and characters 8 pixels wide.
struct TextScrollLimits {
    int16_t columns = 0; // characters that fit across
    int16_t rows = 0;    // lines that fit down
    int16_t limitX = 0;  // largest first column worth showing
    int16_t limitY = 0;  // largest first line worth showing
};

// lines ends with a null entry (a null table is empty).
int countTextLines(const char* const* lines);
// The number of characters in the longest of the lines; 0 for an empty table.
int longestTextLine(const char* const* lines);
TextScrollLimits textScrollLimits(const char* const* lines, int extentX, int extentY, int border,
                                  int charHeight);

// Hands a text's limits to the bars of its area (either may be null): the vertical bar scrolls
// by lines, a page being the rows shown, the horizontal one by columns.
template <class Bar> void setTextBarLimits(Bar* vBar, Bar* hBar, const TextScrollLimits& l) {
    if (vBar) {
        vBar->setMax(l.limitY);
        vBar->setSteps(1, l.rows);
    }
    if (hBar) {
        hBar->setMax(l.limitX);
        hBar->setSteps(1, l.columns);
    }
}

// Gives a scrolled text area (with lines, setLimits, scrollTo and its two bars) another text,
// shown from its first line and column: the limits follow it and both bars go back to 0. The
// caller redraws.
template <class Area> void showTextFromStart(Area& area, const char* const* lines) {
    area.lines = lines;
    area.setLimits();
    area.scrollTo(0, 0);
    if (area.vScrollBar) area.vScrollBar->value = 0;
    if (area.hScrollBar) area.hScrollBar->value = 0;
}

// How a scrolled text gets from one first line and column to another on the screen.
enum class ScrollMove : uint8_t {
    none,        // nothing changed
    oneLineUp,   // the first line is one further down the text: move the text up, draw the bottom
    oneLineDown, // the first line is one further up: move the text down, draw the top line
    redraw,      // anything else: draw every line again
};
ScrollMove scrollMoveBetween(int oldColumn, int oldLine, int newColumn, int newLine);

// The copies that move the rows shown lines of a text area by one line, band by band (band k
// holds the k-th line shown): for oneLineUp band k goes to band k - 1 from the top down, for
// oneLineDown band k - 1 to band k from the bottom up, so that no copy reads a band already
// overwritten. Returns the band left for the line that came into view, which the caller draws.
int moveBandsOneLine(int rows, bool up, const std::function<void(int fromBand, int toBand)>& copy);

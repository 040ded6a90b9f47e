/*
 * Converts between scroll values and pixel rows, classifies presses and works out how far a text
 * can move. Every routine is stateless: the caller keeps the value and passes it in with the bar's
 * shape. scrollArrowSize and scrollThumbTop fix the geometry that drawing, presses and drops
 * share, so a change to either moves all of them together. scrollHeldPressSteps asks scrollPressAt
 * again with the current value instead of remembering the first press.
 */
#include "toolkit/common/scrollMath.h"

#include <algorithm>
#include <cstring>

int scrollArrowSize(const ScrollBarShape& bar) {
    return std::min(bar.extentX, bar.extentY) - 1;
}

bool scrollBarTooShort(const ScrollBarShape& bar) {
    // With extents 15 and 199, a is 14 and least is 30; the long side reaches it, so the bar is
    // usable.
    int least = 2 * scrollArrowSize(bar) + 2;
    return bar.extentX < least && bar.extentY < least;
}

bool scrollBarHasRoomForThumb(const ScrollBarShape& bar) {
    // This length leaves the thumb at least (3a + 3) - 3a - 1 = 2 rows of travel.
    return bar.extentY >= 3 * scrollArrowSize(bar) + 3;
}

bool scrollThumbShown(const ScrollBarShape& bar, int16_t maxValue) {
    return maxValue > 0 && scrollBarHasRoomForThumb(bar);
}

int16_t clampScrollValue(int32_t value, int16_t maxValue) {
    // The upper bound is applied first, so a negative maxValue still ends at 0.
    if (value > maxValue) value = maxValue;
    if (value < 0) value = 0;
    return int16_t(value);
}

int16_t scrollThumbTop(const ScrollBarShape& bar, int16_t value, int16_t maxValue) {
    int a = scrollArrowSize(bar);
    // Extents 15 and 199 give a = 14 and travel = 156. With maxValue 10, value 3 lies 468 / 10 =
    // 46 rows below the top position.
    int32_t travel = int32_t(bar.extentY) - 3 * a - 1;
    int32_t offset = maxValue > 0 ? travel * value / maxValue : 0;
    return int16_t(bar.y + a + 1 + offset);
}

int16_t scrollReleaseValue(const ScrollBarShape& bar, int localRow, int16_t maxValue) {
    int32_t span = int32_t(bar.extentY) - 2 * int32_t(bar.extentX);
    // Only a bar too short for a thumb has no trough to measure against.
    if (span <= 0) return 0;
    // With extents 15 and 199 span is 169, so localRow 99 and maxValue 10 give 840 / 169 = 4. Rows
    // above the trough come out negative or 0 and are cut to 0.
    return clampScrollValue((int32_t(localRow) - bar.extentX) * maxValue / span, maxValue);
}

int16_t scrollDropValue(const ScrollBarShape& bar, int outlineTop, int16_t value,
                        int16_t maxValue) {
    // When values outnumber rows, several share one row and the division below cannot tell them
    // apart: with travel 156 and maxValue 1000, value 10 sits on row 1, which would come back as
    // 7.
    if (outlineTop == scrollThumbTop(bar, value, maxValue)) return value;
    int a = scrollArrowSize(bar);
    int32_t travel = int32_t(bar.extentY) - 3 * a - 1;
    if (travel <= 0 || maxValue <= 0) return value;
    int32_t row = int32_t(outlineTop) - (bar.y + a + 1);
    if (row <= 0) return 0;
    // Adding travel - 1 rounds up, undoing the rounding down in scrollThumbTop: with travel 156
    // and maxValue 10, row 46 gives (460 + 155) / 156 = 3.
    return clampScrollValue((row * maxValue + travel - 1) / travel, maxValue);
}

ScrollKeyResult scrollKey(uint16_t keyCode, int16_t value, int16_t maxValue, int16_t pageStep) {
    // Both flags start true; the single-step keys then lower notify when they are already at an
    // end.
    ScrollKeyResult r{true, true, value};
    switch (keyCode) {
    case kbDown:
        if (value < maxValue) r.value = int16_t(value + 1);
        r.notify = r.value != value;
        break;
    case kbUp:
        if (value > 0) r.value = int16_t(value - 1);
        r.notify = r.value != value;
        break;
    case kbPgDn:
        // The sum is formed in 32 bits and cut before narrowing, so a page step near 32767 cannot
        // wrap to a negative value.
        r.value = int16_t(std::min<int32_t>(int32_t(value) + pageStep, maxValue));
        break;
    case kbPgUp:
        r.value = int16_t(std::max<int32_t>(int32_t(value) - pageStep, 0));
        break;
    case kbHome:
        r.value = 0;
        break;
    case kbEnd:
        r.value = maxValue;
        break;
    default:
        return ScrollKeyResult{false, false, value};
    }
    return r;
}

ScrollPress scrollPressAt(const ScrollBarShape& bar, int16_t value, int16_t maxValue,
                          int16_t arrowStep, int16_t pageStep, int px, int py) {
    int a = scrollArrowSize(bar);
    int left = bar.x + 1;
    int right = bar.x + a;
    int bottom = bar.y + bar.extentY;
    ScrollPress press;
    press.thumbTop = scrollThumbTop(bar, value, maxValue);
    int thumbTop = press.thumbTop;
    auto stretch = [&](int y1, int y2) {
        return ScrollRect{int16_t(left), int16_t(y1), int16_t(right), int16_t(y2)};
    };
    // The arrows are tested first, so they work even on a bar without room for a thumb, and win
    // any row they share with it.
    if (py < bar.y + 1 + a) {
        press.part = ScrollPart::upArrow;
        press.step = int16_t(-arrowStep);
        press.target = stretch(bar.y + 1, bar.y + a);
    } else if (py > bottom - a - 1) {
        press.part = ScrollPart::downArrow;
        press.step = arrowStep;
        press.target = stretch(bottom - a, bottom - 1);
    } else if (!scrollBarHasRoomForThumb(bar)) {
        press.part = ScrollPart::none;
    } else if (px >= bar.x && px <= bar.x + a && py >= thumbTop && py <= thumbTop + a) {
        // step stays 0 and target stays the default rectangle, which contains no point.
        press.part = ScrollPart::thumb;
    } else if (py > thumbTop + a) {
        press.part = ScrollPart::pageDown;
        press.step = pageStep;
        press.target = stretch(thumbTop + a + 1, bottom - a - 1);
    } else {
        press.part = ScrollPart::pageUp;
        press.step = int16_t(-pageStep);
        press.target = stretch(bar.y + a + 1, thumbTop - 1);
    }
    return press;
}

bool scrollHeldPressSteps(const ScrollBarShape& bar, ScrollPart part, int16_t value,
                          int16_t maxValue, int px, int py) {
    // The steps are passed as 0 because just part and target are used. Once paging carries the
    // thumb to or past the pointer, the part found here differs from the held one and stepping
    // stops.
    ScrollPress now = scrollPressAt(bar, value, maxValue, 0, 0, px, py);
    return part != ScrollPart::none && part != ScrollPart::thumb && now.part == part &&
           now.target.contains(px, py);
}

int countTextLines(const char* const* lines) {
    int count = 0;
    while (lines && lines[count])
        ++count;
    return count;
}

int longestTextLine(const char* const* lines) {
    int longest = 0;
    for (int i = 0; lines && lines[i]; ++i)
        longest = std::max(longest, int(std::strlen(lines[i])));
    return longest;
}

TextScrollLimits textScrollLimits(const char* const* lines, int extentX, int extentY, int border,
                                  int charHeight) {
    TextScrollLimits limits;
    int columns = std::max(0, (extentX - 2 * border) / 8);
    // A charHeight of 0 or less gives no rows instead of a division by zero.
    int rows = charHeight > 0 ? std::max(0, (extentY - 2 * border) / charHeight) : 0;
    int count = countTextLines(lines);
    int longest = longestTextLine(lines);
    limits.columns = int16_t(columns);
    limits.rows = int16_t(rows);
    // A longest line of 60 characters in 40 columns gives 20; a text that fits gives 0.
    limits.limitX = int16_t(std::max(0, longest - columns));
    limits.limitY = int16_t(std::max(0, count - rows));
    return limits;
}

ScrollMove scrollMoveBetween(int oldColumn, int oldLine, int newColumn, int newLine) {
    if (oldColumn == newColumn && oldLine == newLine) return ScrollMove::none;
    // The one-line moves shift whole bands vertically, so they serve only while the column is
    // unchanged.
    if (oldColumn != newColumn) return ScrollMove::redraw;
    if (newLine == oldLine + 1) return ScrollMove::oneLineUp;
    if (newLine == oldLine - 1) return ScrollMove::oneLineDown;
    return ScrollMove::redraw;
}

int moveBandsOneLine(int rows, bool up, const std::function<void(int fromBand, int toBand)>& copy) {
    if (up) {
        // With 4 rows this copies 1 to 0, 2 to 1 and 3 to 2, leaving band 3 to draw.
        for (int k = 1; k < rows; ++k)
            copy(k, k - 1);
        return rows - 1;
    }
    for (int k = rows - 1; k >= 1; --k)
        copy(k - 1, k);
    return 0;
}

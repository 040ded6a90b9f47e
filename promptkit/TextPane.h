#pragma once
// A bevelled pane showing a null-terminated table of text lines (not copied), 4 pixels inside
// its frame, scrolled by its bars. A line whose first byte is 03h is drawn centred without it.
// A scroll by exactly one line moves the shown lines with screen copies and draws only the new
// one; any other change redraws every line.

#include "promptkit/ScrollPane.h"

#include <cstdint>

class TextPane : public ScrollPane {
public:
    // colors: background, frame light, frame dark, text, unused (copied). fontHeight 0 keeps the
    // current font. Calls setLimits.
    TextPane(int x1, int y1, int x2, int y2, const uint16_t* colors, const char* const* lines,
             PaneScrollBar* hScrollBar, PaneScrollBar* vScrollBar, int border, int fontHeight);

    // The bars' ranges and steps from the text and the pane's size.
    void setLimits() override;
    // Frame, background and lines.
    void draw() override;
    void scrollDraw() override;
    // The visible lines from delta, each composed on page 1.
    virtual void drawLines();

    // Changing the text: set lines, then this (setLimits, scrollTo(0, 0), vertical value 0).
    void setLines(const char* const* newLines);

    uint16_t colors[5];
    int16_t border;
    const char* const* lines;
    int16_t fontHeight;

private:
    int charHeight() const;
    int visibleColumns() const;
    int firstBaseline() const;
    int shownRows() const;
    void drawLineAt(int index, int baseline);
    void scrollOneLine(bool up);
};

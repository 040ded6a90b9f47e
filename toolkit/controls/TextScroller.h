#pragma once
// A long text shown inside a sunken bevel and scrolled by its bars. The text is a table of line
// pointers ending with a null entry, kept by the creator; a line whose first byte is
// centredLineMark is shown centred, without that byte. Each line is composed as a strip on page 1
// and copied to the screen; the area inside the bevel that no line covers is left as the owner drew
// it. Scrolling by one line moves the text with a screen copy and draws only the line that comes
// into view.

#include "toolkit/controls/Scroller.h"

#include <cstdint>

class TextScroller : public Scroller {
public:
    // Entries of the colour scheme (TextScroller::colors).
    enum Color { bevelLight, bevelDark, text, unused3, unused4 };
    static constexpr int colorCount = 5;

    // size is (width, height). colors points to colorCount palette indices, copied. lines is
    // not copied. frameThickness is the width of the bevel; fontHeight 8, 14 or 16 draws the
    // text in that height, 0 in the start-up height. The view follows its owner's width and
    // height.
    TextScroller(Point origin, Point size, uint16_t color, const uint16_t* colors,
                 const char* const* lines, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
                 int16_t frameThickness, int16_t fontHeight);
    ~TextScroller() override;

    void draw() override;
    // Every resize recomputes the limits.
    void growBy(int dx, int dy) override;
    void growBy(Point d) override;
    void sizeTo(Point s) override;
    void sizeTo(int w, int h) override;
    void setLimits() override;
    void scrollDraw() override;
    // The lines from delta on, strip by strip, cut to the view's clip (set by the caller).
    virtual void drawLines();

    // Shows another text from its first line: the limits follow it and the vertical bar goes
    // back to 0. The caller redraws.
    void setLines(const char* const* newLines);

    uint16_t colors[colorCount];
    int16_t frameThickness;
    const char* const* lines;
    int16_t fontHeight;

private:
    int lineHeight();
    int visibleColumns();
    // The number of strips that fit inside the bevel.
    int visibleRows();
    // The screen row of the text's top, just inside the bevel.
    int textTop();
    // Composes line `index` on page 1 and copies it to the screen with its bottom row on row.
    void drawStrip(int index, int row);
    // Whether the whole text area is inside the clip, so that what a copy moves is on the
    // screen.
    bool textAreaUnclipped();
    void moveText(bool up);
    void beginDrawing();
    void endDrawing();

    int savedColor = 0;
};

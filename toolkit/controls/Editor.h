#pragma once
// A multi-line text field: a bounded text shown as word-wrapped lines (CR breaks a line), with
// a blinking exclusive-or cursor, insert and overwrite modes and the editing keys of
// toolkit/common/editKeys.h. A delimiter byte chosen by the creator switches the text between
// the normal and the highlight colour and takes no room on the screen.
//
// The text always fits: an edit after which it would need more than maxLines lines, or a last
// line longer than columns(), is undone. After a key only the lines whose start or length
// changed (and the line that was edited) are drawn again, each composed on page 1 and copied
// to the screen as one strip.

#include "toolkit/common/editKeys.h"
#include "toolkit/common/wordWrap.h"
#include "toolkit/controls/controlCodes.h"
#include "toolkit/core/View.h"

#include <cstdint>

class Editor : public View {
public:
    // Entries of the colour scheme (Editor::colors).
    enum Color { textColor, highlightColor, unusedColor, cursorColor };
    static constexpr int colorCount = 4;

    // size is (width, height); colors points to colorCount palette indices, copied. delimiter's
    // low byte is the highlight switch. fontHeight 8, 14 or 16 draws in that height, 0 keeps the
    // start-up height. blinkTicks is the cursor's blink period in clock ticks.
    Editor(Point origin, Point size, uint16_t color, const uint16_t* colors, int maxLines,
           int maxLength, int delimiter, int fontHeight, int blinkTicks);
    ~Editor() override;

    // valid(0) is false when the buffer or a line table could not be allocated.
    bool valid(uint16_t command) override;
    bool handlesEnter() override;
    void handleEvent(Event& event) override;
    // Draws nothing while the text does not fit.
    void draw() override;
    // Losing the selection, the focus or the active state, or starting a drag, hides the cursor.
    void setState(uint16_t flags, bool on, bool redraw) override;

    // Composes display line i and copies it to the screen.
    virtual void drawLine(int i);
    // Both draw the same exclusive-or figure; showCursor only while visible, focused and not
    // dragged.
    virtual void showCursor();
    virtual void hideCursor();
    // cursorLine and cursorColumn from cursorOffset.
    virtual void syncCursor();
    // Characters per line: the width less a 2-pixel margin on each side, in 8-pixel columns.
    virtual int columns();
    // Recomputes the line tables from one line above the cursor; false when the text does not
    // fit (the tables are then partly updated).
    virtual bool reflow();

    // Replaces the text (at most maxLength characters are taken) and lays it out anew; false
    // when it does not fit, in which case it stays in the buffer and draw shows nothing until
    // it fits. Does not redraw. The cursor keeps its offset unless that lies beyond the new
    // text, in which case it moves to the text's end.
    bool setText(const char* newText);
    // Copies the text (with its terminating NUL) to destination; returns its length.
    int getText(char* destination);
    // Appends the characters of each line in use to destinations[line]; returns lastLine + 1.
    int getLines(char** destinations);
    // Places the cursor at column of line (both cut to the text in use).
    void setCursor(int column, int line);
    // Toggles the cursor once its period has passed.
    void blink();
    // One key of the editing table; true when the key was used.
    bool handleKey(uint16_t keyCode);
    // A left press at the screen point: the cursor goes to the nearest character position.
    void placeCursorAt(Point where);

    char* buffer = nullptr; // maxLength + 1 bytes
    int16_t maxLength;
    int16_t* lineStart = nullptr;
    int16_t* lineLength = nullptr;
    int16_t maxLines;
    uint16_t colors[colorCount];
    int16_t fontHeight;
    int16_t* lineDirty = nullptr;
    int16_t cursorColumn = 0;
    int16_t cursorLine = 0;
    int16_t cursorOffset = 0;
    int16_t cursorShown = 0;
    int16_t insertMode = 1;
    int16_t blinkTicks;
    uint32_t nextBlink = 0;
    int16_t delimiter;
    int16_t lastLine = 0;

protected:
    // Shrinks the view by thickness on every side until restoreFrame (a frame drawn around the
    // text); columns() keeps answering for the full width meanwhile.
    void insetFrame(int thickness);
    void restoreFrame();

private:
    WrapTables wrapTables() const;
    LineTable lineTable() const;
    TextCursor textCursor() const;
    void placeCursor(const TextCursor& c);
    int rowHeight() const;
    void drawCursorFigure();
    void drawRuns(const char* line, int count, bool highlighted);
    void deleteAtCursor();
    void typeCharacter(char ch);
    bool moveOrType(uint16_t keyCode);
    void removeLine();
    void redrawDirtyLines();

    int16_t inset = 0; // how far insetFrame moved the view in
};

#pragma once
// A multi-line text field for polling loops: one bounded text word-wrapped into a fixed number
// of lines (no more than its height shows, unless a derived pane holds a text longer than it
// shows) inside a 2-pixel sunken frame, with a blinking exclusive-or cursor, insert and
// overwrite modes and the shared editing keys. Every line passes through renderLine before it is
// drawn (a derived pane rewrites it for display); textVisible 0 shows asterisks. The delimiter
// byte switches between the text and highlight colours: it is not drawn and takes no cursor
// column, and every move and deletion steps over it.
//
// The owner calls handleKey, clickAt and blink from its loop; a key redraws only the lines that
// changed, each composed on page 1 and copied to the screen in one transfer.

#include "toolkit/common/editKeys.h"

#include <cstdint>

class EditPane {
public:
    EditPane(int x1, int y1, int x2, int y2, int paneColour, int lightColour, int darkColour,
             int textColour, int highlightColour, int cursorColour, int fontHeight, int maxLines,
             int maxLength, int delimiter, int textVisible);
    virtual ~EditPane();
    EditPane(const EditPane&) = delete;
    EditPane& operator=(const EditPane&) = delete;

    // The display hook: line is a NUL-terminated copy of one line in a 300-byte work buffer
    // that may be rewritten in place. The base leaves it alone.
    virtual void renderLine(char* line);
    // cursorLine and cursorColumn from cursorOffset; delimiters take no column.
    virtual void syncCursor();
    // Characters per line: (x2 - x1 - 4) / 8.
    virtual int columns();
    // The whole pane; nothing without a text, tables, or when the text does not fit.
    virtual void draw();
    // The three line tables were allocated.
    virtual bool isValid();
    virtual void showCursor();
    virtual void hideCursor();
    // Recomputes the line tables from one line above the cursor; false when the text does not
    // fit (the tables are then partly updated).
    virtual bool reflow();
    // Hides the cursor and frees the buffer and tables; with bit 0 of flags also the object.
    virtual void destroy(int flags);

    // Replaces the text (at most maxLength bytes); neither reflows nor draws. False when no
    // buffer could be allocated.
    bool setText(const char* s);
    // Copies maxLength bytes (zeros after the text) and a NUL into dest (maxLength + 1 bytes);
    // returns the text's length.
    int getText(char* dest);
    // One BIOS key code or bare character; true when the pane used it.
    bool handleKey(uint16_t key);
    // A click strictly inside the rectangle places the cursor there; false outside.
    bool clickAt(int x, int y);
    // Places the cursor at column of line (cut to the text), then past any delimiter.
    void setCursor(int column, int line);
    int16_t getCursorOffset() const { return cursorOffset; }
    // Sets the offset and derives line and column; redraws nothing.
    void moveCursorTo(int offset);
    void setTextColour(int c) { textColour = uint16_t(c); }
    void setPaneColour(int c) { paneColour = uint16_t(c); }
    // Toggles the cursor when its time has come; call on every turn of the polling loop.
    void blink();
    // Whether the last handleKey refused its change with a beep (a character or line break with
    // no room, a deletion that had to be undone): an owner that mirrors the keys in another pane
    // does not offer it there.
    bool refusedLastKey() const { return lastKeyRefused != 0; }

    static constexpr int workBufferSize = 300;

    int16_t x1, x2, y1, y2;
    char* buffer = nullptr;
    int16_t maxLength;
    int16_t* lineStart = nullptr;
    int16_t* lineLength = nullptr;
    int16_t maxLines;
    uint16_t lightColour, darkColour;
    uint16_t paneColour;
    uint16_t textColour;
    uint16_t highlightColour;
    uint16_t cursorColour;
    int16_t fontHeight;
    int16_t* lineDirty = nullptr;
    int16_t cursorColumn = 0;
    int16_t cursorLine = 0;
    int16_t cursorOffset = 0;
    int16_t cursorShown = 0;
    int16_t insertMode = 1;
    int16_t blinkTicks = 9;
    uint32_t nextBlink = 0;
    uint16_t delimiter;
    int16_t textVisible;
    int16_t lastLine = 0;
    int16_t lastKeyRefused = 0;

protected:
    // Composes line i on page 1 and copies it to the screen.
    void drawLine(int i);
    // The left edge of the text's character cell at column.
    int cellLeft(int column) const;
    // The height of one line: fontHeight, but 10 for the 8-pixel font.
    int linePitch() const;
    // The lines the text may be laid out in: those the pane shows, or all maxLines of them for a
    // pane that holds lines below its last shown one.
    int capacity() const;
    // The lines the pane's height has room for, maxLines at most.
    int shownLines() const;
    bool lineShown(int line) const;
    // Whether the text may run on below the lines the pane shows (a view of the top of a longer
    // text); by default a pane holds only what it shows, refusing a change that needs more.
    virtual bool holdsUnshownLines() const { return false; }

private:
    void drawCursorFigure();
    CursorMove moveCursorBy(uint16_t key);
    CursorMove moveCursorShown(uint16_t key);
    bool moveOrType(uint16_t key);
    // Beeps for a change the pane could not make and notes it for refusedLastKey.
    void refuse();
    // Both false when the change had to be undone (or, typing, could not be made).
    bool deleteAtCursor();
    bool typeCharacter(char ch);
    void removeLine();
    void redrawDirtyLines();
};

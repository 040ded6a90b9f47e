/*
 * Edits a bounded text that is word-wrapped into a fixed number of display lines. A key goes
 * through handleKey, which hides the cursor, changes the buffer, lays the text out again and
 * redraws just the lines marked dirty. Each line is composed on page 1 and copied to the screen,
 * while the cursor is XORed straight onto page 0. The cursor must therefore be hidden before its
 * position or the pixels under it change. After an edit cursorOffset is the authority, and the
 * column and line are worked out from it against the new layout.
 */
#include "toolkit/controls/Editor.h"

#include "gfx/gfx.h"
#include "toolkit/common/editorPicture.h"
#include "toolkit/common/hostLink.h"
#include "toolkit/common/textEdits.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/drawing.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int textMargin = 2; // pixels between the view's left edge and the first column
constexpr int xorMode = 3;
constexpr int replaceMode = 0;

uint32_t clockNow() {
    return hostServices().timer.ticks();
}

// Switches to a view's own character height for the life of the object, when it has one.
class FontHeightScope {
public:
    explicit FontHeightScope(int height) : switched(height != 0) {
        if (switched) selectFontHeight(height);
    }
    ~FontHeightScope() {
        // Returns to the screen's height, not to the one in force before, so when an inner scope
        // ends, an outer one has lost its height too. That is why draw() leaves the cursor until
        // after all the lines.
        if (switched) selectFontHeight(screen.charHeight);
    }
    FontHeightScope(const FontHeightScope&) = delete;
    FontHeightScope& operator=(const FontHeightScope&) = delete;

private:
    bool switched;
};

} // namespace

Editor::Editor(Point origin, Point size, uint16_t color, const uint16_t* colors, int maxLines,
               int maxLength, int delimiter, int fontHeight, int blinkTicks)
    : View(origin, size, color), maxLength(int16_t(maxLength)), maxLines(int16_t(maxLines)),
      fontHeight(int16_t(fontHeight)), blinkTicks(int16_t(blinkTicks)),
      delimiter(int16_t(delimiter & 0xFF)) {
    setName("Editor");
    options |= ofSelectable;
    eventMask |= evKeyDown;
    std::copy(colors, colors + colorCount, this->colors);
    // One byte more than maxLength, for the NUL. A negative length allocates nothing, and valid(0)
    // then reports the failure.
    if (maxLength >= 0) buffer = new (std::nothrow) char[size_t(maxLength) + 1];
    // Not cleared, as the text is set before it is shown; but an empty text until then keeps
    // every reader of the buffer within it.
    if (buffer) buffer[0] = '\0';
    lineStart = newZeroedTable(maxLines);
    lineLength = newZeroedTable(maxLines);
    lineDirty = newZeroedTable(maxLines);
    nextBlink = clockNow() + uint32_t(blinkTicks);
}

Editor::~Editor() {
    forgetBlink(nextBlink);
    hideCursor();
    delete[] buffer;
    delete[] lineStart;
    delete[] lineLength;
    delete[] lineDirty;
}

bool Editor::valid(uint16_t command) {
    if (!View::valid(command)) return false;
    // Only command 0 asks whether construction succeeded; other commands are not refused for a
    // missing buffer or table.
    return command != 0 || (buffer && lineStart && lineLength && lineDirty);
}

bool Editor::handlesEnter() {
    return true;
}

void Editor::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
    case evMouse:
        if (event.mouseEvents & meLeftPressed) {
            if (!containsPoint(event.where)) return; // left for the view under the pointer
            placeCursorAt(event.where);
        }
        // Other mouse events are used up without effect; only a left press moves the cursor.
        clearEvent(event);
        break;
    case evKeyDown:
        if (handleKey(event.keyCode)) clearEvent(event);
        break;
    case evBroadcast:
        // The idle broadcast is the clock of the blinking. It is not cleared, so other views can
        // use it as well.
        if (event.command == cmIdle && (state & sfFocused)) blink();
        break;
    default:
        break;
    }
}

void Editor::draw() {
    // The line tables must match the text before anything is drawn from them; if the text does not
    // fit, nothing is drawn.
    if (!buffer || !valid(0) || !reflow()) return;
    View::draw();
    mouseHide();
    {
        FontHeightScope font(fontHeight);
        for (int i = 0; i <= lastLine; ++i)
            drawLine(i);
        // The lines just painted have covered any cursor figure. With the flag still set, the next
        // hideCursor would XOR a figure onto the screen instead of removing one.
        cursorShown = 0;
        blink();
    }
    mouseShow();
}

void Editor::setState(uint16_t flags, bool on, bool redraw) {
    bool losing = !on && (flags & (sfSelected | sfFocused | sfActive));
    // The figure is erased before View::setState changes the flags, while it can still be found
    // where it was drawn; a drag would otherwise leave it behind. The next blink is put off by a
    // full interval.
    if (losing || (on && (flags & sfDragging))) {
        hideCursor();
        nextBlink = clockNow() + uint32_t(blinkTicks);
    }
    View::setState(flags, on, redraw);
}

void Editor::drawLine(int i) {
    if (!buffer || !lineStart || i < 0 || i >= maxLines) return;
    int ch = gfxRowsToPixels(1);
    Point pos = screenPosition();
    // Keeps the position within a byte of eight pixels the same on both pages: a screen x of 83
    // gives 3.
    int xo = pos.x & 7;
    int oldColor = gfxGetColor();
    gfxSetTextJustify(-1, -1);
    mouseHide();
    enableAllPlanes();
    gfxSetPage(1);
    clipToScreen();
    // Composing on page 1 needs the whole page. calcClip() below works out the view's own clipping
    // again before the copy to the screen.
    gfxSetClip(0, gfxMaxX(), 0, gfxMaxY());
    gfxSetColor(color);
    // The full width is filled even for an empty line, which wipes characters that an edit has
    // removed.
    gfxFillRect(xo, xo + size.x, 0, ch);
    gfxMoveTo(xo + textMargin, ch - 1);
    // After a failed reflow a line can be recorded as longer than the view is wide, so the count
    // is limited here.
    int length = std::min(int(lineLength[i]), columns());
    if (length > 0) {
        const char* line = buffer + lineStart[i];
        drawRuns(line, length, highlightedAt(buffer, lineStart[i], char(delimiter)));
    }
    calcClip();
    copyToScreen(this, xo, 0, xo + size.x, ch, pos.x, pos.y + i * ch, 1, 0);
    gfxSetColor(oldColor);
    gfxSetPage(0);
    mouseShow();
}

// A highlighted phrase that wraps keeps its colour on the next line: the state at a line's
// start follows from the delimiters before it.
void Editor::drawRuns(const char* line, int count, bool highlighted) {
    drawHighlightRuns(line, count, char(delimiter), highlighted, colors[textColor],
                      colors[highlightColor]);
}

void Editor::showCursor() {
    // cursorShown must tell exactly whether the figure is on the screen, because a second XOR in
    // the same place removes it.
    if (cursorShown || !(state & sfVisible) || !(state & sfFocused) || (state & sfDragging)) return;
    drawCursorFigure();
    cursorShown = 1;
}

void Editor::hideCursor() {
    if (!cursorShown || !(state & sfVisible)) return;
    drawCursorFigure();
    cursorShown = 0;
}

// Showing and hiding both come here, and the two drawings cancel out only if they are identical.
// So cursorColumn, cursorLine, insertMode and the cursor colour may change only while the cursor
// is hidden.
void Editor::drawCursorFigure() {
    int oldColor = gfxGetColor();
    int oldPage = gfxGetPage();
    mouseHide();
    enableAllPlanes();
    FontHeightScope font(fontHeight);
    gfxSetPage(0);
    setClip();
    gfxSetWriteMode(xorMode);
    gfxSetColor(colors[cursorColor]);
    int ch = gfxRowsToPixels(1);
    Point pos = screenPosition();
    int x = pos.x + textMargin + gfxColsToPixels(cursorColumn);
    int rowTop = pos.y + gfxRowsToPixels(cursorLine);
    int rowBottom = pos.y + gfxRowsToPixels(cursorLine + 1);
    // Past the last column there is no character cell to cover, so the insert-mode figure is used
    // there in overwrite mode too.
    drawEditCursor(x, rowTop + 2, rowBottom - 3, ch, insertMode || cursorColumn >= columns());
    gfxSetWriteMode(replaceMode);
    gfxSetColor(oldColor);
    gfxSetPage(oldPage);
    mouseShow();
}

void Editor::syncCursor() {
    if (!buffer || !lineStart) return;
    placeCursor(cursorFromOffset(buffer, lineTable(), cursorOffset));
}

int Editor::columns() {
    // The inset is added back so that a frame does not change the wrapping. A view 200 wide has
    // (200 - 4) >> 3 = 24 columns; inset by 2 it is 196 wide, and 196 + 4 - 4 gives 24 again.
    return (size.x + 2 * inset - 2 * textMargin) >> 3;
}

bool Editor::reflow() {
    if (!buffer || !lineStart || !lineLength || !lineDirty) return false;
    return reflowText(buffer, wrapTables(), cursorLine, columns(), noBreakByte, &lastLine);
}

bool Editor::setText(const char* newText) {
    if (!buffer) return false;
    // strncpy adds no NUL when the text is cut off at maxLength; the zero left in the extra last
    // byte ends it. A null newText gives an empty text.
    std::memset(buffer, 0, size_t(maxLength) + 1);
    if (newText) std::strncpy(buffer, newText, size_t(maxLength));
    if (!lineStart || !lineLength || !lineDirty) return false;
    bool wasShown = cursorShown;
    hideCursor();
    // A new text is laid out from its first line: the lines above the cursor belong to the old
    // text.
    cursorLine = 0;
    bool fits = reflow();
    // The cursor keeps its offset where it can: 30 in a new text of 12 characters becomes 12. Only
    // the cursor is repainted here; the new text appears at the next draw.
    cursorOffset = int16_t(std::min(int(cursorOffset), int(std::strlen(buffer))));
    if (fits) syncCursor();
    if (wasShown) showCursor();
    return fits;
}

// The copy is not bounded, so destination needs room for maxLength + 1 bytes.
int Editor::getText(char* destination) {
    if (!buffer) {
        destination[0] = '\0';
        return 0;
    }
    std::strcpy(destination, buffer);
    return int(std::strlen(buffer));
}

// Appends to the destinations, so each of the lastLine + 1 strings must already be terminated and
// have room left. An empty line leaves its string as it was.
int Editor::getLines(char** destinations) {
    for (int i = 0; i <= lastLine; ++i)
        if (lineLength[i] > 0)
            std::strncat(destinations[i], buffer + lineStart[i], size_t(lineLength[i]));
    return lastLine + 1;
}

void Editor::setCursor(int column, int line) {
    bool wasShown = cursorShown;
    hideCursor();
    // The line is limited first, because the column's limit depends on it. A column equal to the
    // line's length is allowed and stands after its last character. With a line starting at offset
    // 20, column 5 gives offset 25.
    line = std::clamp(line, 0, int(lastLine));
    column = std::clamp(column, 0, int(lineLength[line]));
    cursorLine = int16_t(line);
    cursorColumn = int16_t(column);
    cursorOffset = int16_t(lineStart[line] + column);
    if (wasShown) showCursor();
}

void Editor::blink() {
    blinkWhenDue(clockNow(), nextBlink, blinkTicks, [this] {
        if (cursorShown)
            hideCursor();
        else
            showCursor();
    });
}

bool Editor::handleKey(uint16_t keyCode) {
    if (!valid(0)) return false;
    EditKeySteps steps;
    steps.begin = [this] {
        // Reflowing only sets dirty flags, so those of the previous key are cleared before each
        // new one.
        std::fill(lineDirty, lineDirty + maxLines, int16_t(0));
        bool wasShown = cursorShown;
        hideCursor();
        return wasShown;
    };
    steps.deleteAtCursor = [this] { deleteAtCursor(); };
    // Returns whether the cursor moved; at the start of the text it cannot, so there is no
    // character before it to delete.
    steps.stepBack = [this] {
        int before = cursorOffset;
        TextCursor c = textCursor();
        moveCursor(kbLeft, buffer, lineTable(), c);
        placeCursor(c);
        return cursorOffset != before;
    };
    steps.removeLine = [this] { removeLine(); };
    steps.otherKey = [this](uint16_t key) { return moveOrType(key); };
    // The order matters: the offset is mapped onto the new layout, the changed lines are painted
    // while the cursor is hidden, and then it is XORed onto the finished pixels.
    steps.finish = [this](bool wasShown) {
        syncCursor();
        redrawDirtyLines();
        if (wasShown) showCursor();
    };
    return runEditKey(keyCode, insertMode, steps);
}

// Esc and Tab are the dialog's, and so are Up on the first line and Down on the last; a key with
// no character byte types nothing.
bool Editor::moveOrType(uint16_t keyCode) {
    if (keyCode == kbEsc || keyCode == kbTab) return false;
    TextCursor c = textCursor();
    CursorMove move = moveCursor(keyCode, buffer, lineTable(), c);
    // Returning false leaves the key event uncleared, so the dialog can use it to change the
    // focus.
    if (move == CursorMove::blocked) return false;
    if (move == CursorMove::moved) {
        placeCursor(c);
        return true;
    }
    // The low byte of a key code is its character: 1E61h types 61h, 'a'.
    char ch = char(keyCode & 0xFF);
    if (ch == '\0') return false;
    typeCharacter(ch);
    return true;
}

void Editor::placeCursorAt(Point where) {
    Point p = makeLocal(where);
    int column = p.x / 8;
    int row = p.y / rowHeight();
    // A click below the text goes to the last line, and one to the right of a line goes to its
    // end. With 16-pixel rows, y = 40 is row 2, which becomes 1 if lastLine is 1.
    int line = std::min(row, int(lastLine));
    setCursor(std::min(column, int(lineLength[line])), line);
}

// Must be paired with restoreFrame: only the latest thickness is remembered, so a second inset in
// between could not be fully undone.
void Editor::insetFrame(int thickness) {
    inset = int16_t(thickness);
    origin.x = int16_t(origin.x + thickness);
    origin.y = int16_t(origin.y + thickness);
    size.x = int16_t(size.x - 2 * thickness);
    size.y = int16_t(size.y - 2 * thickness);
}

void Editor::restoreFrame() {
    origin.x = int16_t(origin.x - inset);
    origin.y = int16_t(origin.y - inset);
    size.x = int16_t(size.x + 2 * inset);
    size.y = int16_t(size.y + 2 * inset);
    // Cleared last, since the lines above and columns() depend on it.
    inset = 0;
}

WrapTables Editor::wrapTables() const {
    return WrapTables{lineStart, lineLength, lineDirty, maxLines};
}

LineTable Editor::lineTable() const {
    return LineTable{lineStart, lineLength, lastLine};
}

TextCursor Editor::textCursor() const {
    return TextCursor{cursorColumn, cursorLine, cursorOffset};
}

// Does not touch the screen, so the cursor figure must already be hidden when this is called.
void Editor::placeCursor(const TextCursor& c) {
    cursorColumn = c.column;
    cursorLine = c.line;
    cursorOffset = c.offset;
}

int Editor::rowHeight() const {
    // Needed outside a FontHeightScope, where gfxRowsToPixels does not reflect the view's own
    // height.
    return fontHeight != 0 ? fontHeight : gfxRowsToPixels(1);
}

void Editor::deleteAtCursor() {
    if (buffer[0] == '\0' || buffer[cursorOffset] == '\0') return;
    // Marked by hand, because reflowing flags a line only when its start or length changes, and a
    // deletion can pull in a following word that leaves both the same.
    lineDirty[cursorLine] = 1;
    deleteFromText(buffer, cursorOffset, [this] { return reflow(); });
}

void Editor::typeCharacter(char ch) {
    // Overwriting a character changes neither the start nor the length of the line, so reflowing
    // alone would not have it redrawn.
    lineDirty[cursorLine] = 1;
    // When the character is not accepted, the cursor stays put and the text is not marked as
    // changed.
    if (typeIntoText(buffer, maxLength, cursorOffset, ch, insertMode != 0,
                     [this] { return reflow(); }) != TextEdit::changed)
        return;
    ++cursorOffset;
    // Only a character that stayed in the text changes it.
    state |= sfTextChanged;
}

void Editor::removeLine() {
    // The callback captures c by reference, so it installs whatever position c holds when the
    // reflow is asked for.
    TextCursor c = textCursor();
    removeLineOfText(buffer, lineTable(), lineDirty, c, [this, &c] {
        // The layout starts at the cursor's line, the one the line was removed at.
        placeCursor(c);
        return reflow();
    });
}

void Editor::redrawDirtyLines() {
    if (!(state & sfVisible)) return;
    mouseHide();
    {
        FontHeightScope font(fontHeight);
        // Runs over all maxLines, not just to lastLine, because lines that an edit has emptied at
        // the end must be painted blank.
        for (int i = 0; i < maxLines; ++i)
            if (lineDirty[i]) drawLine(i);
    }
    mouseShow();
}

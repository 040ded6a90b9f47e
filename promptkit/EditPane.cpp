#include "promptkit/EditPane.h"

#include "gfx/gfx.h"
#include "promptkit/screen.h"
#include "toolkit/common/editKeys.h"
#include "toolkit/common/editorPicture.h"
#include "toolkit/common/textEdits.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/common/wordWrap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int frame = 2; // the sunken frame's width
constexpr int cellWidth = 8;
// From x1 to the first character's cell: half a cell, so that the character boundary nearest a
// click lies a whole number of cells from x1.
constexpr int textInset = cellWidth / 2;
constexpr int xorMode = 3;
constexpr int replaceMode = 0;
constexpr int lowestTypedByte = 22;
constexpr int restingFontHeight = 16;

// Selects a pane's font for the life of the object and goes back to the resting height.
class PaneFont {
public:
    explicit PaneFont(int height) { gfxSetFontHeight(height); }
    ~PaneFont() { gfxSetFontHeight(restingFontHeight); }
    PaneFont(const PaneFont&) = delete;
    PaneFont& operator=(const PaneFont&) = delete;
};

} // namespace

EditPane::EditPane(int x1, int y1, int x2, int y2, int paneColour, int lightColour, int darkColour,
                   int textColour, int highlightColour, int cursorColour, int fontHeight,
                   int maxLines, int maxLength, int delimiter, int textVisible)
    : x1(int16_t(x1)), x2(int16_t(x2)), y1(int16_t(y1)), y2(int16_t(y2)),
      maxLength(int16_t(std::max(0, maxLength))), maxLines(int16_t(maxLines)),
      lightColour(uint16_t(lightColour)), darkColour(uint16_t(darkColour)),
      paneColour(uint16_t(paneColour)), textColour(uint16_t(textColour)),
      highlightColour(uint16_t(highlightColour)), cursorColour(uint16_t(cursorColour)),
      fontHeight(int16_t(fontHeight)), delimiter(uint16_t(delimiter & 0xFF)),
      textVisible(int16_t(textVisible)) {
    lineStart = newZeroedTable(maxLines);
    lineLength = newZeroedTable(maxLines);
    lineDirty = newZeroedTable(maxLines);
    nextBlink = clockTicks() + uint32_t(blinkTicks);
}

EditPane::~EditPane() {
    forgetBlink(nextBlink);
    destroy(0);
}

void EditPane::destroy(int flags) {
    if (buffer && isValid()) hideCursor();
    delete[] buffer;
    delete[] lineStart;
    delete[] lineLength;
    delete[] lineDirty;
    buffer = nullptr;
    lineStart = lineLength = lineDirty = nullptr;
    if (flags & 1) delete this;
}

void EditPane::renderLine(char*) {}

bool EditPane::isValid() {
    return lineStart && lineLength && lineDirty;
}

int EditPane::columns() {
    // The width inside the frame, in cells (the last one may reach the frame's inner edge).
    return (x2 - x1 - 2 * frame) >> 3;
}

bool EditPane::reflow() {
    if (!buffer || !isValid()) return false;
    return reflowText(buffer, WrapTables{lineStart, lineLength, lineDirty, int16_t(capacity())},
                      cursorLine, columns(), delimiter, &lastLine);
}

void EditPane::syncCursor() {
    if (!buffer || !isValid()) return;
    TextCursor c = cursorFromOffset(buffer, LineTable{lineStart, lineLength, lastLine},
                                    cursorOffset, delimiter);
    cursorLine = c.line;
    cursorColumn = c.column;
}

bool EditPane::setText(const char* s) {
    delete[] buffer;
    buffer = new (std::nothrow) char[size_t(maxLength) + 1]();
    if (!buffer) return false;
    if (s) std::strncpy(buffer, s, size_t(maxLength));
    // The old text's cursor must not point past the new one's end.
    cursorOffset = int16_t(std::min(int(cursorOffset), int(std::strlen(buffer))));
    // A new text is laid out from its first line.
    cursorLine = 0;
    cursorColumn = 0;
    return true;
}

int EditPane::getText(char* dest) {
    if (!buffer) {
        std::memset(dest, 0, size_t(maxLength) + 1);
        return 0;
    }
    std::memcpy(dest, buffer, size_t(maxLength));
    dest[maxLength] = '\0';
    return int(std::strlen(buffer));
}

void EditPane::moveCursorTo(int offset) {
    int length = buffer ? int(std::strlen(buffer)) : 0;
    cursorOffset = int16_t(std::clamp(offset, 0, length));
    syncCursor();
}

void EditPane::setCursor(int column, int line) {
    if (!buffer || !isValid()) return;
    bool wasShown = cursorShown;
    hideCursor();
    line = std::clamp(line, 0, int(lastLine));
    // column counts shown characters: delimiters before it take none.
    int offset = lineStart[line];
    int end = lineStart[line] + lineLength[line];
    for (int shown = 0; offset < end; ++offset) {
        if (buffer[offset] == char(delimiter)) continue;
        if (shown == column) break;
        ++shown;
    }
    cursorOffset = int16_t(skipPast(buffer, offset, +1, char(delimiter)));
    syncCursor();
    if (wasShown) showCursor();
}

int EditPane::cellLeft(int column) const {
    return x1 + textInset + cellWidth * column;
}

int EditPane::linePitch() const {
    return fontHeight == 8 ? 10 : fontHeight;
}

int EditPane::shownLines() const {
    const int insideHeight = (y2 - frame) - (y1 + frame) + 1;
    return std::clamp(insideHeight / linePitch(), 0, int(maxLines));
}

// A pane may be given more lines than its height shows (the preview 25 at a pitch of 10 in about
// 200 pixels). An edit pane would take there text that nobody sees, so it holds only the lines it
// shows and refuses a change that needs more, as a full pane does; a pane that shows the top of
// a text kept elsewhere holds all of it.
int EditPane::capacity() const {
    return holdsUnshownLines() ? std::max(0, int(maxLines)) : shownLines();
}

// Never a line past the inside of the frame, so that drawing cannot paint over whatever lies
// under the pane.
bool EditPane::lineShown(int i) const {
    return i < shownLines();
}

bool EditPane::clickAt(int x, int y) {
    if (!(x1 < x && x < x2 && y1 < y && y < y2) || !buffer || !isValid()) return false;
    PaneFont font(fontHeight);
    // The nearest character boundary: a click on a character's right half goes after it.
    int column = gfxPixelsToCols(x - cellLeft(0) + cellWidth / 2);
    int row = std::min((y - y1) / linePitch(), int(lastLine));
    setCursor(std::min(column, int(lineLength[row])), row);
    return true;
}

// --- drawing -------------------------------------------------------------------------------

void EditPane::draw() {
    if (!buffer || !isValid() || !reflow()) return;
    PaneFont font(fontHeight);
    enableAllPlanes();
    hidePointer();
    int oldColour = gfxGetColor();
    gfxSetColor(paneColour);
    gfxFillRect(x1 + frame, x2 - frame, y1 + frame, y2 - frame);
    for (int i = 0; i <= lastLine; ++i)
        drawLine(i);
    bevel(lightColour, darkColour, 1, x1, y1, x2, y2, frame);
    gfxSetColor(oldColour);
    cursorShown = 0;
    blink();
    showPointer();
}

void EditPane::drawLine(int i) {
    if (!buffer || !isValid() || i < 0 || i >= maxLines || !lineShown(i)) return;
    int h = linePitch();
    int top = y1 + frame + i * h;
    int oldColour = gfxGetColor();
    hidePointer();
    {
        PageStrip strip(x1, top, x2, top + h - 1);
        gfxSetColor(paneColour);
        gfxFillRect(x1 + frame, x2 - frame, strip.row(top), strip.row(top + h - 1));
        int length = lineLength[i];
        if (length > 0) {
            char work[workBufferSize] = {};
            std::memcpy(work, buffer + lineStart[i], size_t(std::min(length, workBufferSize - 1)));
            renderLine(work);
            work[workBufferSize - 1] = '\0';
            if (!textVisible)
                for (char* p = work; *p; ++p)
                    if (*p != char(delimiter)) *p = '*';
            gfxSetTextJustify(-1, -1);
            gfxMoveTo(cellLeft(0), strip.row(top + h - 1));
            // A highlighted phrase that wraps keeps its colour: the state at a line's start
            // follows from the delimiters before it.
            drawHighlightRuns(work, int(std::strlen(work)), char(delimiter),
                              highlightedAt(buffer, lineStart[i], char(delimiter)), textColour,
                              highlightColour);
        }
    }
    gfxSetColor(oldColour);
    showPointer();
}

void EditPane::drawCursorFigure() {
    if (!lineShown(cursorLine)) return;
    int oldColour = gfxGetColor();
    hidePointer();
    PaneFont font(fontHeight);
    int h = linePitch();
    // The cursor's cell is the character cell of the text; a block leaves 2 rows above it.
    int bottom = y1 + (cursorLine + 1) * h - 1;
    gfxSetWriteMode(xorMode);
    gfxSetColor(cursorColour);
    drawEditCursor(cellLeft(cursorColumn), y1 + frame + cursorLine * h + 2, bottom, fontHeight,
                   insertMode || cursorColumn >= columns());
    gfxSetWriteMode(replaceMode);
    gfxSetColor(oldColour);
    showPointer();
}

void EditPane::showCursor() {
    if (!cursorShown) {
        drawCursorFigure();
        cursorShown = 1;
    }
    nextBlink = clockTicks() + uint32_t(blinkTicks);
}

void EditPane::hideCursor() {
    if (cursorShown) {
        drawCursorFigure();
        cursorShown = 0;
    }
    nextBlink = clockTicks() + uint32_t(blinkTicks);
}

void EditPane::blink() {
    blinkWhenDue(clockTicks(), nextBlink, blinkTicks, [this] {
        hidePointer();
        if (cursorShown)
            hideCursor();
        else
            showCursor();
        showPointer();
    });
}

void EditPane::redrawDirtyLines() {
    PaneFont font(fontHeight);
    hidePointer();
    for (int i = 0; i < maxLines; ++i)
        if (lineDirty[i]) drawLine(i);
    showPointer();
}

// --- keys ------------------------------------------------------------------------------------

bool EditPane::handleKey(uint16_t key) {
    if (!buffer || !isValid()) return false;
    const char mark = char(delimiter);
    EditKeySteps steps;
    steps.begin = [this] {
        std::fill(lineDirty, lineDirty + maxLines, int16_t(0));
        lastKeyRefused = 0;
        bool wasShown = cursorShown;
        hideCursor();
        return wasShown;
    };
    steps.deleteAtCursor = [this] {
        if (!deleteAtCursor()) refuse();
    };
    // What Del takes is the character shown at the cursor, not a delimiter before it.
    steps.toShownCharacter = [this, mark] {
        moveCursorTo(skipPast(buffer, cursorOffset, +1, mark));
    };
    steps.stepBack = [this] {
        int before = cursorOffset;
        moveCursorShown(kbLeft);
        return cursorOffset != before;
    };
    steps.removeLine = [this] { removeLine(); };
    steps.otherKey = [this](uint16_t k) { return moveOrType(k); };
    steps.finish = [this, key, mark](bool wasShown) {
        // A change can leave the cursor in front of a delimiter (a deletion brings one up to
        // it, overwriting steps onto one); it stands past it, where the screen shows it.
        if (key != kbEnd) cursorOffset = int16_t(skipPast(buffer, cursorOffset, +1, mark));
        syncCursor();
        redrawDirtyLines();
        if (wasShown) showCursor();
    };
    return runEditKey(key, insertMode, steps);
}

// Every move counts as used, also Up on the first line and Down on the last. A character byte of
// 22 or more is typed, and so is a bare 13 (a line break) while a line is left for it; other
// control bytes, Enter among them, are refused.
bool EditPane::moveOrType(uint16_t key) {
    if (moveCursorShown(key) != CursorMove::notAMove) return true;
    uint8_t ch = uint8_t(key & 0xFF);
    bool bareBreak = key == uint16_t(hardLineBreak);
    if (ch == uint8_t(hardLineBreak) && cursorLine == capacity() - 1) {
        // A line break with no line left for it is refused as a character would be.
        if (bareBreak) refuse();
        return false;
    }
    if (ch < lowestTypedByte && !bareBreak) return false;
    if (!typeCharacter(char(ch))) refuse();
    return true;
}

void EditPane::refuse() {
    lastKeyRefused = 1;
    beep();
}

// The line moves count columns in bytes of the text, so a move never sticks on a delimiter
// that takes no column on the screen.
CursorMove EditPane::moveCursorBy(uint16_t key) {
    TextCursor c{int16_t(cursorOffset - lineStart[cursorLine]), cursorLine, cursorOffset};
    CursorMove move = moveCursor(key, buffer, LineTable{lineStart, lineLength, lastLine}, c);
    if (move == CursorMove::moved) {
        cursorOffset = c.offset;
        cursorLine = c.line;
    }
    return move;
}

// A move as the screen shows it. A delimiter takes no column, so a sideways move that only
// crossed one is made again until the cursor stands somewhere else on the screen or can go no
// further. Every move then ends past the delimiters in front of the cursor, except End, which
// stays before those that close its line.
CursorMove EditPane::moveCursorShown(uint16_t key) {
    const bool sideways =
        key == kbLeft || key == kbRight || key == kbCtrlLeft || key == kbCtrlRight;
    syncCursor();
    const int16_t line = cursorLine;
    const int16_t column = cursorColumn;
    CursorMove move;
    for (;;) {
        const int16_t from = cursorOffset;
        move = moveCursorBy(key);
        if (move != CursorMove::moved) return move;
        syncCursor();
        if (!sideways || cursorOffset == from || cursorLine != line || cursorColumn != column)
            break;
    }
    cursorOffset = int16_t(skipPast(buffer, cursorOffset, key == kbEnd ? -1 : +1, char(delimiter)));
    return move;
}

bool EditPane::deleteAtCursor() {
    lineDirty[cursorLine] = 1;
    return deleteFromText(buffer, cursorOffset, [this] { return reflow(); }) != TextEdit::refused;
}

bool EditPane::typeCharacter(char ch) {
    lineDirty[cursorLine] = 1;
    if (typeIntoText(buffer, maxLength, cursorOffset, ch, insertMode != 0,
                     [this] { return reflow(); }) != TextEdit::changed)
        return false;
    ++cursorOffset;
    return true;
}

void EditPane::removeLine() {
    TextCursor c{cursorColumn, cursorLine, cursorOffset};
    removeLineOfText(buffer, LineTable{lineStart, lineLength, lastLine}, lineDirty, c, [this, &c] {
        // The cursor's line, from which the layout starts, is the one the line was removed at.
        cursorOffset = c.offset;
        cursorLine = c.line;
        return reflow();
    });
}

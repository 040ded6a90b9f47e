/*
 * Moves a cursor through wrapped text and makes the single edits behind the editing keys, working
 * only on the caller's string, line tables and TextCursor. moveCursor sends word moves to the two
 * word searches, which work on the text alone, and everything else to moveByLine, which works on
 * the line tables alone. After a word move line and column are out of date until cursorFromOffset
 * derives them from the offset. The edits change the text but not the tables, so the text has to
 * be wrapped again before the next line move.
 */
#include "toolkit/common/editKeys.h"

#include <algorithm>
#include <cstring>

namespace {

// The end of the text separates words like a space does.
bool separates(char ch) {
    return ch == ' ' || ch == '\0';
}

// Keeps the column when moving to a shorter line from running past its end: column 12 on a line of
// length 5 becomes 5.
int16_t cutToLine(const LineTable& lines, int line, int column) {
    return int16_t(std::min(column, int(lines.lineLength[line])));
}

CursorMove moveByLine(uint16_t keyCode, const LineTable& lines, TextCursor& c) {
    switch (keyCode) {
    case kbLeft:
        if (c.column > 0) {
            --c.column;
        } else if (c.line > 0) {
            --c.line;
            c.column = lines.lineLength[c.line];
            // A line cut without a separator ends at the offset where the next one begins,
            // which is where the cursor stands: the move goes to its last character instead.
            if (c.column > 0 && lines.lineStart[c.line] + c.column == lines.lineStart[c.line + 1])
                --c.column;
        }
        break;
    case kbRight:
        // The column equal to the line's length is a valid place, just behind the last character;
        // only from there does Right go on to the next line.
        if (c.column + 1 <= lines.lineLength[c.line])
            ++c.column;
        else if (c.line < lines.lastLine) {
            ++c.line;
            c.column = 0;
        } else
            c.column = lines.lineLength[c.line];
        break;
    case kbHome:
        c.column = 0;
        break;
    case kbEnd:
        c.column = lines.lineLength[c.line];
        break;
    case kbUp:
        if (c.line == 0) return CursorMove::blocked;
        --c.line;
        c.column = cutToLine(lines, c.line, c.column);
        break;
    case kbDown:
        if (c.line >= lines.lastLine) return CursorMove::blocked;
        ++c.line;
        c.column = cutToLine(lines, c.line, c.column);
        break;
    case kbPgUp:
        c.line = 0;
        c.column = cutToLine(lines, 0, c.column);
        break;
    case kbPgDn:
        c.line = lines.lastLine;
        c.column = cutToLine(lines, c.line, c.column);
        break;
    default:
        return CursorMove::notAMove;
    }
    // Shared by all the moves that leave the switch with break; the blocked and unknown keys
    // return earlier and leave the cursor untouched.
    c.offset = int16_t(lines.lineStart[c.line] + c.column);
    return CursorMove::moved;
}

} // namespace

TextCursor cursorFromOffset(const char* text, const LineTable& lines, int offset, int skipByte) {
    TextCursor c;
    c.offset = int16_t(offset);
    int line = lines.lastLine;
    while (line > 0 && lines.lineStart[line] > offset)
        --line;
    c.line = int16_t(line);
    int column = offset - lines.lineStart[line];
    if (skipByte >= 0)
        for (int k = lines.lineStart[line]; k < offset; ++k)
            if (text[k] == char(skipByte)) --column;
    c.column = int16_t(column);
    return c;
}

CursorMove moveCursor(uint16_t keyCode, const char* text, const LineTable& lines,
                      TextCursor& cursor) {
    if (keyCode == kbCtrlLeft) {
        cursor.offset = int16_t(previousWordStart(text, cursor.offset));
        return CursorMove::moved;
    }
    if (keyCode == kbCtrlRight) {
        cursor.offset = int16_t(nextWordStart(text, cursor.offset));
        return CursorMove::moved;
    }
    return moveByLine(keyCode, lines, cursor);
}

int previousWordStart(const char* text, int offset) {
    int o = offset;
    // On a word's first character the word wanted is the one before.
    if (o > 0 && !separates(text[o]) && text[o - 1] == ' ') --o;
    // Also steps back from the end of the text, whose NUL counts as a separator.
    while (o > 0 && separates(text[o]))
        --o;
    // In "one two", offset 4 was moved to the space at 3 and then to 2, and this loop ends at 0;
    // offset 6 comes straight here and ends at 4.
    while (o > 0 && text[o - 1] != ' ')
        --o;
    return o;
}

int nextWordStart(const char* text, int offset) {
    int o = offset;
    while (text[o] != '\0' && text[o] != ' ')
        ++o;
    while (text[o] == ' ')
        ++o;
    return o;
}

void insertCharAt(char* text, int offset, char ch) {
    size_t length = std::strlen(text);
    // The extra 1 moves the terminating NUL along, so the buffer needs room for one more byte than
    // it holds now.
    std::memmove(text + offset + 1, text + offset, length - size_t(offset) + 1);
    text[offset] = ch;
}

void removeCharAt(char* text, int offset) {
    if (text[offset] == '\0') return;
    // The length counted from offset covers the characters after the removed one plus the NUL: for
    // "abc" at offset 1 it is 2, moving "c" and the NUL.
    std::memmove(text + offset, text + offset + 1, std::strlen(text + offset));
}

void removeCursorLine(char* text, const LineTable& lines, TextCursor& cursor) {
    int start = lines.lineStart[cursor.line];
    if (cursor.line >= lines.lastLine) {
        text[start] = '\0';
        cursor.column = 0;
        cursor.offset = int16_t(start);
        return;
    }
    int next = lines.lineStart[cursor.line + 1];
    std::memmove(text + start, text + next, std::strlen(text + next) + 1);
    // The offset stays where it was, but the text behind it may now be shorter.
    cursor.offset = int16_t(std::min(int(cursor.offset), int(std::strlen(text))));
}

// Only the sign of step matters. Going backward, the search stops at offset 0 even when a skipByte
// stands there.
int skipPast(const char* text, int offset, int step, char skipByte) {
    int o = offset;
    if (step > 0)
        while (text[o] != '\0' && text[o] == skipByte)
            ++o;
    else
        while (o > 0 && text[o] == skipByte)
            --o;
    return o;
}

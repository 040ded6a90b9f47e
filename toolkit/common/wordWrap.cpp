#include "toolkit/common/wordWrap.h"

#include <cstring>

namespace {

// Stores one line's start and length, marking it dirty when either changed.
void storeLine(const WrapTables& t, int line, int start, int length) {
    if (t.lineStart[line] != start || t.lineLength[line] != length) t.lineDirty[line] = 1;
    t.lineStart[line] = int16_t(start);
    t.lineLength[line] = int16_t(length);
}

// Where the line starting at p ends: a CR closer than `columns`, else the last space (or break
// byte) at or before p + columns, else p + columns (a word longer than the line is cut).
const char* lineEnd(const char* p, int columns, int breakByte) {
    for (int k = 0; k < columns && p[k] != '\0'; ++k)
        if (p[k] == hardLineBreak) return p + k;
    const char* e = p + columns;
    while (e > p && *e != ' ' && (breakByte == noBreakByte || *e != char(breakByte)))
        --e;
    return e == p ? p + columns : e;
}

} // namespace

bool reflowText(const char* text, const WrapTables& t, int cursorLine, int columns, int breakByte,
                int16_t* lastLine) {
    if (columns < 0) columns = 0; // a view narrower than its margins shows nothing
    int i = 0;
    const char* p = text;
    if (cursorLine > 0) {
        i = cursorLine - 1;
        p = text + t.lineStart[i];
    }
    auto restLength = [&p] { return int(std::strlen(p)); };
    while ((i < t.maxLines - 1 && restLength() > columns) || std::strchr(p, hardLineBreak)) {
        if (i >= t.maxLines) return false;
        const char* e = lineEnd(p, columns, breakByte);
        storeLine(t, i, int(p - text), int(e - p));
        p = e;
        if (*e == ' ' || *e == hardLineBreak) ++p;
        ++i;
    }
    if (i >= t.maxLines) return false;

    int length = restLength();
    if (t.lineLength[i] != length) {
        t.lineLength[i] = int16_t(length);
        t.lineDirty[i] = 1;
    }
    // Checked on every pass, not only when the length changed: a text that did not fit keeps
    // its too-long last line in the table, and the next reflow must still refuse it.
    if (length > columns) return false;
    int start = int(p - text);
    if (t.lineStart[i] != start) {
        t.lineStart[i] = int16_t(start);
        t.lineDirty[i] = 1;
    }
    *lastLine = int16_t(i);

    for (int j = i + 1; j < t.maxLines; ++j) {
        if (t.lineLength[j] != 0) t.lineDirty[j] = 1;
        t.lineStart[j] = 0;
        t.lineLength[j] = 0;
    }
    return true;
}

bool highlightedAt(const char* text, int offset, char delimiter) {
    bool on = false;
    for (int k = 0; k < offset && text[k] != '\0'; ++k)
        if (text[k] == delimiter) on = !on;
    return on;
}

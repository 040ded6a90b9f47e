/*
 * Turns one wrapped prompt line into drawable text, either with sample values for the codes or
 * with marked letters. Both renderers read the caller's buffer while building the result in a
 * separate string, because a code's output can be longer than its one byte. The result goes back
 * only at the end, cut to fit the buffer.
 */
#include "promptbuilder/model/promptRender.h"

#include "promptbuilder/model/promptModel.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The letter the input pane shows for each code, from pcTime on.
const char inputLetters[] = "TDPVRNEB";

// The longest line the work buffers hold; what comes beyond is never drawn.
constexpr size_t workLimit = renderBufferSize - 1;

void copyBack(char* line, const std::string& work) {
    size_t length = work.size() < workLimit ? work.size() : workLimit;
    std::memcpy(line, work.data(), length);
    line[length] = '\0';
}

} // namespace

bool renderPreviewLine(char* line, const DosDateTime& now) {
    char time[32];
    char date[32];
    std::snprintf(time, sizeof time, "%2d:%02d:%02d.%02d", now.hour, now.minute, now.second,
                  now.hundredths);
    // The double modulo keeps the index in 0 to 6 even for a negative day: -1 gives 6, "Sat".
    std::snprintf(date, sizeof date, "%s %02d-%02d-%4d", weekdays[(now.dayOfWeek % 7 + 7) % 7],
                  now.month, now.day, now.year);
    const char* expansion[8] = {time, date,   "C:\\DOS", "MS-DOS Version 6.20",
                                "C",  "[CR]", "[ESC]",   ""};
    const size_t overflowAt = previewColumns - 1; // 77
    std::string work;
    bool arrow = false;
    for (const char* p = line; *p && !arrow; ++p) {
        uint8_t ch = uint8_t(*p);
        if (ch == pcBackspace) {
            if (work.empty()) {
                // Backing up past the start of the line: DOS shows the arrow and goes no further.
                copyBack(line, std::string(1, leftArrow));
                return true;
            }
            // Takes back one drawn character, not a whole code: after a path sample, "C:\DOS"
            // becomes "C:\DO".
            work.pop_back();
        } else if (isPromptCode(ch)) {
            const char* text = expansion[ch - pcTime];
            // A sample is drawn whole or not at all. With 66 characters drawn, the 11-character
            // time would reach 77, so the arrow follows directly in column 67.
            if (work.size() + std::strlen(text) >= overflowAt)
                arrow = true;
            else
                work += text;
        } else if (work.size() >= overflowAt) {
            arrow = true;
        } else {
            work += char(ch);
        }
    }
    if (arrow) work += rightArrow;
    copyBack(line, work);
    return arrow;
}

bool renderInputLine(char* line, uint8_t marker) {
    const size_t columnLimit = previewColumns;
    std::string work;
    size_t columns = 0;
    for (const char* p = line; *p; ++p) {
        uint8_t ch = uint8_t(*p);
        if (!isPromptCode(ch)) {
            work += char(ch);
            if (ch != marker) ++columns;
            continue;
        }
        // Markers take no column, yet a code needs three to spare: at 74 columns it is added, at
        // 75 the line ends before it.
        if (columns + 3 >= columnLimit) {
            copyBack(line, work);
            return true;
        }
        work += char(marker);
        work += inputLetters[ch - pcTime];
        work += char(marker);
        ++columns;
    }
    copyBack(line, work);
    return false;
}

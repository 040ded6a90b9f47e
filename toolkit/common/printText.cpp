/*
 * Formats text by centring or wrapping it and sends it byte by byte to the host's printer port.
 * Both layouts end in printText, which clears the port's error at each call and stops at the first
 * one, so a failure ends a wrapped text early. Bytes go out unchanged; translateForPrinter is a
 * separate step for the caller.
 */
#include "toolkit/common/printText.h"

#include "toolkit/common/hostLink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Codes first to last, both included, all become to.
struct Translation {
    uint8_t first;
    uint8_t last;
    char to;
};

// The PC's arrows, shades, box-drawing characters and dots in plain ASCII.
constexpr Translation translations[] = {
    {0x03, 0x03, ' '}, {0x10, 0x10, '>'}, {0xAF, 0xAF, '>'}, {0x11, 0x11, '<'}, {0xAE, 0xAE, '<'},
    {0x1E, 0x1E, '^'}, {0x1F, 0x1F, 'v'}, {0xB0, 0xB2, ':'}, {0xB3, 0xB3, '|'}, {0xBA, 0xBA, '|'},
    {0xB4, 0xB9, '+'}, {0xBB, 0xC3, '+'}, {0xC5, 0xCC, '+'}, {0xCE, 0xDA, '+'}, {0xC4, 0xC4, '-'},
    {0xCD, 0xCD, '-'}, {0xF9, 0xFA, '#'}, {0xFE, 0xFE, '#'},
};

} // namespace

char translateForPrinter(char c) {
    // Unsigned first: where char is signed, codes from 0x80 up would be negative and match no
    // range.
    auto code = uint8_t(c);
    for (const Translation& t : translations)
        if (code >= t.first && code <= t.last) return t.to;
    return c;
}

bool printText(const char* text) {
    PrinterPort& printer = hostServices().printer;
    printer.clearError();
    if (!text) return true;
    for (const char* c = text; *c && !printer.error(); ++c)
        printer.putByte(uint8_t(*c));
    return !printer.error();
}

std::string centredField(const char* text, int width) {
    if (!text) text = "";
    int length = int(std::strlen(text));
    // Width 20 and length 6 give pad 13, so 7 spaces go before the text. A longer text makes pad -
    // length negative, hence the cut to 0.
    int pad = (width + length) / 2;
    std::string field(size_t(std::max(pad - length, 0)), ' ');
    field += text;
    return field;
}

bool printCentered(const char* text, int width) {
    return printText(centredField(text, width).c_str());
}

bool printWrapped(const char* text, int width, int indent) {
    const std::string margin(size_t(std::clamp(indent, 0, 79)), ' ');
    // At least one column, or a cut piece would be empty and the loop would never advance.
    const size_t columns = size_t(std::max(width, 1));
    const std::string rest = text ? text : "";
    size_t start = 0;
    for (;;) {
        size_t left = rest.size() - start;
        // Nothing is left after trailing spaces: no margin for an empty last piece.
        if (left == 0) return true;
        if (left <= columns) return printText(margin.c_str()) && printText(rest.c_str() + start);
        // The last space that lets the piece fit: the one right after a full piece counts.
        size_t space = rest.rfind(' ', start + columns);
        // "hello world" in 5 columns finds the space at 5 and prints "hello"; the next piece
        // starts at 6. A space at or before start would give an empty piece, so the text is cut at
        // full width instead.
        size_t end = space != std::string::npos && space > start ? space : start + columns;
        std::string piece = margin + rest.substr(start, end - start) + "\r\n";
        if (!printText(piece.c_str())) return false;
        start = rest.find_first_not_of(' ', end);
        if (start == std::string::npos) start = rest.size();
    }
}

/*
 * Builds a table line as one string and sends it through the layout's write routine, while the
 * pager keeps the line count and decides when a form feed is due. printLine leaves the count
 * alone, so a caller follows it with countLine and closes the printout with finish. Write failures
 * come back as false.
 */
#include "toolkit/common/PrinterPager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr char beforeTitle[] = "\r";
constexpr char afterTitle[] = "\r\n\n";
constexpr int centredLineWidth = 80;

// The blanks before a line's text (for a centred line, the text after its mark).
int leadOf(const char* text, bool centred, const PrintLayout& layout) {
    if (!centred) return layout.margin;
    if (layout.centred == CentredLines::onPage) return layout.centredLead + 1; // the mark's blank
    return layout.margin + std::max((layout.textWidth - int(std::strlen(text))) / 2, 0);
}

} // namespace

// A width of 60 gives (79 - 60) / 2 = 9; from 78 up the division gives 0 or less and the minimum
// of 1 applies.
int printMargin(int width) {
    return std::max((PrinterPager::titleWidth - width) / 2, 1);
}

bool printTableLine(const char* line, const PrintLayout& layout) {
    if (!line) line = "";
    const bool centred = isCentredLine(line);
    const char* text = centred ? line + 1 : line;
    // A negative lead would turn into a huge size_t, hence the floor at 0.
    std::string out(size_t(std::max(leadOf(text, centred, layout), 0)), ' ');
    for (const char* c = text; *c; ++c)
        out += layout.plainAscii ? translateForPrinter(*c) : *c;
    out += layout.lineEnd;
    // Centred on the page with its line end, as the line is sent.
    if (centred && layout.centred == CentredLines::onPage)
        out = centredField(out.c_str(), centredLineWidth);
    return layout.write(out.c_str());
}

PrinterPager::PrinterPager(const PrintLayout& layout) : layout(layout) {}

bool PrinterPager::printTitle(const char* title) {
    lines = titleLines;
    ejected = false;
    return layout.write(beforeTitle) && layout.write(centredField(title, titleWidth).c_str()) &&
           layout.write(afterTitle);
}

bool PrinterPager::printLine(const char* line) const {
    return printTableLine(line, layout);
}

bool PrinterPager::countLine() {
    ejected = false;
    // After a title the count starts at 2, so the 57th line reaches 59 and ejects; later pages
    // take 59 lines.
    if (++lines < linesPerPage) return true;
    return ejectPage();
}

bool PrinterPager::finish() {
    return ejected || ejectPage();
}

bool PrinterPager::ejectPage() {
    // Both fields are set before the write, so a failed form feed still counts as ending the page.
    lines = 0;
    ejected = true;
    return layout.write(formFeed);
}

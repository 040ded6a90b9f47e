#pragma once
// The pages of a printed text table, the same in both programs: a title block (a carriage return,
// the title centred in 79 columns, CR LF LF), the lines counted into pages of 59 with a form feed
// after the line that fills one (the title block's two lines count on the first page), and a last
// form feed unless a page break has just been written. How a line is laid out is the printing
// program's own choice, given as a PrintLayout: its margin, how a centred line (one that starts
// with centredLineMark) is centred, whether graphic characters are translated, its line end, and
// the routine that sends bytes to the printer.

#include "toolkit/common/printText.h"
#include "toolkit/common/textTable.h"

// Sends text to the printer; false when a byte could not be written.
using PrinterWrite = bool (*)(const char* text);

constexpr char formFeed[] = "\f";

enum class CentredLines {
    // The line as laid out (the lead, a blank for the mark, the text, the line end) centred in
    // 80 columns.
    onPage,
    // Behind the margin, centred over the text's own width, without its mark.
    overText,
};

struct PrintLayout {
    int margin = 1; // blanks before an ordinary line
    CentredLines centred = CentredLines::onPage;
    int centredLead = 0;    // onPage: blanks before a centred line's mark
    int textWidth = 0;      // overText: the columns a centred line is centred over
    bool plainAscii = true; // the PC's graphic characters printed as plain ASCII
    const char* lineEnd = "\r\n";
    PrinterWrite write = printText;
};

// The margin that centres a text whose longest line has width characters in the title's 79
// columns: one blank at the least.
int printMargin(int width);

// Writes one line of a text table as layout lays it out; false when a write failed.
bool printTableLine(const char* line, const PrintLayout& layout);

class PrinterPager {
public:
    static constexpr int titleWidth = 79;
    static constexpr int linesPerPage = 59;
    // The title and the empty line under it.
    static constexpr int titleLines = 2;

    // The page starts empty; printTitle puts the title block on it.
    explicit PrinterPager(const PrintLayout& layout);

    // Stops at the first part that could not be written.
    bool printTitle(const char* title);
    // The line as the layout lays it out. It is counted by countLine, so that a caller can tell
    // of the line before its page is ejected.
    bool printLine(const char* line) const;
    // Counts a printed line; the one that fills the page is followed by a form feed.
    bool countLine();
    // Ends the printout with a form feed, unless one has just ended the page.
    bool finish();
    // A form feed now, whatever the page holds.
    bool ejectPage();

    int linesOnPage() const { return lines; }

private:
    PrintLayout layout;
    int lines = 0;
    bool ejected = false;
};

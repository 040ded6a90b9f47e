#pragma once
// Plain-text printing on the first parallel printer (the host's printer port). The output
// routines stop at the first byte that could not be written and report false; a printer that is
// off or fails is met first by the critical-error box, whose Retry sends the byte again and whose
// Cancel makes the write fail. printDocument prints a table of lines on the pages of a
// PrinterPager (a centred title, a centring left margin, page breaks), shows its progress in a
// ProgressWindow on the desktop and stops on Esc. The PC's line-drawing and arrow characters are
// translated into plain ASCII for printers without that character set.

#include "toolkit/common/PrinterPager.h"
#include "toolkit/common/printText.h"
#include "toolkit/controls/controlCodes.h"
#include "toolkit/core/codes.h"

#include <cstdint>

class ProgressWindow;
class Window;

// Shows "Printing NOT successful" in the critical-error box with one OK button, then puts the
// box's configuration back as it was.
void reportPrintFailure();

// The progress box of a print run: a ProgressWindow of 300 by 70 pixels in colour 11, titled
// "Press ESC to cancel", in scheme's five frame colours, with inset 2 and bar colour 1, that
// shows how much of total is done. It is centred and goes into the desktop (not run modally).
// Null when there is no desktop or the box cannot be built.
ProgressWindow* openPrintProgress(const uint16_t* scheme, int32_t total);
// Destroys the box (null: nothing) and draws again what lay beneath it.
void closePrintProgress(ProgressWindow* box);

// How the survey's printouts of text tables lay their lines out: behind the margin that centres
// the longest line (its mark counted) in 79 columns, a centred line centred in 80 columns, the
// characters translated for the printer and each line ended with LF CR.
PrintLayout documentLayout(const char* const* lines);

enum class PrintOutcome { printed, cancelled, failed };

// Prints the title block, then the lines up to their null entry, each checked for Esc first
// (read through printingWindow->getEvent, which drops any other event read there). The progress
// box uses printingWindow's frame colours and goes into the desktop while the lines print.
// failed: a write failed (nothing more is written, no form feed); cancelled: Esc ended it after
// the title or a line, and the page was ejected.
PrintOutcome printDocument(const char* title, const char* const* lines, Window* printingWindow);

// The about box's texts: the program page's credit and notice lines, the maker information and
// the warranty.

#include "promptbuilder/texts/aboutTexts.h"
#include "promptbuilder/texts/credits.h"

// The entries fill ProgramPageLines by position: maker, product line, author credit, logo credit,
// then the two notices. All six are plain character pointers, so a swapped pair still compiles and
// simply shows up in the wrong place. The credits are macros because "Program by " and "Logos by "
// join them as neighbouring literals, which a constant could not do.
const ProgramPageLines programPageLines = {
    KIVORAN_MAKER,
    KIVORAN_PRODUCT_LINE,
    "Program by " KIVORAN_AUTHOR,
    "Logos by " KIVORAN_ARTIST,
    "Shareware: try it for 30 days, then please register.",
    KIVORAN_RIGHTS,
};

// The \x03 that centres a line stands in a literal of its own because a hex escape takes in every
// hex digit after it: written together with ABOUT, it would swallow the A and the B. The two
// literals join without a comma and count as one entry, so the table has 24 lines and the closing
// null. A comma lost elsewhere would join two lines the same way and leave a second null at the
// end, one line short of makerTextLineCount.
const char* const makerText[makerTextLineCount + 1] = {
    "\x03"
    "ABOUT TARNWELL",
    "",
    "Kivoran is one of the Hearthside Utilities from Tarnwell",
    "Software, small programs that make a home computer easier",
    "to live with.  It is shareware: you may try it for thirty",
    "days, copy it for friends and put it on bulletin boards,",
    "as long as every file goes along unchanged and no charge",
    "is made beyond the cost of the disk.",
    "",
    "If you keep using Kivoran after thirty days, please send",
    "a registration fee of $10 to the address below.  You will",
    "receive the next version on disk when it is ready, and a",
    "printed sheet of DOS prompt ideas.",
    "",
    "\x03"
    "Tarnwell Software",
    "\x03"
    "P.O. Box 4127",
    "\x03"
    "Ostry Falls, Marren Province  MP 20417",
    "",
    "\x03"
    "Voice: (555) 014-2270   Fax: (555) 014-2275",
    "\x03"
    "Tarnwell BBS: (555) 014-2271 (2400-14400, 8-N-1)",
    "",
    "Please give the version number shown on the program page",
    "with every question, and tell us which version of DOS you",
    "use.  We read every letter, even if we cannot answer all.",
    nullptr,
};

// An empty string is a blank line; only the null entry ends the table. A line added or removed
// means changing warrantyTextLineCount (now 45) as well: too many entries do not compile, but too
// few are filled up with nulls without a word. The compiler does not check warrantyTextWidth
// either. The text also describes how the save treats the old AUTOEXEC.BAT, so it has to follow
// changes made there.
const char* const warrantyText[warrantyTextLineCount + 1] = {
    "\x03"
    "WARRANTY AND DISCLAIMER",
    "",
    "Kivoran is provided \"as is\", without warranty of any kind,",
    "either expressed or implied, including but not limited to",
    "the implied warranties of merchantability and fitness for",
    "a particular purpose.  You use it at your own risk.",
    "",
    "Kivoran changes your AUTOEXEC.BAT file, which your computer",
    "reads every time it starts.  Before you save a prompt, make",
    "a backup copy of that file on a floppy disk.  If the new",
    "prompt is not what you wanted, you can run Kivoran again",
    "and save a different one, or copy your backup back into",
    "the root directory of your boot drive.",
    "",
    "Kivoran writes the new file completely before it replaces",
    "the old one, and it leaves the old file as it was when it",
    "cannot finish.  Even so, no program can protect your files",
    "against every power failure, disk fault or other program,",
    "and Tarnwell Software cannot check every computer that",
    "Kivoran may be run on.",
    "",
    "In no event shall Tarnwell Software, the author or anyone",
    "else who has been involved in the creation, production or",
    "delivery of this program be liable for any damages,",
    "including lost data, lost time, lost profits or other",
    "incidental or consequential damages arising out of the",
    "use of, or the inability to use, this program, even if",
    "Tarnwell Software has been told of the possibility of",
    "such damages.  Some places do not allow the exclusion or",
    "limitation of such damages, so the limitation above may",
    "not apply to you.",
    "",
    "The only remedy for a program that does not work as this",
    "text and the online help describe is a refund of the",
    "registration fee you paid, if you write to us within",
    "ninety days of registering.",
    "",
    "Kivoran and this text are copyright (C) 1993 Tarnwell",
    "Software.  All rights reserved.  Hearthside Utilities is",
    "a name of Tarnwell Software.",
    "",
    "This agreement is governed by the laws of Marren Province.",
    "By using Kivoran you accept the terms above.  If you do",
    "not accept them, remove Kivoran from your disks and stop",
    "using it.",
    nullptr,
};

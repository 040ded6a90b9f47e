/*
 * Gathers what the about box shows into one constant AboutContent. The maker and warranty texts
 * are tables of pointers to string literals, one entry per line, and surveyAboutContent passes
 * them on together with the pictures and the names, version and notices, some of which come from
 * the included headers. No line count goes with the texts: the null pointer at the end of each
 * table is the end mark and must stay last.
 */
#include "survey/aboutTexts.h"
#include "survey/credits.h"

#include "survey/pictures.h"
#include "survey/programState.h"

namespace {

// A line that begins with 03h is shown and printed centred.
const char* const makerText[] = {
    "\x03"
    "About Tarnwell and this program",
    "",
    "Quorvane is distributed as freeware. You may use it at",
    "home, at school or in your club, and you may give copies",
    "to anyone, as long as all of its files are passed on",
    "together and unchanged, and no charge is made beyond the",
    "cost of the disk.  Bulletin boards and user groups are",
    "welcome to carry it in their libraries.",
    "",
    "Quorvane may not be sold, bundled with a product for sale",
    "or included in a disk collection without our written",
    "permission.",
    "",
    "Tarnwell makes small programs for home computer users.",
    "We like to hear how you use them, what you would change",
    "and what you would like us to write next.  Write to us:",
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
    "Please include the version number, shown on the About",
    "page, with any question about the program.",
    nullptr,
};

// Neighbouring literals without a comma join into one, which is how the 03h mark gets attached to
// its line; a comma forgotten between two lines would run them together. The mark is kept as a
// literal of its own because a hex escape takes in every hex digit after it: written directly
// before "About", it would swallow the A and the b. Some paragraphs describe what the program
// does, such as writing nothing to disk, so a change in that behaviour needs a change here.
const char* const warrantyText[] = {
    "\x03"
    "Warranty and Disclaimer",
    "",
    "Quorvane is provided \"as is\", without warranty of any",
    "kind, either expressed or implied, including but not",
    "limited to the implied warranties of merchantability and",
    "fitness for a particular purpose.  The entire risk as to",
    "the quality and performance of the program is with you.",
    "",
    "In no event will Tarnwell Software or the author be",
    "liable to you for any damages, including lost profits,",
    "lost savings or other incidental or consequential",
    "damages, arising out of the use of or the inability to",
    "use this program, even if Tarnwell Software has been",
    "advised of the possibility of such damages, or for any",
    "claim by any other party.",
    "",
    "\x03"
    "About the results",
    "",
    "Quorvane asks for your opinion on a set of statements and",
    "places your answers on three scales and on a two-axis",
    "chart.  The placement depends only on the statements",
    "chosen and on your answers.  It is offered as a starting",
    "point for thought and discussion, not as a scientific",
    "measurement, and it does not tell you how to vote.",
    "",
    "The names given to the areas of the chart are used in",
    "their everyday sense.  They do not stand for any party,",
    "candidate or organization, and no such body has approved,",
    "sponsored or paid for this program.",
    "",
    "\x03"
    "Your privacy",
    "",
    "Your answers stay in your computer's memory while the",
    "program runs.  Quorvane writes nothing to your disks and",
    "sends nothing anywhere; printed results go only to your",
    "own printer.  When you leave the program or start a new",
    "survey, your answers are gone.",
    "",
    "\x03"
    "Support",
    "",
    "Tarnwell will try to answer questions and correct faults",
    "reported to us, but we cannot promise to do so.  Any",
    "corrected version will be made available on the same",
    "terms as this one.",
    "",
    "\x03"
    "Thank you for trying Quorvane!",
    nullptr,
};

} // namespace

const AboutContent& surveyAboutContent() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers have nothing to free. The values are matched by position: two strings
    // swapped by mistake would still compile and show up in each other's place. Each picture is
    // followed by its own run count, and the two must stay paired.
    static const AboutContent content{
        programName,
        programVersion,
        programRevision,
        "Tarnwell Software",
        "Home Civics Series",
        SURVEY_AUTHOR,
        "Linnea Charbonneau",
        SURVEY_RIGHTS,
        "Quorvane and Tarnwell are trademarks of Tarnwell Software.",
        makerText,
        warrantyText,
        titlePicture,
        titlePictureRunCount,
        logoPicture,
        logoPictureRunCount,
    };
    return content;
}

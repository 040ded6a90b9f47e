/*
 * Words the version and usage texts that the command line prints. Both start from the one set of
 * credits gathered here and leave the layout to the toolkit's programVersionText and
 * programUsageText; the usage text adds the program's own switch table.
 */
#include "promptbuilder/texts/exitMessages.h"

#include "promptbuilder/texts/credits.h"
#include "toolkit/common/exitTexts.h"

namespace {

const char* const authorLine = "Written by " KIVORAN_AUTHOR;
const char* const rightsLine = KIVORAN_RIGHTS;

// Every description starts in the thirteenth column. /NOSOUND works but is not listed.
const char* const switchLines = "Switch      What it does\n"
                                "/?,H        This Information\n"
                                "/NOMOUSE    Don't use the Mouse\n"
                                "/MOUSEFLIP  Reverse left & right mouse button\n"
                                "/V          Force VGA graphics\n"
                                "/VER        Print Program Version Information\n"
                                "\n"
                                "Each switch must include a '/' and multiple switches\n"
                                "must be separated by at least one space.\n"
                                "\n";

// The revision is a pointer, not a literal like the KIVORAN_ macros, so adjacent-literal joining
// cannot take it in and a std::string does it: revision 7 gives five spaces and then (Rev 7).
ProgramCredits credits() {
    return {programName,    programCommandName,
            programVersion, std::string("     (Rev ") + programRevision + ")",
            authorLine,     rightsLine};
}

} // namespace

std::string versionText() {
    return programVersionText(credits());
}

std::string usageText() {
    return programUsageText(credits(), switchLines);
}

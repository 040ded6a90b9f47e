/*
 * Builds the version and usage texts as complete strings and leaves the printing to the caller.
 * Both open with the program's name and version and share the author and rights lines; the usage
 * text goes on with the syntax line and the fixed switch table.
 */
#include "promptbuilder/texts/exitMessages.h"

#include "promptbuilder/texts/credits.h"

#include <cstdio>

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

std::string format(const char* pattern, auto... values) {
    // Longer results are cut at 159 characters. The version heading needs only 33, while
    // switchLines would not fit and is therefore appended without passing through here.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

} // namespace

std::string versionText() {
    return format("%s\nVersion %s     (Rev %s)\n", programName, programVersion, programRevision) +
           authorLine + "\n" + rightsLine + "\n\n";
}

std::string usageText() {
    // The rights line has no line end of its own; "\nSyntax:\n" supplies it.
    return format("%s v%s\n", programName, programVersion) + authorLine + "\n" + rightsLine +
           "\nSyntax:\n" + format("%s [/<switch>]\n\n", programCommandName) + switchLines;
}

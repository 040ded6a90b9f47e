#include "toolkit/common/exitTexts.h"

std::string programVersionText(const ProgramCredits& credits) {
    return credits.name + "\nVersion " + credits.version + credits.versionTail + "\n" +
           credits.authorLine + "\n" + credits.rightsLine + "\n\n";
}

std::string programUsageText(const ProgramCredits& credits, const char* switchLines) {
    // The rights line has no line end of its own; "\nSyntax:\n" supplies it.
    return credits.name + " v" + credits.version + "\n" + credits.authorLine + "\n" +
           credits.rightsLine + "\nSyntax:\n" + credits.commandName + " [/<switch>]\n\n" +
           switchLines;
}

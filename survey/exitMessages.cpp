/*
 * Builds the complete text for each way the program can end with a message. exitMessageText picks
 * the text by kind; the version and usage texts put the same credits through programVersionText
 * and programUsageText, and the --help text is the usage text with further sections after it. Each
 * text is returned as a new string, and nothing here prints.
 */
#include "survey/exitMessages.h"
#include "survey/credits.h"

#include "host/Host.h"
#include "host/hostSwitches.h"
#include "survey/programState.h"
#include "survey/questionFolder.h"
#include "toolkit/common/exitTexts.h"
#include "toolkit/core/version.h"

#include <cstdio>

namespace {

const char* const authorLine = "Written by " SURVEY_AUTHOR;
const char* const rightsLine = SURVEY_RIGHTS;

// Every description starts in the thirteenth column.
const char* const usageLines = "Switch      What it does\n"
                               "/?,H        This Information\n"
                               "/V          Force VGA graphics\n"
                               "/NOMOUSE    Don't use the Mouse\n"
                               "/NOSOUND    Suppress program sounds\n"
                               "/VER        Show Program Version Information\n"
                               "\n"
                               "Each switch must include a '/' and multiple switches\n"
                               "must be separated by at least one space.\n"
                               "\n";

// The installed program's name, which names its manual page.
const char* const commandName = "quorvane";

ProgramCredits credits() {
    // The values are matched to ProgramCredits by position, so their order must be kept. The
    // revision brings its own leading blank, as " (Rev 4)".
    return {programName, programCommandName, programVersion, std::string(" ") + programRevision,
            authorLine,  rightsLine};
}

std::string versionText() {
    return programVersionText(credits());
}

std::string usageText() {
    return programUsageText(credits(), usageLines);
}

// What --help adds to the usage text, for those who ask as on any other Linux command line: the
// host's switches, the places the question file is looked for, the manual page.
std::string helpText() {
    std::string places = "The statements are read from the first of these files that exists:\n";
    // Both places are listed whether or not a file is there, in the order the search uses.
    for (const std::string& file : questionFiles(Host::programDirectory()))
        places += "  " + file + "\n";
    return usageText() + hostSwitchesHelp() + places + "\n" + manualPageLine(commandName);
}

std::string toolkitVersionText() {
    // The int conversions give each %d the type it expects.
    return formattedLine("ZEL VGA Library Version %d.%d (Rev %d)\n", int(toolkitMajorVersion()),
                         int(toolkitMinorVersion()), int(toolkitRevision())) +
           toolkitAuthorLine + "\n" + toolkitRightsLine + "\n\n";
}

} // namespace

std::string exitMessageText(int kind) {
    switch (kind) {
    case exitVersion:
        return versionText();
    case exitUsage:
        return usageText();
    case exitOldDos:
        return oldDosText;
    case exitNoVga:
        return noVgaText;
    case exitToolkitVersion:
        return toolkitVersionText();
    case exitHelp:
        return helpText();
    case exitHostVersion:
        return hostVersionText(commandName);
    default:
        // exitNoMessage ends up here, as does a number without a case, so an empty string means
        // there is nothing to print.
        return {};
    }
}

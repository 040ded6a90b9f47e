/*
 * Answers yes-or-no questions about the DOS version, the graphics mode and a command-line switch.
 * The first needs a host to stand already, since hostServices ends the process otherwise.
 */
#include "toolkit/common/startupChecks.h"

#include "gfx/gfx.h"
#include "host/dos/DosServices.h"
#include "toolkit/common/hostLink.h"

namespace {

constexpr int minimumDosVersion = 330; // 3.30: major times 100 plus minor in hundredths

char lowerAscii(char ch) {
    return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
}

} // namespace

bool dosVersionSufficient() {
    const DosServices& dos = hostServices().dos;
    // Version 3.30 gives 330 and passes; 3.20 gives 320 and fails.
    return dos.versionMajor() * 100 + dos.versionMinor() >= minimumDosVersion;
}

bool vgaAvailable() {
    return gfxTestMode(vgaMode, 1) != 0;
}

bool switchMatches(const char* argument, const char* name) {
    for (; *argument != 0 && *name != 0; ++argument, ++name)
        if (lowerAscii(*argument) != lowerAscii(*name)) return false;
    // Both must end together, so a mere prefix is no match.
    return *argument == 0 && *name == 0;
}

// Quorvane: the political-preference survey.

#include "host/backends/WindowIcon.h"
#include "host/sdl/SdlBackend.h"
#include "survey/runSequence.h"
#include "survey/startup.h"

#include <cstdlib>

// The window's icon, drawn from the logo at build time together with the menu's icons.
extern const int windowIconSize;
extern const uint32_t windowIconPixels[];

int main(int argc, char** argv) {
    // Registered first so that it runs last, after everything the run has built is gone.
    std::atexit(printExitMessage);
    if (helpAsked(argc, argv)) return 0;
    setWindowIcon({windowIconSize, windowIconPixels});
    useSdlWindow();
    if (std::optional<int> code = startUp(argc, argv)) return *code;
    return runSurvey();
}

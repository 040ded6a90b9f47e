// Quorvane: the political-preference survey.

#include "host/DesktopStart.h"
#include "host/Host.h"
#include "survey/runSequence.h"
#include "survey/startup.h"

#ifdef __EMSCRIPTEN__
#include "host/web/WebBackend.h"
#else
#include "host/backends/WindowIcon.h"
#include "host/sdl/SdlBackend.h"

// The window's icon, drawn from the logo at build time together with the menu's icons.
extern const int windowIconSize;
extern const uint32_t windowIconPixels[];
#endif

#include <cstdlib>

int main(int argc, char** argv) {
    // Registered first so that it runs last, after everything the run has built is gone.
    std::atexit(printExitMessage);
    if (hostRequestAnswered(argc, argv)) return 0;
    if (desktopStartAsked(argc, argv)) beginDesktopStart();
#ifdef __EMSCRIPTEN__
    useWebPage();
#else
    setWindowIcon({windowIconSize, windowIconPixels});
    useSdlWindow();
#endif
    // Ended through exit(), which a return from main is anyway: in the browser a main that has
    // waited returns into the browser's event loop, and only exit() tells the page the code.
    Host::startProgram();
    if (std::optional<int> code = startUp(argc, argv)) std::exit(*code);
    std::exit(runSurvey());
}

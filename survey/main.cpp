// Quorvane: the political-preference survey.

#include "host/DesktopStart.h"
#include "host/Host.h"
#include "host/programBackend.h"
#include "survey/runSequence.h"
#include "survey/startup.h"

#include <cstdlib>

int main(int argc, char** argv) {
    // Registered first so that it runs last, after everything the run has built is gone.
    std::atexit(printExitMessage);
    if (hostRequestAnswered(argc, argv)) return 0;
    if (desktopStartAsked(argc, argv)) beginDesktopStart();
    useProgramBackend();
    Host::useSwitches(argc, argv);
    Host::startProgram();
    // Ended through exit(), which a return from main is anyway: in the browser a main that has
    // waited returns into the browser's event loop, and only exit() tells the page the code.
    if (std::optional<int> code = startUp(argc, argv)) std::exit(*code);
    std::exit(runSurvey());
}

// Quorvane: the political-preference survey.

#include "host/sdl/SdlBackend.h"
#include "survey/runSequence.h"
#include "survey/startup.h"

#include <cstdlib>

int main(int argc, char** argv) {
    // Registered first so that it runs last, after everything the run has built is gone.
    std::atexit(printExitMessage);
    useSdlWindow();
    if (std::optional<int> code = startUp(argc, argv)) return *code;
    return runSurvey();
}

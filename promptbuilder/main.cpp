// Kivoran: builds a DOS prompt and writes it into AUTOEXEC.BAT.

#include "promptbuilder/startup.h"

#include "host/Host.h"

#ifdef __EMSCRIPTEN__
#include "host/web/WebBackend.h"
#else
#include "host/backends/WindowIcon.h"
#include "host/sdl/SdlBackend.h"

// The window's icon, drawn from the logo at build time together with the menu's icons.
extern const int windowIconSize;
extern const uint32_t windowIconPixels[];
#endif

int main(int argc, char** argv) {
    Host::useSwitches(argc, argv);
#ifdef __EMSCRIPTEN__
    useWebPage();
#else
    setWindowIcon({windowIconSize, windowIconPixels});
    useSdlWindow();
#endif
    runKivoran(argc, argv);
}

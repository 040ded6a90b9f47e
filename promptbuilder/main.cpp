// Kivoran: builds a DOS prompt and writes it into AUTOEXEC.BAT.

#include "host/backends/WindowIcon.h"
#include "host/sdl/SdlBackend.h"
#include "promptbuilder/startup.h"

// The window's icon, drawn from the logo at build time together with the menu's icons.
extern const int windowIconSize;
extern const uint32_t windowIconPixels[];

int main(int argc, char** argv) {
    setWindowIcon({windowIconSize, windowIconPixels});
    useSdlWindow();
    runKivoran(argc, argv);
}

// Kivoran: builds a DOS prompt and writes it into AUTOEXEC.BAT.

#include "host/sdl/SdlBackend.h"
#include "promptbuilder/startup.h"

int main(int argc, char** argv) {
    useSdlWindow();
    runKivoran(argc, argv);
}

// Kivoran: builds a DOS prompt and writes it into AUTOEXEC.BAT.

#include "promptbuilder/startup.h"

#include "host/Host.h"
#include "host/programBackend.h"

int main(int argc, char** argv) {
    useProgramBackend();
    Host::useSwitches(argc, argv);
    runKivoran(argc, argv);
}

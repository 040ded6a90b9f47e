// Kivoran: builds a DOS prompt and writes it into AUTOEXEC.BAT.

#include "promptbuilder/startup.h"

#include "host/programBackend.h"

int main(int argc, char** argv) {
    useProgramBackend();
    runKivoran(argc, argv);
}

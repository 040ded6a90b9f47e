// Shows the probe pattern in a window and reports what the program sees, one line each, for the
// window tests to check: "ready" once the window shows, "key XXXX" for every BIOS key code,
// "mouse CCCC B X Y" for every mouse event (condition, buttons, position), "shot" once Esc has
// written probe.png to the screenshot folder, "quit" when the close button was pressed.
// With "tone HZ MS" it plays a tone instead; with "forced" it only switches graphics on.

#include "host/Host.h"
#include "host/sdl/SdlBackend.h"
#include "probePattern.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Under LeakSanitizer: the system's D-Bus library, which SDL's video uses, keeps buffers it never
// frees; they are not leaks of the host.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    Host::setWindowFactory(&openSdlWindow);
    Host& host = Host::startProgram();
    // "forced": switches graphics on without asking whether there is a display, as a program
    // told to skip its graphics test does; the host ends it when there is none.
    if (argc == 2 && std::strcmp(argv[1], "forced") == 0) {
        host.setNoDisplayExitCode(9);
        host.setGraphicsMode(true);
        std::puts("graphics on");
        return 0;
    }
    if (!host.displayAvailable()) {
        std::puts("no display");
        return 2;
    }
    // "tone HZ MS": plays one timed tone on the speaker and ends.
    if (argc == 4 && std::strcmp(argv[1], "tone") == 0) {
        host.setGraphicsMode(true);
        host.delayMilliseconds(200);
        host.playTone(std::atoi(argv[2]), std::atoi(argv[3]));
        host.delayMilliseconds(300);
        std::puts("played");
        return 0;
    }
    host.setGraphicsMode(true);
    drawProbePattern(host);
    host.mouse.setEventHandler(0x7F,
                               [](uint16_t condition, uint16_t buttons, int16_t x, int16_t y) {
                                   std::printf("mouse %04X %X %d %d\n", condition, buttons, x, y);
                                   std::fflush(stdout);
                               });
    std::puts("ready");
    std::fflush(stdout);
    // A bound on the run so that a lost test never leaves a window behind.
    const uint32_t lastTick = uint32_t(60 * TimerTick::ticksPerSecond);
    while (host.ticks() < lastTick) {
        if (host.takeQuitRequest()) {
            std::puts("quit");
            return 0;
        }
        if (!host.biosKeyWaiting()) {
            host.idle();
            continue;
        }
        uint16_t code = host.biosReadKey();
        std::printf("key %04X\n", code);
        if (code == 0x011B) std::puts(host.screenshot("probe.png") ? "shot" : "shot failed");
        std::fflush(stdout);
    }
    std::puts("timeout");
    return 1;
}

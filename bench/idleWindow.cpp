// Shows a still screen in a window and lets the program idle for a number of seconds (the first
// argument, 10 by default) with nothing due, then prints the CPU time the process used
// meanwhile, as seconds and as a share of one core, and how often the idle call returned. With
// nothing due and no input the host should not wake at all.

#include "host/Host.h"
#include "host/sdl/SdlBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void drawStillScreen(Host& host) {
    for (int y = 0; y < VideoMemory::height; ++y)
        for (int x = 0; x < VideoMemory::width; ++x)
            host.video.row(0, y)[x] = uint8_t(((x / 40) + (y / 30)) & 15);
    host.mouse.reset();
    host.mouse.show();
}

} // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    Host::setWindowFactory(&openSdlWindow);
    Host& host = Host::startProgram();
    if (!host.displayAvailable()) {
        std::fputs("idle_window: no display\n", stderr);
        return 2;
    }
    host.setGraphicsMode(true);
    drawStillScreen(host);
    // The first frames (window mapping, first presentation) are not idling.
    for (double settle = wallSeconds() + 0.5; wallSeconds() < settle;)
        host.idle();

    double cpuStart = cpuSeconds(), wallStart = wallSeconds();
    long idles = 0;
    // Nothing of its own to do: only input (or the end of the measurement) matters; a wake-up
    // each second bounds the wait.
    while (wallSeconds() - wallStart < seconds) {
        host.idleUntil(host.timer.ticks() + 18);
        ++idles;
        if (host.takeQuitRequest()) break;
    }
    double cpu = cpuSeconds() - cpuStart, wall = wallSeconds() - wallStart;
    std::printf("idle %.1f s: cpu %.3f s (%.2f%% of one core), %ld idle calls (%.1f a second)\n",
                wall, cpu, 100.0 * cpu / wall, idles, double(idles) / wall);
    return 0;
}

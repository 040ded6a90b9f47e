/*
 * Sleeps through timed waits and turns an idle wait into the end of the process.
 */
#include "host/backends/HeadlessBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

void HeadlessBackend::wait(HostInput&, int timeoutMs) {
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

void HeadlessBackend::idle(HostInput&, int) {
    endOfScript();
}

void endOfScript() {
    // Flushed first so that the program's output comes before the message.
    std::fflush(stdout);
    std::fputs("script ended\n", stderr);
    std::exit(3);
}

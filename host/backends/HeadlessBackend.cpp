/*
 * A wait sleeps its whole timeout, or returns at once when that is zero or negative; idle ends the
 * run through endOfScript.
 */
#include "host/backends/HeadlessBackend.h"

#include "host/script/ScriptPlayer.h"

#include <chrono>
#include <thread>

void HeadlessBackend::wait(HostInput&, int timeoutMs) {
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

void HeadlessBackend::idle(HostInput&, int) {
    endOfScript();
}

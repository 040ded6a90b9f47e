/*
 * Holds at most one tone, tells the sink of each change and logs a tone once another frequency or
 * toneOff() ends it.
 */
#include "host/speaker/Speaker.h"

Speaker::~Speaker() {
    if (log) std::fclose(log);
}

bool Speaker::openLog(const std::string& path) {
    if (log) std::fclose(log);
    log = std::fopen(path.c_str(), "w");
    return log != nullptr;
}

void Speaker::toneOn(int hz, int64_t nowMs) {
    if (hz <= 0) {
        toneOff(nowMs);
        return;
    }
    // Repeating a frequency keeps startMs: 440 at 100 and 150, off at 300, logs "100 440 200".
    if (hz == currentHz) return;
    if (currentHz) logTone(nowMs);
    currentHz = hz;
    startMs = nowMs;
    if (output) output(hz);
}

void Speaker::toneOff(int64_t nowMs) {
    if (!currentHz) return;
    logTone(nowMs);
    currentHz = 0;
    if (output) output(0);
}

void Speaker::logTone(int64_t endMs) {
    if (!log) return;
    std::fprintf(log, "%lld %d %lld\n", (long long)startMs, currentHz,
                 (long long)(endMs - startMs));
    std::fflush(log);
}

#include "survey/random.h"

#include "host/Host.h"

namespace {

uint32_t state = 1;

} // namespace

void seedRandom(uint32_t seed) {
    state = seed;
}

void seedRandomFromClock() {
    seedRandom(static_cast<uint32_t>(Host::get().dos.calendarSeconds()));
}

int nextRandom() {
    // The low bits of an LCG repeat with short periods, so the result is taken from bits 16-30.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

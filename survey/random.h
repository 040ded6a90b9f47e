#pragma once
// The survey's pseudo-random numbers: a 32-bit linear congruential generator giving 0 to
// randomMax. Seeding from the calendar clock makes every survey different, while a fixed host
// time (DOSHOST_TIME) makes a run repeat exactly.

#include <cstdint>

inline constexpr int randomMax = 32767;

void seedRandom(uint32_t seed);
// Seeds with the host's calendar time in seconds.
void seedRandomFromClock();
// The next number, 0 to randomMax.
int nextRandom();

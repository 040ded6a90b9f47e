#pragma once
// The program page's two logos as run-length data ((colour, count) byte pairs filling rows from
// the bottom up, as gfxDisplayRuns takes them). They are generated at build time from the pixel
// maps in promptbuilder/screens/pictures/, which are the logos' editable form.

#include <cstdint>

extern const uint8_t titleLogo[]; // 200 x 60
extern const uint16_t titleLogoRunCount;
extern const int16_t titleLogoWidth;
extern const int16_t titleLogoHeight;

extern const uint8_t makerLogo[]; // 100 x 100
extern const uint16_t makerLogoRunCount;
extern const int16_t makerLogoWidth;
extern const int16_t makerLogoHeight;

#pragma once
// The kit's ROM font: 256 code page 437 glyphs, 8 pixels wide, for each character height. One
// byte a glyph row, bit 7 the leftmost pixel. The tables are generated at build time from the
// system's console fonts (tools/fontconv).

#include <cstdint>

extern const uint8_t romFont8[256 * 8];
extern const uint8_t romFont14[256 * 14];
extern const uint8_t romFont16[256 * 16];

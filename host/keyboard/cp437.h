#pragma once
// Code page 437, the PC's character set, against Unicode.

#include <cstdint>

// The Unicode code point shown for a code page 437 byte (0x00 shows as U+0000; control codes
// 0x01-0x1F and 0x7F are the PC's graphic symbols).
char32_t cp437ToUnicode(uint8_t byte);

// The code page 437 byte for a code point, or -1 when the code page has no such character.
int unicodeToCp437(char32_t code);

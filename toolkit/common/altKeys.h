#pragma once
// Hot letters and the keys that choose them. A hot letter is chosen with Alt and that letter (or
// digit); the BIOS reports Alt+letter as the key's scan code with a zero character, and Alt+digit
// as a scan code of its own (0x78 to 0x83), so both directions go through the two tables below.

#include <cstdint>

// Letters of the three keyboard rows by scan code, from scan code 0x10; zero where a scan code
// makes no letter.
extern const char altLetterTable[36];
// Alt+1 to Alt+= by scan code, from scan code 0x78; the final zero ends the table.
extern const char altDigitTable[13];

// The letter or digit that an Alt key code chooses, or 0 (also for any code carrying a
// character).
char altKeyToLetter(uint16_t keyCode);

// The Alt key code that chooses ch (letters in either case), or 0 when no Alt key does.
uint16_t altCodeOf(char ch);

// The upper-case letter of a letter key in any of its plain, Shift, Ctrl and Alt forms, or 0. The
// bound applies to the whole code, so of the M key only Alt+M (0x3200) gives its letter.
char scanLetter(uint16_t key);

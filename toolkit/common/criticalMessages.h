#pragma once
// The messages of the DOS critical-error boxes of both programs: one line naming the failing
// device or file operation, chosen by the locus and code of the extended error information
// (DOS function 59h) and filled with the extended code in hexadecimal and the drive letter.

#include <cstddef>
#include <cstdint>

constexpr int criticalFormatCount = 29;

// The formats as the survey's error box shows them: each begins with the byte 03h, which makes
// its text view centre the line. %2X takes the extended error code, %c the drive letter.
extern const char* const criticalBoxFormats[criticalFormatCount];
// The prompt builder's box centres every message itself: the same formats without the 03h, and
// format 11 without the drive part.
extern const char* const criticalPlainFormats[criticalFormatCount];

// Index into either table for an extended error: by code for a block device (locus 2), by code
// for a serial device (4: the printer), one format each for the network (3) and memory (5),
// and format 0 for any other locus.
int criticalFormatIndex(uint8_t locus, uint16_t code);

// Writes format filled with (code, drive letter) into out, always terminated; returns the
// length written (cut to size - 1).
int formatCriticalMessage(char* out, size_t size, const char* format, uint16_t code,
                          char driveLetter);

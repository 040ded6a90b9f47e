/*
 * Turns an extended error into a message line in two steps: criticalFormatIndex maps the locus and
 * code to an index, and formatCriticalMessage fills the format found under that index in one of
 * the two tables. The index ties everything together, so both format tables and the numbers in the
 * device tables have to keep the same order. A message added to one table needs its counterpart at
 * the same place in the other, and criticalFormatCount has to grow with them.
 */
#include "toolkit/common/criticalMessages.h"

#include <cstdio>

// Indexed by criticalFormatIndex. The 03h is written as a three-digit octal escape, which
// cannot run into the text after it.
const char* const criticalBoxFormats[criticalFormatCount] = {
    "\003Unknow Error (%2Xh)",
    "\003Network Error (%2Xh)",
    "\003Memory Error (%2Xh)",
    "\003Disk Error (%2Xh) - Drive %c",
    "\003Printer Error (%2Xh)",
    "\003File not found (%2Xh) - Drive %c",
    "\003Path not found (%2Xh) - Drive %c",
    "\003Too many open files (%2Xh)",
    "\003Access denied (%2Xh) - Drive %c",
    "\003Invalid handle (%2Xh)",
    "\003Invalid drive (%2Xh) - Drive %c",
    "\003Can't remove current directory (%2Xh) - Drive %c",
    "\003Not same device (%2Xh) - Drive %c",
    "\003No more files (%2Xh) - Drive %c",
    "\003Disk write-protected (%2Xh) - Drive %c",
    "\003Unknown unit (%2Xh) - Drive %c",
    "\003Drive not ready (%2Xh) - Drive %c",
    "\003Seek error (%2Xh) - Drive %c",
    "\003Unknown media (non-DOS disk) (%2Xh) - Drive %c",
    "\003Sector not found (%2Xh) - Drive %c",
    "\003Write fault (%2Xh) - Drive %c",
    "\003Read fault (%2Xh) - Drive %c",
    "\003General failure (%2Xh) - Drive %c",
    "\003Sharing violation (%2Xh) - Drive %c",
    "\003Lock violation (%2Xh) - Drive %c",
    "\003Disk change invalid (%2Xh) - Drive %c",
    "\003Printer not responding (%2Xh)",
    "\003Printer out of paper (%2Xh)",
    "\003Printer write fault (%2Xh)",
};

// Each format takes the code first and the letter, if it has one, second. formatCriticalMessage
// passes its arguments in that order, so a string with the two swapped would misread them.
const char* const criticalPlainFormats[criticalFormatCount] = {
    "Unknow Error (%2Xh)",
    "Network Error (%2Xh)",
    "Memory Error (%2Xh)",
    "Disk Error (%2Xh) - Drive %c",
    "Printer Error (%2Xh)",
    "File not found (%2Xh) - Drive %c",
    "Path not found (%2Xh) - Drive %c",
    "Too many open files (%2Xh)",
    "Access denied (%2Xh) - Drive %c",
    "Invalid handle (%2Xh)",
    "Invalid drive (%2Xh) - Drive %c",
    "Can't remove current directory (%2Xh)",
    "Not same device (%2Xh) - Drive %c",
    "No more files (%2Xh) - Drive %c",
    "Disk write-protected (%2Xh) - Drive %c",
    "Unknown unit (%2Xh) - Drive %c",
    "Drive not ready (%2Xh) - Drive %c",
    "Seek error (%2Xh) - Drive %c",
    "Unknown media (non-DOS disk) (%2Xh) - Drive %c",
    "Sector not found (%2Xh) - Drive %c",
    "Write fault (%2Xh) - Drive %c",
    "Read fault (%2Xh) - Drive %c",
    "General failure (%2Xh) - Drive %c",
    "Sharing violation (%2Xh) - Drive %c",
    "Lock violation (%2Xh) - Drive %c",
    "Disk change invalid (%2Xh) - Drive %c",
    "Printer not responding (%2Xh)",
    "Printer out of paper (%2Xh)",
    "Printer write fault (%2Xh)",
};

namespace {

constexpr uint8_t locusBlock = 2;
constexpr uint8_t locusNet = 3;
constexpr uint8_t locusSerial = 4;
constexpr uint8_t locusMem = 5;

// Pairs an extended error code with its index into the format tables.
struct CodeFormat {
    uint16_t code;
    uint8_t format;
};

// Code 21 gives format 16, "Drive not ready (15h) - Drive A" for drive A. The code itself is
// printed in hexadecimal.
constexpr CodeFormat blockDeviceFormats[] = {
    {2, 5},   {3, 6},   {4, 7},   {5, 8},   {6, 9},   {15, 10}, {16, 11},
    {17, 12}, {18, 13}, {19, 14}, {20, 15}, {21, 16}, {25, 17}, {26, 18},
    {27, 19}, {29, 20}, {30, 21}, {31, 22}, {32, 23}, {33, 24}, {34, 25},
};
// Code 21 appears here too but gives format 26, the printer's own wording, which is why the locus
// has to be looked at before the code.
constexpr CodeFormat serialDeviceFormats[] = {{21, 26}, {28, 27}, {29, 28}};

// Linear search; N is deduced from the array, so entries can be added without a count to maintain.
template <size_t N> int lookUp(const CodeFormat (&table)[N], uint16_t code, int otherwise) {
    for (const CodeFormat& entry : table)
        if (entry.code == code) return entry.format;
    return otherwise;
}

} // namespace

int criticalFormatIndex(uint8_t locus, uint16_t code) {
    switch (locus) {
    case locusBlock:
        // A code the table lacks, such as 12, still gets the general disk message, format 3.
        return lookUp(blockDeviceFormats, code, 3);
    case locusNet:
        return 1;
    case locusSerial:
        return lookUp(serialDeviceFormats, code, 4);
    case locusMem:
        return 2;
    default:
        return 0;
    }
}

// %2X pads to two places with a space, not a zero: code 2 prints as "( 2h)".
int formatCriticalMessage(char* out, size_t size, const char* format, uint16_t code,
                          char driveLetter) {
    if (size == 0) return 0;
    // Formats without a drive part simply leave the letter unused.
    int written = std::snprintf(out, size, format, unsigned(code), driveLetter);
    // After a failed conversion the buffer's content is not relied on; the caller gets an empty
    // string and length 0.
    if (written < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf returns the length the whole message would have had. "Printer Error (15h)" needs 19
    // characters, so with size 10 the result is cut to 9, the characters really stored.
    return written < int(size) ? written : int(size) - 1;
}

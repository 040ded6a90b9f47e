/*
 * Turns Alt key codes into letters and back by position in two tables: an index plus the table's
 * first scan code is the scan code, which sits in the high byte of the key code.
 */
#include "toolkit/common/altKeys.h"

// 'A' stands at index 14, and 0x10 + 14 = 0x1E, so Alt+A is 0x1E00. The zeros between the rows
// must stay, or the later letters would move to other scan codes.
const char altLetterTable[36] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 0,   0,
                                 0,   0,   'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 0,
                                 0,   0,   0,   0,   'Z', 'X', 'C', 'V', 'B', 'N', 'M', 0};

const char altDigitTable[13] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 0};

namespace {

constexpr int letterScanFirst = 0x10;
constexpr int letterScanLast = 0x32;
constexpr int digitScanFirst = 0x78;
constexpr int digitScanLast = 0x83;

char upperAscii(char ch) {
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

} // namespace

char altKeyToLetter(uint16_t keyCode) {
    if ((keyCode & 0xFF) != 0) return 0;
    int scan = keyCode >> 8;
    if (scan >= letterScanFirst && scan <= letterScanLast)
        return altLetterTable[scan - letterScanFirst];
    if (scan >= digitScanFirst && scan <= digitScanLast)
        return altDigitTable[scan - digitScanFirst];
    return 0;
}

uint16_t altCodeOf(char ch) {
    // Zero also fills the gaps in the tables, so without this check it would match index 10 and
    // give 0x1A00.
    if (ch == 0) return 0;
    ch = upperAscii(ch);
    for (int i = 0; i < int(sizeof altLetterTable); ++i)
        if (altLetterTable[i] == ch) return uint16_t((i + letterScanFirst) << 8);
    for (int i = 0; i < int(sizeof altDigitTable); ++i)
        if (altDigitTable[i] == ch) return uint16_t((i + digitScanFirst) << 8);
    return 0;
}

char scanLetter(uint16_t key) {
    // These bounds also keep the table index within 0 to 34.
    if (key < 0x1000 || key > 0x3200) return 0;
    return altLetterTable[(key >> 8) - letterScanFirst];
}

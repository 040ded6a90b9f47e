#pragma once
// The BIOS key codes (scan code high, character low) that the toolkits and the programs react to,
// named once. The keyboard's own table (keys.cpp) is written with these names, so a key the
// programs know reads the same in the table that makes its code and in the code that answers
// it. Letters, digits and punctuation that only type their character are not named here.

#include <cstdint>

// The BIOS shift-flags byte (function 2, and Event::shiftState in the toolkits).
constexpr uint16_t kbRightShift = 0x0001;
constexpr uint16_t kbLeftShift = 0x0002;
constexpr uint16_t kbCtrlShift = 0x0004;
constexpr uint16_t kbAltShift = 0x0008;
constexpr uint16_t kbNumLockOn = 0x0020;
constexpr uint16_t kbCapsLockOn = 0x0040;

constexpr uint16_t kbEsc = 0x011B;
constexpr uint16_t kbEnter = 0x1C0D;
constexpr uint16_t kbSpace = 0x3920;
constexpr uint16_t kbTab = 0x0F09;
constexpr uint16_t kbShiftTab = 0x0F00;
constexpr uint16_t kbBackspace = 0x0E08;

constexpr uint16_t kbUp = 0x4800;
constexpr uint16_t kbDown = 0x5000;
constexpr uint16_t kbLeft = 0x4B00;
constexpr uint16_t kbRight = 0x4D00;
constexpr uint16_t kbHome = 0x4700;
constexpr uint16_t kbEnd = 0x4F00;
constexpr uint16_t kbPgUp = 0x4900;
constexpr uint16_t kbPgDn = 0x5100;
constexpr uint16_t kbIns = 0x5200;
constexpr uint16_t kbDel = 0x5300;
constexpr uint16_t kbCtrlLeft = 0x7300;
constexpr uint16_t kbCtrlRight = 0x7400;
constexpr uint16_t kbCtrlY = 0x1519;

constexpr uint16_t kbF1 = 0x3B00;
constexpr uint16_t kbF6 = 0x4000;
constexpr uint16_t kbF9 = 0x4300;
constexpr uint16_t kbF10 = 0x4400;

// Alt with a letter: the letter key's scan code and no character.
constexpr uint16_t kbAltE = 0x1200;
constexpr uint16_t kbAltO = 0x1800;
constexpr uint16_t kbAltS = 0x1F00;
constexpr uint16_t kbAltH = 0x2300;
constexpr uint16_t kbAltX = 0x2D00;
constexpr uint16_t kbAltV = 0x2F00;
constexpr uint16_t kbAltN = 0x3100;
constexpr uint16_t kbAltY = 0x1500;

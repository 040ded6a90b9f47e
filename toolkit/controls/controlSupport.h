#pragma once
// Small routines the controls share: heap copies of their texts, labels with a hot letter, the
// graphics-controller set-up every drawing routine starts with, and the number a broadcast
// carries in place of a pointer.

#include <cstdint>

// A heap copy of text, or null when text is null or memory ran out.
char* copyText(const char* text);

// The hot letter of a label with hot-letter marks: the upper-cased character after the first
// '~', or 0 when the label has none.
char hotKeyOf(const char* label);

// The printed width of a label in pixels: its characters less the marks, 8 pixels each.
int labelPixels(const char* label);

// Draws the label at the kit's current position: the hot letter in hotColor, the rest in
// textColor, the marks left out.
void drawLabel(const char* label, int textColor, int hotColor);

// Writes the word that enables all four planes for the kit's writes (after hiding the pointer).
void enableAllPlanes();

// The number in the low word of a broadcast's information pointer.
uint16_t infoNumber(const void* infoPtr);

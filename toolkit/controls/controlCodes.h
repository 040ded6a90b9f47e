#pragma once
// The codes that only the controls use: their broadcasts and commands, and the state bit of an
// edited text. The core's own codes are in toolkit/core/codes.h.

#include "toolkit/core/codes.h"

#include <cstdint>

// --- Buttons and choices ----------------------------------------------------------------------

// Broadcast by a picked choice to its group (infoPtr: the choice), and by a group to let its
// current choice check itself when none is checked (infoPtr: the group).
constexpr uint16_t cmChoicePicked = 101;
constexpr uint16_t cmNoChoicePicked = 102;

// --- Editors ----------------------------------------------------------------------------------

// View state bit set by an Editor when the user changed its text by typing.
constexpr uint16_t sfTextChanged = 0x1000;

// --- Printing ---------------------------------------------------------------------------------

// Broadcast to a progress box with the amount done as a number in infoPtr.
constexpr uint16_t cmPrintProgress = 535;
// Broadcast to the application after each printed line of a document; infoPtr: the window that
// prints.
constexpr uint16_t cmPrintedLine = 99;

// --- Scroll bars and the help window ----------------------------------------------------------

// Sent by a scroll bar to its owner after its value changed (infoPtr: the bar).
constexpr uint16_t cmScrollBarChanged = 53;
// The help window's Print button.
constexpr uint16_t cmPrintHelp = 10;

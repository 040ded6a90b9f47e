#pragma once
// What the preview and the input pane draw for one wrapped line of promptText. The preview shows
// the prompt as DOS would: each code expanded to a sample (the time and date as they are at the
// moment of drawing), a backspace taking back the character before it, and an arrow where the
// line runs past the pane or backs up past its start. The input pane shows each code as one
// highlighted letter between two marker bytes.

#include "host/dos/DosServices.h"

#include <cstdint>

// Both take a line of at most 299 bytes, NUL-terminated, in a buffer of at least
// renderBufferSize bytes, and rewrite it in place.
constexpr int renderBufferSize = 300;

// Columns of the preview pane; an arrow takes the last visible one when the line overflows.
constexpr int previewColumns = 78;
// The byte the panes take as their highlight marker (EditPane's delimiter). Bytes below the
// first code never reach a pane's text (typing refuses them and start-up leaves them out), and
// none is among what the preview draws, so the marker cannot be taken for a character.
constexpr uint8_t highlightMarker = 1;

// Code page 437's arrows.
constexpr char leftArrow = 27;
constexpr char rightArrow = 26;

// Returns true when the line ends in an arrow, which the pane sounds with a beep.
bool renderPreviewLine(char* line, const DosDateTime& now);
// Returns true when the line was cut at the column limit, which the pane sounds with a beep.
bool renderInputLine(char* line, uint8_t marker);

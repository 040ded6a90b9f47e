#pragma once
// Start-up's prompt in the two panes. Typed into a pane key by key, a prompt longer than the pane
// holds would beep for every character refused, which for a long PROMPT keeps the program from
// starting for many seconds; a pane is given instead, as its text, the start of the prompt that
// typing would leave in it, without a beep for what it had no room for.

#include "promptkit/EditPane.h"

#include <cstddef>
#include <string>

// The bytes that typing promptText leaves a pane: control bytes are refused as typing refuses
// them, and for the preview each new-line code becomes the hard line break it is shown as.
std::string paneKeys(const char* promptText, bool forPreview);

// Gives the pane everything of keys before the first byte it has no room for (more than
// maxLength, or more lines than it holds), puts the cursor at the end and draws the pane.
// Returns how many bytes it took.
size_t fillPane(EditPane& pane, const std::string& keys);

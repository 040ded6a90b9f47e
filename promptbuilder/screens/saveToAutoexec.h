#pragma once
// The Save command's work: writes the input pane's prompt, in the colours of the colour
// globals, into the boot drive's AUTOEXEC.BAT, asking the user through the save's boxes.
// Clears modified when the file now holds the prompt; otherwise modified stays as it was. After
// the user was asked about old prompts the screen is left cleared for the caller to redraw.

void saveToAutoexec();

#pragma once
// The prompt builder's program-wide state: the objects of the main window that start-up creates
// and the common exit path frees, and the flags the main loop, the save and the boxes share.
// Every pointer is null until start-up has created its object (or when creating it failed).

#include <cstdint>

class HintBar;
class InputPane;
class PreviewPane;

// Set by every change of the prompt or its colours; cleared by a save that wrote the file.
extern bool modified;
// Ends the main loop.
extern bool quitRequested;

extern InputPane* inputPane;     // where the user types; its text is the one saved
extern PreviewPane* previewPane; // the prompt as DOS shows it
extern HintBar* hintBar;         // the hint line at the bottom of the screen

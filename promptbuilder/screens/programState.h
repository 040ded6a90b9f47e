#pragma once
// The prompt builder's program-wide state: the start-up switch and video mode, the objects of
// the main window that start-up creates and the common exit path frees, and the flags the main
// loop, the save and the boxes share. Every pointer is null until start-up has created its object
// (or when creating it failed). Two parts live in the layers that read them: the prompt's colours
// with the prompt model (foregroundColour, backgroundColour), and the sound and mouse switches
// with the controls that obey them (soundOn, noMouse, selectButton, cancelButton in
// promptkit/screen.h).

#include <cstdint>

class ColourSwatch;
class HintBar;
class InputPane;
class PreviewPane;
class PushButton;

// Set by /V: start without testing for VGA.
extern int16_t forceVga;
// The video mode to give back at exit; -1 (keep the current mode) until the screen was switched.
extern int savedVideoMode;

// Set by every change of the prompt or its colours; cleared by a save that wrote the file.
extern bool modified;
// Ends the main loop.
extern bool quitRequested;

extern InputPane* inputPane;     // where the user types; its text is the one saved
extern PreviewPane* previewPane; // the prompt as DOS shows it
extern HintBar* hintBar;         // the hint line at the bottom of the screen

// The main window's buttons in their table order.
inline constexpr int codeButtonCount = 8;
inline constexpr int commandButtonCount = 4;
inline constexpr int swatchCount = 16;
enum CommandButton { exitButton = 0, aboutButton = 1, helpButton = 2, saveButton = 3 };

extern PushButton* codeButtons[codeButtonCount];
extern PushButton* commandButtons[commandButtonCount];
extern PushButton* foregroundButton;
extern PushButton* backgroundButton;
extern ColourSwatch* swatches[swatchCount];

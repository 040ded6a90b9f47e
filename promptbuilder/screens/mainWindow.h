#pragma once
// The prompt builder's main window: the whole screen, with the preview pane at the top, the
// input pane in the middle, the code buttons on the left, the colour buttons and swatches on the
// right, the four command buttons and the hint bar at the bottom. One polling loop runs it;
// every command runs to completion inside the turn of the loop that started it.

// The hint bar's text while no button is held.
extern const char* const titleLine;
// The hint bar's text after a start whose prompt was longer than the input pane holds.
extern const char* const promptCutNotice;
// The eight colours by ANSI number, as a swatch's hint begins: "Red ".
extern const char* const colourNames[8];

// Creates the hint bar, the two panes (each holding the prompt text as far as it has room) and
// the 30 buttons, and draws them all with Save disabled. Sets *promptCut when the input pane,
// whose text is saved, holds less than the whole prompt. False when an object could not be
// created; the others are still made.
bool createMainWindow(const char* prompt, bool* promptCut = nullptr);
// For the first sight of the main window after a start whose prompt was cut: one beep and the
// notice on the hint bar (until a box or a save puts the title line back).
void tellPromptCut();
// Frees every object of the main window that exists.
void destroyMainWindow();

// The loop: until quitRequested.
void runMainWindow();

// i 0-7 selects foreground 30 + i, 8-15 background 32 + i.
void selectColour(int i);
// Inserts a code byte at the cursor of both panes.
void insertCode(int code);

void saveCommand();
void exitCommand();
void helpCommand();
void aboutCommand();

// Marks all 30 buttons disabled and redraws them, for the time a box is open.
void disableAllButtons();
// Clears the dialog area, redraws both panes, enables the buttons (Save only while the prompt is
// modified), redraws them and puts the title line back on the hint bar.
void restoreMainWindow();

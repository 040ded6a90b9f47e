#pragma once
// The prompt builder's screen as a screen reader reads it (host/access/ScreenNode.h): the main
// window's controls from the program's state (programState.h), the preview as the prompt DOS
// will show, the input pane as the text the user typed with each code spelled out as its
// button's name ("Today: [Date]"), the colour squares as two groups of choices named by their
// colours, and over them the boxes that are open (promptkit/OpenBox.h). Controls a box covers
// whole are left out; while a box is open the keys go to it.

#include "host/access/ScreenNode.h"

#include <string>

class EditPane;
class PushButton;

// The whole screen; the describer the program gives the host.
ScreenNode describeKivoranScreen();

// A box of the program: role dialog (or alert), its title, its rectangle (inclusive corners),
// modal.
ScreenNode boxNode(const std::string& title, int x1, int y1, int x2, int y2);
// A button of a box; isDefault marks the one Enter presses, which has the box's focus.
ScreenNode boxButton(const PushButton& button, bool isDefault = false);

// The prompt text of an input pane with each code as its button's name in brackets, and the
// place of the pane's cursor in it (in characters).
std::string spelledPrompt(const EditPane& pane, int* cursor);
// What a preview pane shows, line by line, the codes expanded as DOS expands them now.
std::string previewLines(const EditPane& pane);

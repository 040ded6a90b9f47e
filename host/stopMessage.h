#pragma once
// The words a program stops with: a settings line it cannot read, a DOS version too old, no VGA,
// a failure told as it ends. They are printed as they always were; at a start from the desktop's
// menu, whose standard output and error nobody reads, they are also shown in a plain message box
// of the desktop's own, which the window back end knows how to show (only it sees SDL) and
// registers here. Every way a program stops with a message meets in showStopMessage().

#include <string>

// Shows text in a message box titled title and waits until the user closes it; false when no box
// could be shown (no display).
using StopMessageBox = bool (*)(const std::string& title, const std::string& text);

// The message box to show stop messages in (host/sdl registers SDL's); null for none.
void setStopMessageBox(StopMessageBox box);
// Whether stop messages are shown in the box too: on at a desktop start.
void showStopMessagesInBox(bool on);

// A program stops with text, which it has printed already: shown in the box too when a desktop
// start asked for it and a box can be shown (titled with the program's name).
void showStopMessage(const std::string& text);

// Prints a program's exit-time message on standard output and shows it as above. The shell's
// prompt that follows starts a line of its own, as DOS's did: a message whose last line has no
// line end of its own is given one.
void printExitText(const std::string& text);

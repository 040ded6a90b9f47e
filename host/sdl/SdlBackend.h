#pragma once
// The window back end: an SDL window showing the host's 640x480 frame at a whole scale factor
// with the 4:3 shape kept, the keyboard and mouse of that window as the PC's, and the speaker
// through SDL audio. Alt+Enter toggles full screen and F12 asks for a screenshot; neither reaches
// the program. This folder is the only code that includes SDL headers, and it knows the host only
// through Backend: the program's main hands openSdlWindow to the host before it makes it, and the
// host hands the window what it shows.

#include "host/backends/Backend.h"

#include <memory>
#include <string>

// Opens a window back end showing look at the whole scale factor (0: the largest that fits the
// screen), with audio when sound is set, presenting through the GPU renderer when accelerated is
// set and through the window's own surface otherwise; null when SDL finds no display.
// failure receives the cause when no window opens. The host's WindowFactory.
std::unique_ptr<Backend> openSdlWindow(const WindowLook& look, int scale, bool sound,
                                       bool accelerated, std::string* failure);

// Shows text in a plain message box of SDL's own, which needs no window of the program's, so that
// it shows before the window opens and after it has closed; false where no display answers. The
// box for stop messages (setStopMessageBox).
bool showSdlMessageBox(const std::string& title, const std::string& text);

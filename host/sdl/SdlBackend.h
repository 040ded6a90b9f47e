#pragma once
// The window back end: an SDL window showing the host's 640x480 frame at a whole scale factor
// with the 4:3 shape kept, the keyboard and mouse of that window as the PC's, and the speaker
// through SDL audio. Alt+Enter toggles full screen and F12 asks for a screenshot; neither reaches
// the program. This folder is the only code that includes SDL headers: programs call
// useSdlWindow() before main makes the host and see the window only through Backend.

#include "host/backends/Backend.h"

#include <memory>
#include <string>

// Lets the host open SDL windows (Host::setWindowFactory).
void useSdlWindow();

// Opens a window back end at the whole scale factor (0: the largest that fits the screen), with
// audio when sound is set, presenting through the GPU renderer when accelerated is set and
// through the window's own surface otherwise; null when SDL finds no display.
// failure receives the cause when no window opens.
std::unique_ptr<Backend> openSdlWindow(int scale, bool sound, bool accelerated = false,
                                       std::string* failure = nullptr);

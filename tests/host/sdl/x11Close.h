#pragma once
// The window manager's half of a close button: asks an X window to close (WM_DELETE_WINDOW).
// Kept apart because the X headers' macros clash with ordinary names.

#include <string>

bool askWindowToClose(const std::string& display, unsigned long window);

#pragma once
// What an X display says about its windows, for the tests that look for one by name (a message
// box whose UTF-8 title xdotool's search does not match) or read its class (which a menu entry's
// StartupWMClass names). Kept apart because the X headers' macros clash with ordinary names.

#include <string>

// The first mapped top-level window whose title (_NET_WM_NAME, else WM_NAME) is name; 0 when
// none shows within timeoutMs.
unsigned long waitForWindowTitled(const std::string& display, const std::string& name,
                                  int timeoutMs);
// The class of a window's WM_CLASS (its second string); empty when it has none.
std::string windowClassOf(const std::string& display, unsigned long window);

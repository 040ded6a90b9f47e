#pragma once
// Labels as a screen reader tells them: both programs' buttons, choices and menu entries carry
// a hot letter between tildes ("E~x~it"), which is drawn, not read. The name is the label without
// the marks (and without the drawn arrows and lines some labels begin with); the shortcut is Alt
// with the hot letter, in the way the host's scripts name keys.

#include <string>

// The label as read: "E~x~it" is "Exit", character 17 and 196 then " Previous" is "Previous".
std::string labelName(const char* label);

// "Alt+X" for a label whose hot letter is X; empty when it has none.
std::string labelShortcut(const char* label);

// A key text as the menus show it ("Alt-N", "F9") in the way the host's scripts name keys
// ("Alt+N", "F9"); empty for none.
std::string keyTextShortcut(const char* keyText);

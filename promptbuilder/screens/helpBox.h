#pragma once
// The help box (F1 and the Help button): a text in a scrolled pane over the main window's
// dialog area, with Print and Return.

void showHelp(const char* const* text, const char* title);

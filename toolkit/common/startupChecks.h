#pragma once
// The checks both programs make before they touch the screen, and the way both compare their
// command-line switches. What each program does when a check fails (its message, its exit code)
// stays with the program.

// DOS 3.30 or later, as DOS reports it (3.30 is major 3, minor 30).
bool dosVersionSufficient();

// The graphics mode both programs run in: 640 x 480 in 16 colours.
constexpr int vgaMode = 18;

// Whether vgaMode with one video page can be set.
bool vgaAvailable();

// Whether a command-line argument is the switch name: the whole string, ignoring the case of
// ASCII letters only (DOS folds no others).
bool switchMatches(const char* argument, const char* name);

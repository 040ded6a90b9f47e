#pragma once
// The survey program's state: its settings, filled by the start-up checks and switches before the
// application is built, then read wherever the program needs them.

#include <cstdint>
#include <string>

// Which exit-time message the exit routine prints.
enum ExitMessageKind : int16_t {
    exitNoMessage = 0,
    exitVersion = 1,
    exitUsage = 2,
    exitOldDos = 3,
    exitNoVga = 4,
    exitToolkitVersion = 5,
    exitHelp = 6,        // --help: the usage text, the host's switches, the question file's
                         // places and where the manual page is
    exitHostVersion = 7, // --version: the installed program's version
};

extern int16_t exitMessageKind;
extern int16_t forceVga;     // /V: the VGA test is skipped
extern int16_t noMouse;      // /NOMOUSE: the mouse is not used
extern int16_t soundOn;      // cleared by /NOSOUND, flipped by the Sound menu command
extern int16_t surveyLength; // questions in a survey: 20, 40 or 60

// The folder the question file is read from, ending in "/": the program's own, or its data
// folder once installed.
extern std::string programDirectory;

// The program's 16 colours: red, green, blue (each 0-63) for colour registers 0-15. Every colour
// number in the program is an index into this palette.
extern const uint8_t programPalette[16 * 3];

// The program's version texts.
extern const char* const programName;        // "Quorvane"
extern const char* const programVersion;     // "3.00"
extern const char* const programRevision;    // "(Rev 4)"
extern const char* const programCommandName; // "QUORVANE"

#pragma once
// The prompt builder's entry: the command-line switches, the DOS version and VGA checks, the
// graphics screen, the main window's objects built around the PROMPT of the environment (or,
// started from the desktop's menu or in a browser's page with none, the PROMPT that the boot
// drive's AUTOEXEC.BAT sets), and the one exit path that gives the text screen back.

#include <cstdint>

enum class SwitchOutcome { run, showVersion, showUsage, showHelp };

// Applies the arguments after the program name in order, each compared whole and without regard
// to case; the first of /VER, /? or /H ends the pass (later arguments are never looked at).
// Unknown arguments are ignored. --help anywhere wins over them all (showHelp): the usage text and
// the manual page's name, for those who ask as on any Linux command line.
SwitchOutcome applySwitches(int argc, const char* const* argv);

// Start-up after the switches: exits the program itself (codes 10 and 9) when DOS is too old or
// there is no VGA; otherwise false when an object could not be created.
bool startUp();

// The common exit path: the saved video mode back, the main window's objects and the critical-
// error box's buffer freed, the message (when there is one) printed, the process ended.
[[noreturn]] void exitProgram(int code, const char* message);

// The whole program: switches, start-up, the about box, the main loop, the exit path.
[[noreturn]] void runKivoran(int argc, const char* const* argv);

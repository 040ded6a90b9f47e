#pragma once
// The prompt builder's entry: the command-line switches, the DOS version and VGA checks, the
// graphics screen, the main window's objects built around the PROMPT of the environment (or,
// started from the desktop's menu or in a browser's page with none, the PROMPT that the boot
// drive's AUTOEXEC.BAT sets), and the one exit path that gives the text screen back.

#include <cstdint>

enum class SwitchOutcome { run, showVersion, showUsage };

// Applies the arguments after the program name in order, each compared whole and without regard
// to case; the first of /VER, /? or /H ends the pass (later arguments are never looked at).
// Unknown arguments are ignored, the host's own switches (--help, --version, --desktop) among
// them: those are answered before this pass (host/hostSwitches.h).
SwitchOutcome applySwitches(int argc, const char* const* argv);

// Start-up after the switches: exits the program itself (codes 10 and 9) when DOS is too old or
// there is no VGA; otherwise false when an object could not be created.
bool startUp();

// The common exit path: the saved video mode back, the main window's objects and the critical-
// error box's buffer freed, the message (when there is one) printed (and shown in a box at a
// desktop start, host/stopMessage.h), the process ended.
[[noreturn]] void exitProgram(int code, const char* message);

// The whole program: the host's switches (--help, --version, --desktop), the DOS switches,
// start-up, the about box, the main loop, the exit path.
[[noreturn]] void runKivoran(int argc, const char* const* argv);

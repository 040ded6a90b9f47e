#pragma once
// The survey program's start-up: the DOS version and VGA checks, the program directory and the
// command-line switches, and the exit routine that prints the one exit-time message. Nothing is
// drawn while these run; a message they ask for is printed as the program ends.

#include <optional>
#include <string>

// Runs the checks and the switch pass in order. Returns the exit code when the program must end
// now (exitMessageKind says what to print), or nullopt when the run sequence follows.
std::optional<int> startUp(int argc, const char* const* argv);

// Whether the command line holds one of the host's own requests, --help (or -h) or --version;
// if so its text is asked for (exitMessageKind). They are answered before any check, so they
// work in any terminal.
bool hostRequestAnswered(int argc, const char* const* argv);

// The exit routine: prints the exit-time message asked for, once. It must be the last thing to
// run, so the program registers it with std::atexit before anything else.
void printExitMessage();

// The path cut just after its last "/" (looked for from its last character down to its second);
// a path with none there stays whole.
std::string directoryOf(const std::string& path);

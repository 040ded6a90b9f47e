#pragma once
// The one way a program stops before it has started: a setting that cannot be used, a settings
// file that cannot be read, a script that cannot be run. Nothing has been shown or written yet,
// so the message goes where the person who started the program reads it (standard error, and at a
// desktop start a message box too), and the exit code is 2.

#include <string>

// Writes message (one or more lines; a missing final line end is added) to standard error and
// ends the process with exit code 2.
[[noreturn]] void stopAtStart(const std::string& message);

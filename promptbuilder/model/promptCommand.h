#pragma once
// PROMPT commands in a batch file: which lines the save asks about, the prompt such a line
// holds, and the prompt DOS is left with once it has run AUTOEXEC.BAT. DOS expands "%...%" in a
// batch line and turns "%%" into one "%", so a command's prompt is read back with each "%%" as
// "%"; a single "%" (a variable DOS would put in at boot) stays as it stands.

#include "host/dos/DosFiles.h"

#include <optional>
#include <string>
#include <string_view>

// A line the save treats as a PROMPT command: it begins with the six letters PROMPT, in any
// case and with nothing before them (PROMPT=$P$G counts too).
bool isPromptCommand(std::string_view line);

// The prompt of a PROMPT command as the save shows it: the text after the line's first word and
// the blanks after it, "%%" read back as "%".
std::string promptOfCommand(std::string_view line);

// The PROMPT value that DOS has after running the batch file's text: that of the last line it
// runs as a PROMPT command (after blanks and "@": PROMPT, then the end of the line, a blank or
// "="), or as SET PROMPT=; nullopt when no line sets it. A line that sets it to nothing (PROMPT
// alone, SET PROMPT=) leaves it unset, given as an empty value. Remarks, labels and other
// commands do not count, and DOS reads no further than a Ctrl-Z.
std::optional<std::string> promptAfterBatch(std::string_view text);

// promptAfterBatch of the drive's AUTOEXEC.BAT (read through the DOS file services, so any kind
// of drive serves); nullopt when the file cannot be read.
std::optional<std::string> promptAfterAutoexec(DosFiles& files, char drive);

#pragma once
// The texts the prompt builder prints on the text screen as it ends: the version and usage
// texts of the command line and the two start-up failures.

#include <string>

inline constexpr const char* programName = "Kivoran";
inline constexpr const char* programCommandName = "KIVORAN";
inline constexpr const char* programVersion = "1.00";
inline constexpr const char* programRevision = "7";

std::string versionText();
std::string usageText();
// The installed program's name, which names its manual page.
inline constexpr const char* commandName = "kivoran";

inline constexpr const char* oldDosMessage = "This program requires DOS 3.3 or higher\n";
// Without a final line end: the shell's prompt follows on the same line.
inline constexpr const char* noVgaMessage =
    "This program requires VGA graphics.  If you have VGA and\n"
    "you get this message, use the /V command line switch.";

#pragma once
// The texts the prompt builder prints on the text screen as it ends: the version and usage texts
// of the command line.

#include <string>

inline constexpr const char* programName = "Kivoran";
inline constexpr const char* programCommandName = "KIVORAN";
inline constexpr const char* programVersion = "1.00";
inline constexpr const char* programRevision = "7";

std::string versionText();
std::string usageText();
// The installed program's name, which names its manual page.
inline constexpr const char* commandName = "kivoran";

// The messages of the start-up checks are both programs' (oldDosText and noVgaText in
// toolkit/common/exitTexts.h).

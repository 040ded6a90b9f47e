#pragma once
// The texts both programs print on the text screen as they end at the command line: the version
// and usage texts, built the same way from each program's own words, and the messages of the two
// start-up checks (startupChecks.h), which both programs word alike.

#include <cstdio>
#include <string>

// What a program says about itself.
struct ProgramCredits {
    std::string name;        // "Kivoran"
    std::string commandName; // "KIVORAN", as the usage text's syntax line writes it
    std::string version;     // "1.00"
    std::string versionTail; // what follows the number on the version line: "     (Rev 7)"
    std::string authorLine;  // "Written by ..."
    std::string rightsLine;  // the copyright line, without a line end
};

// The name, "Version " with the number and its tail, the author and the rights, and an empty line.
std::string programVersionText(const ProgramCredits& credits);
// The name with the version, the author and the rights, the syntax line, then switchLines (the
// table of switches and the words after it, ending in an empty line).
std::string programUsageText(const ProgramCredits& credits, const char* switchLines);

inline constexpr const char* oldDosText = "This program requires DOS 3.3 or higher\n";
// Without a final line end: the shell's prompt follows on the same line.
inline constexpr const char* noVgaText =
    "This program requires VGA graphics.  If you have VGA and\n"
    "you get this message, use the /V command line switch.";

// printf's pattern with the values, as a string (the texts here are all short lines).
template <class... Values> std::string formattedLine(const char* pattern, Values... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

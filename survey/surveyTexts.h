#pragma once
// The texts of the survey program's shell: the hints of its help contexts, its own hint, and
// the messages it shows.

#include <cstdint>
#include <string>
#include <vector>

// Help contexts the program answers itself.
inline constexpr uint16_t firstSurveyHint = 1000;
inline constexpr uint16_t lastSurveyHint = 1027;

// The hint of a program help context (firstSurveyHint to lastSurveyHint; "" for the numbers in
// that range with no hint of their own), or null for any other context.
const char* surveyHint(uint16_t helpCtx);

// Shown while nothing with a hint of its own is focused: the display name and the rights notice.
extern const char* const surveyProgramHint;

extern const char* const abandonSurveyText;
extern const char* const notEnoughAnswersText;

// The warning for a survey that cannot start because no question could be read from the files
// of paths (the one read, or every place looked at), each on a line of its own. A path too long
// for the box keeps only its last part.
std::string noQuestionsText(const std::vector<std::string>& paths);

// Said on standard output when the application cannot be built.
extern const char* const noMemoryText;

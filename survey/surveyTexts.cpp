/*
 * Holds the shell's wording and picks or assembles the text a caller asks for. surveyHint looks a
 * help context up in a table by its distance from firstSurveyHint, and noQuestionsText builds a
 * warning that shortens long paths to fit the message box. The remaining texts are constants,
 * reachable from other files through the extern declarations in the header.
 */
#include "survey/surveyTexts.h"
#include "survey/credits.h"

#include <cstring>

namespace {

// The position is the number, so an entry added or removed in the middle shifts the hints of the
// contexts after it. Raising lastSurveyHint without adding an entry leaves a null pointer at the
// end, which surveyHint would return as if the context were not the program's.
const char* const hints[lastSurveyHint - firstSurveyHint + 1] = {
    "Accesses program information & credits.",                           // 1000
    "",                                                                  // 1001
    "Accesses online help.",                                             // 1002
    "Starts a 'New' Political Preference Survey.",                       // 1003
    "",                                                                  // 1004
    "",                                                                  // 1005
    "Exits Quorvane",                                                    // 1006
    "Survey-related commands (New, Quit)",                               // 1007
    "Help-related commands (About, Online Help)",                        // 1008
    "",                                                                  // 1009
    "Ends the survey and lets you view or print the results.",           // 1010
    "Show the results of your political survey (on the screen).",        // 1011
    "Print the results of your political survey (on the printer).",      // 1012
    "Go back to the questions to let you see and modify your answers.",  // 1013
    "Close this survey and return to main command mode.",                // 1014
    "",                                                                  // 1015
    "Select this for a short survey (20 questions)",                     // 1016
    "Select this for a medium survey (40 questions)",                    // 1017
    "Select this for a long survey (60 questions)",                      // 1018
    "Select this if you AGREE STRONGLY with this position.",             // 1019
    "Select this if you AGREE MILDLY with this position.",               // 1020
    "Select this if you're unsure or have no opinion on this position.", // 1021
    "Select this if you DISAGREE MILDLY with this position.",            // 1022
    "Select this if you DISAGREE STRONGLY with this position.",          // 1023
    "Sets Survey Options",                                               // 1024
    "Turns sound on or off",                                             // 1025
    "Go ahead to the next question.",                                    // 1026
    "Go back to the previous question.",                                 // 1027
};

// The message box holds 300 characters; the sentence before the paths takes 50 of them, the
// paths and the lines between them the rest.
constexpr size_t longestPath = 240;

} // namespace

const char* surveyHint(uint16_t helpCtx) {
    // Both ends are tested before the subtraction, so the index stays within 0 to 27; 1011 gives
    // 11, the hint for viewing the results.
    if (helpCtx < firstSurveyHint || helpCtx > lastSurveyHint) return nullptr;
    return hints[helpCtx - firstSurveyHint];
}

// The literals are joined at compile time, so SURVEY_RIGHTS has to be a string literal itself.
const char* const surveyProgramHint = "Quorvane " SURVEY_RIGHTS;

const char* const abandonSurveyText = "Abandon this survey?";
const char* const notEnoughAnswersText =
    "You did not answer enough questions for results to be given.";

std::string noQuestionsText(const std::vector<std::string>& paths) {
    // Each path starts a line of its own (CR is the box's line break); the paths share the room.
    const char* const between = "\ror\r";
    // Counting an empty list as one keeps count - 1 from wrapping and the division from being by
    // zero.
    const size_t count = paths.empty() ? 1 : paths.size();
    // The separator is 4 characters long, so one path gets all 240 and two get (240 - 4) / 2 = 118
    // each.
    const size_t room = (longestPath - (count - 1) * std::strlen(between)) / count;
    std::string text = "No questions could be read from the question file";
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        text += i == 0 ? "\r" : between;
        // With room for 118, a longer path becomes "..." and its last 115 characters, which keeps
        // the file name in view.
        text += path.size() <= room ? path : "..." + path.substr(path.size() - (room - 3));
    }
    return text;
}

// Ends with its own newline because fputs adds none.
const char* const noMemoryText = "Not enough memory to run Quorvane.\n";

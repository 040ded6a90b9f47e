/*
 * Turns the results' scores and chart tables into sentences. A scale's label is chosen by
 * scaleVerdict and the user's quadrant by quadrant, while the captions and example positions are
 * read from nolanQuadrants and nolanPositions, so the words follow a change to those tables.
 * Nothing is kept between calls.
 */
#include "survey/describeTexts.h"

#include "survey/NolanDialog.h"

#include <cctype>

namespace {

// A Quadrant's value is the index here, so the order must follow the enum's.
const char* const quadrantNames[] = {"Liberal", "Conservative", "Populist", "Libertarian",
                                     "Centrist"};

std::string scores(int economic, int personal) {
    return "economic " + std::to_string(economic) + ", personal " + std::to_string(personal);
}

// "LIBERAL" as "Liberal".
std::string capitalised(const char* title) {
    std::string word = title;
    for (size_t i = 1; i < word.size(); ++i)
        word[i] = char(std::tolower(static_cast<unsigned char>(word[i])));
    return word;
}

std::string lowered(const char* text) {
    std::string word = text;
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char& c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

} // namespace

const char* quadrantName(Quadrant q) {
    return quadrantNames[size_t(q)];
}

std::string scaleWords(int16_t value, const std::string& left, const std::string& centre,
                       const std::string& right) {
    const Verdict verdict = scaleVerdict(value);
    const std::string& label = verdict == Verdict::left    ? left
                               : verdict == Verdict::right ? right
                                                           : centre;
    return "Your position: " + std::to_string(value) + ", " + label + ". The scale runs from " +
           left + " at -100 to " + right + " at 100.";
}

std::string quadrantsWords() {
    std::string text;
    for (const NolanQuadrant& q : nolanQuadrants) {
        if (!text.empty()) text += ' ';
        // A score of 0 would read as lower or right, since only personal above 0 is upper and only
        // economic below 0 is left.
        text += capitalised(q.title) + ", " + (q.personal > 0 ? "upper " : "lower ") +
                (q.economic < 0 ? "left: " : "right: ") + lowered(q.line1) + ", " +
                lowered(q.line2) + ".";
    }
    return text;
}

std::string positionsWords() {
    std::string text;
    for (const NolanPosition& p : nolanPositions) {
        if (!text.empty()) text += ' ';
        text += std::string(p.label) + ": " + scores(p.economic, p.personal) + ".";
    }
    return text;
}

std::string userPositionWords(int16_t economic, int16_t personal) {
    // quadrant takes personal first, scores takes economic first; both values have the same type,
    // so a swap would compile unnoticed.
    return std::string("Your position: ") + quadrantName(quadrant(personal, economic)) + ", " +
           scores(economic, personal) + ".";
}

std::string questionGroupName(const std::string& counter, const std::string& statement) {
    if (counter.empty()) return statement;
    return counter + ": " + statement;
}

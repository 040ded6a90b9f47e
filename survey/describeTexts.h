#pragma once
// The words in which the survey's screens are read to someone who cannot see them: the results'
// pictures told as their printed report tells them (a scale's position as a number and the
// label it falls under; a Nolan Chart as its quadrants, its labelled positions and the user's
// quadrant with the two scores).

#include "survey/scoring.h"

#include <cstdint>
#include <string>

// "Liberal", "Conservative", "Populist", "Libertarian", "Centrist".
const char* quadrantName(Quadrant q);

// "Your position: 24, Center. The scale runs from Left at -100 to Right at 100."
std::string scaleWords(int16_t value, const std::string& left, const std::string& centre,
                       const std::string& right);

// The chart's parts, each a sentence: the four quadrants with their captions and where they lie,
// the labelled positions with their two scores, the user's quadrant with the two scores.
std::string quadrantsWords();
std::string positionsWords();
std::string userPositionWords(int16_t economic, int16_t personal);

// The name of a question's group of answers: "Question 3 of 20: <statement>".
std::string questionGroupName(const std::string& counter, const std::string& statement);

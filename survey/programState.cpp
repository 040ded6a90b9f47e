/*
 * Defines the program-wide settings with their starting values, the palette and the version texts.
 */
#include "survey/programState.h"

int16_t exitMessageKind = exitNoMessage;
int16_t forceVga = 0;
int16_t noMouse = 0;
int16_t soundOn = 1;
int16_t surveyLength = 60;

std::string programDirectory;

// Colour n starts at index 3n, so colour 2 is entries 6 to 8: red 63, green 20, blue 12.
const uint8_t programPalette[16 * 3] = {
    0,  0,  0,  //
    42, 0,  12, //
    63, 20, 12, //
    61, 52, 23, //
    0,  35, 0,  //
    0,  0,  42, //
    37, 63, 12, //
    63, 40, 35, //
    28, 4,  26, //
    18, 15, 22, //
    33, 33, 34, //
    49, 50, 51, //
    13, 28, 33, //
    18, 44, 48, //
    24, 63, 63, //
    63, 63, 63, //
};

const char* const programName = "Quorvane";
const char* const programVersion = "3.00";
const char* const programRevision = "(Rev 4)";
const char* const programCommandName = "QUORVANE";

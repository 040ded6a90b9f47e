/*
 * Defines the settings' starting values, with sound on and 60 questions, and the fixed name and
 * version texts.
 */
#include "survey/programState.h"

int16_t exitMessageKind = exitNoMessage;
int16_t forceVga = 0;
int16_t noMouse = 0;
int16_t soundOn = 1;
int16_t surveyLength = 60;

std::string programDirectory;

const char* const programName = "Quorvane";
const char* const programVersion = "3.00";
const char* const programRevision = "(Rev 4)";
const char* const programCommandName = "QUORVANE";

#pragma once
// What the save tells the user in its boxes.

#include "promptbuilder/autoexecUpdate.h"

// The lines of the save warning (kind 1: whether to save), of the ANSI.SYS notice (kind 2).
extern const char* const saveWarningLines[3];
extern const char* const ansiSysNoticeLines[4];

// The two lines of the notice that AUTOEXEC.BAT was not changed, for a save that stopped.
const char* const* saveFailureLines(SaveOutcome why);

// The hints of the replace box's buttons (All, Cancel, Yes, No) and of the warning's buttons.
extern const char* const replaceHints[4];
extern const char* const dontSaveHint;
extern const char* const saveHint;

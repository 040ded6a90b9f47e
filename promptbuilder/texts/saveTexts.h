#pragma once
// What the save tells the user in its boxes.

#include "promptbuilder/model/SaveDialogs.h"

// The lines of the save warning (kind 1: whether to save), of the ANSI.SYS notice (kind 2).
extern const char* const saveWarningLines[3];
extern const char* const ansiSysNoticeLines[4];

// The lines of the notice for a save that stopped, naming the cause, two or up to
// saveNoticeMaxLines and then a null; oldFileThere: an AUTOEXEC.BAT was found and is kept as it
// was.
constexpr int saveNoticeMaxLines = 3;
const char* const* saveFailureLines(SaveOutcome why, bool oldFileThere);

// The widest line of the save's boxes, in characters of the 8-pixel font.
constexpr int longLineWidth = 43;
// The four lines of the question whether to write a PROMPT command of length bytes although DOS
// reads only limit bytes of a batch-file line (and other DOS shells stop at a longer one).
void longLineQuestion(int length, int limit, char lines[4][longLineWidth + 1]);

// The hints of the replace box's buttons (All, Cancel, Yes, No) and of the warning's buttons.
extern const char* const replaceHints[4];
extern const char* const dontSaveHint;
extern const char* const saveHint;

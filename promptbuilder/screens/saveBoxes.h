#pragma once
// The boxes of the save, drawn straight onto the screen and answered by polling the keyboard
// and the mouse: the warning before saving, the question whether to write a PROMPT command longer
// than DOS reads, the ANSI.SYS notice, the notice that a save did not happen, and the question
// whether to replace one PROMPT command.

#include "promptbuilder/model/SaveDialogs.h"

// Kind 1 asks whether to save (true: Yes); kind 2 is the ANSI.SYS notice (its answer means
// nothing). The screen under the box is put back when it closes.
bool askSaveWarning(int kind);

// The warning that a PROMPT command of length bytes is longer than the limit DOS reads of a
// batch-file line, with No and Yes; true: write it all the same.
bool askLongLineBox(int length, int limit);

// Tells the user that the save stopped, and why (oldFileThere: an AUTOEXEC.BAT was there and is
// kept as it was).
void showSaveNotice(SaveOutcome why, bool oldFileThere);

// The "Replace this Prompt?" box for an old prompt (promptText, its colours in the colour
// globals), shown in a preview below the question. The box stays on the screen afterwards.
ReplaceAnswer askReplaceBox(const char* oldPrompt);

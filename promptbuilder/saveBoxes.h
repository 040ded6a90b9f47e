#pragma once
// The boxes of the save, drawn straight onto the screen and answered by polling the keyboard
// and the mouse: the warning before saving, the ANSI.SYS notice, the notice that a save did not
// happen, and the question whether to replace one PROMPT command.

#include "promptbuilder/autoexecUpdate.h"

// Kind 1 asks whether to save (true: Yes); kind 2 is the ANSI.SYS notice (its answer means
// nothing). The screen under the box is put back when it closes.
bool askSaveWarning(int kind);

// Tells the user that AUTOEXEC.BAT was not changed, and why.
void showSaveNotice(SaveOutcome why);

// The "Replace this Prompt?" box for an old prompt (promptText, its colours in the colour
// globals), shown in a preview below the question. The box stays on the screen afterwards.
ReplaceAnswer askReplaceBox(const char* oldPrompt);

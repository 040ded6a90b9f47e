#pragma once
// The survey program's run, once the start-up checks have passed: graphics mode and the palette,
// the application, the about box, the queued New command and the event loop, then the tear-down
// back to the text screen, so that the exit-time message is printed after the window is gone.

// Returns the program's exit code: 0 after the user quit, 1 when the application could not be
// built (the reason is printed on the text screen).
int runSurvey();

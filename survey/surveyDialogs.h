#pragma once
// The survey program's dialogs that SurveyApp opens: the modal Survey Options dialog, the
// modeless End of Survey dialog and the help text window.

#include "toolkit/core/Dialog.h"

class Helpwindow;

// Runs the Survey Options dialog on the desktop, showing the help text for its Help button and
// opening it again, until it ends otherwise; then destroys it. True when it ended with OK. The
// Survey Length choices tell the application at once, by broadcast, whenever one is picked
// (building the dialog picks Short). False, showing nothing, when it cannot be built.
bool runSurveyOptions();

// Builds the End of Survey dialog, centred, its first button focused; not yet inserted. Null
// when it cannot be built.
Dialog* makeEndOfSurveyDialog();

// The help window that shows the help text, sized for it and centred on the desktop; not yet
// inserted. Null when it cannot be built.
Helpwindow* makeHelpWindow();

// Shows the help text in a help window on the desktop until the user closes it.
void showHelpWindow();

/*
 * Defines the program-wide state with its values before start-up; the null pointers let other code
 * test whether an object exists yet.
 */
#include "promptbuilder/screens/programState.h"

int16_t forceVga = 0;
int savedVideoMode = -1;

bool modified = false;
bool quitRequested = false;

InputPane* inputPane = nullptr;
PreviewPane* previewPane = nullptr;
HintBar* hintBar = nullptr;

PushButton* codeButtons[codeButtonCount] = {};
PushButton* commandButtons[commandButtonCount] = {};
PushButton* foregroundButton = nullptr;
PushButton* backgroundButton = nullptr;
ColourSwatch* swatches[swatchCount] = {};

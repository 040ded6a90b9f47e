#include "promptbuilder/screens/programState.h"

bool modified = false;
bool quitRequested = false;

InputPane* inputPane = nullptr;
PreviewPane* previewPane = nullptr;
HintBar* hintBar = nullptr;

#pragma once
// promptkit: the prompt builder's light controls. There is no view tree and no event queue:
// the owner keeps pointers to its controls and every modal loop polls the BIOS keyboard and the
// mouse itself (screen.h), then calls the controls directly. Push buttons and colour swatches
// track the pointer themselves; the edit pane wraps and edits its text with the shared word
// wrap and editing keys; the hint and progress bars only show; the pane scroll bar drives a
// text pane; the critical-error box answers DOS from inside its calls. The algorithms shared
// with the survey's toolkit (bevels, key letters, wrapping, scroll arithmetic and picture,
// critical-error messages) come from toolkit/common.

#include "promptkit/ColourSwatch.h"
#include "promptkit/CriticalErrorBox.h"
#include "promptkit/EditPane.h"
#include "promptkit/HintBar.h"
#include "promptkit/PaneScrollBar.h"
#include "promptkit/ProgressBar.h"
#include "promptkit/PushButton.h"
#include "promptkit/ScrollPane.h"
#include "promptkit/TextPane.h"
#include "promptkit/screen.h"

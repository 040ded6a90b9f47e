#pragma once
// The still picture the window tests show: every colour index in an irregular pattern, a palette
// whose levels all differ from the start colours, and the driver's pointer shown.

#include "host/Host.h"

// Draws the pattern on page 0, loads the palette and shows the pointer. Graphics mode must be on.
void drawProbePattern(Host& host);

#pragma once
// Where things lie on the prompt builder's one screen, for the boxes that open over the main
// window: the dialog area between the panes and the buttons, which a box covers and the main
// window redraws, and the centre that the smaller boxes are placed around.

#include "gfx/gfx.h"

inline constexpr int dialogX1 = 60, dialogY1 = 65, dialogX2 = 579, dialogY2 = 414;
inline constexpr int screenCentreX = gfxCentreX, screenCentreY = gfxCentreY;

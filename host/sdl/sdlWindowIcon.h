#pragma once
// Gives an SDL window the program's icon, which the host hands the window as it opens.

#include "host/backends/Backend.h"

struct SDL_Window;

// Does nothing when there is no icon.
void applyWindowIcon(SDL_Window* window, WindowIcon icon);

#pragma once
// Gives an SDL window the icon the program handed to the host (host/backends/WindowIcon.h).

struct SDL_Window;

// Does nothing when the program gave no icon.
void applyWindowIcon(SDL_Window* window);

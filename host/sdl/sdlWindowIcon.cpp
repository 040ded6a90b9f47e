#include "host/sdl/sdlWindowIcon.h"

#include <SDL.h>

void applyWindowIcon(SDL_Window* window, WindowIcon icon) {
    if (window == nullptr || icon.size <= 0 || icon.pixels == nullptr) return;
    // SDL only reads the pixels while it copies them into the window's icon.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels), icon.size, icon.size,
                                           32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

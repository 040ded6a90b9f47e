#pragma once
// The window's keyboard on the host's keys: which HostKey an SDL key code stands for on the US
// layout, and the host's modifier bits for SDL's.

#include "host/keyboard/keys.h"

#include <SDL.h>

struct SdlKey {
    HostKey key = HostKey::None;
    // Typed without Ctrl or Alt, the key writes a character, which arrives as text input; the
    // key press itself is then not reported.
    bool typesText = false;
    bool keypad = false;
};

// The key for an SDL key code; key is HostKey::None for keys the PC keyboard lacks.
SdlKey sdlKey(SDL_Keycode sym);
// Shift, Ctrl, Alt, GUI and the lock keys: keys that only change the modifiers.
bool isModifierKey(SDL_Keycode sym);
// The host's modifier bits (modShift ... modCapsLock) for SDL's modifier state.
unsigned hostModifiers(Uint16 sdlMods);

#pragma once
// The browser's keyboard on the host's keys, as the window's keyboard is in host/sdl: a key
// press as the page's KeyboardEvent names it (its physical key, KeyboardEvent.code, on the US
// layout, and the text it writes, KeyboardEvent.key) becomes a HostKey press or a typed
// character. Plain C++ with no browser in it, so that the native tests reach it.

#include "host/backends/Backend.h"
#include "host/keyboard/keys.h"

#include <string>

// What a KeyboardEvent.code stands for on the PC keyboard.
struct BrowserKey {
    HostKey key = HostKey::None;
    // Typed without Ctrl or Alt, the key writes the character its KeyboardEvent.key names,
    // in whatever layout the user types; the key itself is then not reported.
    bool typesText = false;
};

// The key for a KeyboardEvent.code ("KeyA", "Digit1", "F5", "ArrowLeft", "Numpad7"); key is
// HostKey::None for keys the PC keyboard lacks and for the modifier keys.
BrowserKey browserKey(const std::string& code);
// Shift, Control, Alt, Meta and the lock keys: keys that only change the modifiers.
bool isBrowserModifierKey(const std::string& code);

class BrowserKeyboard {
public:
    // A key went down (or repeats) with the modifiers (modShift ... modCapsLock) held.
    void keyDown(const std::string& code, const std::string& key, unsigned mods, HostInput& input);
    // A key went up, leaving these modifiers held.
    void keyUp(unsigned mods, HostInput& input);

private:
    void reportModifiers(unsigned mods, HostInput& input);

    // The modifiers last reported; ~0 before the first report.
    unsigned heldMods = ~0u;
};

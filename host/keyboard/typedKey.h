#pragma once
// What a typed character is to the machine, whatever keyboard layout typed it and whether a
// window or a script's type step typed it: the US key that makes it, with its Shift, or when no
// key makes it its code page 437 byte, given to the program as a character with no scan code.

#include "host/keyboard/keys.h"

#include <cstdint>
#include <optional>

struct TypedKey {
    KeyStroke stroke{};    // the key, when stroke.key is not None
    uint8_t character = 0; // otherwise the code page 437 byte
};

// The key or byte for code; nullopt when the code page has no such character (U+FFFD among them).
std::optional<TypedKey> typedKey(char32_t code);

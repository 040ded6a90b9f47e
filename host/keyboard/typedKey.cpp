/*
 * Prefers the US key that types an ASCII character, and falls back to the code page 437 byte for
 * the rest.
 */
#include "host/keyboard/typedKey.h"

#include "host/keyboard/cp437.h"

std::optional<TypedKey> typedKey(char32_t code) {
    TypedKey typed;
    if (code < 0x80)
        if (std::optional<KeyStroke> stroke = keyStrokeForChar(char(code))) {
            typed.stroke = *stroke;
            return typed;
        }
    const int byte = unicodeToCp437(code);
    if (byte <= 0) return std::nullopt;
    typed.character = uint8_t(byte);
    return typed;
}

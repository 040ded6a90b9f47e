#pragma once
// Keys of the PC keyboard and the codes the BIOS keyboard service reports for them: scan code in
// the high byte, character in the low byte. Back ends and scripts name physical keys of the US
// layout; the BIOS code follows from the key and the modifiers held with it.

#include <cstdint>
#include <optional>
#include <string>

enum class HostKey : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Backslash,
    Semicolon,
    Apostrophe,
    Grave,
    Comma,
    Period,
    Slash,
    Space,
    Enter,
    Esc,
    Tab,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Kp0,
    Kp1,
    Kp2,
    Kp3,
    Kp4,
    Kp5,
    Kp6,
    Kp7,
    Kp8,
    Kp9,
    KpPeriod,
    KpPlus,
    KpMinus,
    KpMultiply,
    KpDivide,
    KpEnter,
};

// Modifier bits held with a key.
enum KeyMod : unsigned {
    modShift = 1,
    modCtrl = 2,
    modAlt = 4,
    modNumLock = 8,  // keypad keys give digits
    modCapsLock = 16 // letters are shifted
};

// The BIOS shift-flags byte (biosKeys.h) for the modifiers; a Shift held is the left one.
uint8_t biosShiftFlags(unsigned mods);

// The code the BIOS reports for the key with the modifiers, or 0 when the BIOS reports nothing
// for that combination.
uint16_t biosKeyCode(HostKey key, unsigned mods);

// The key and modifiers that type the printable ASCII character ch on the US layout.
struct KeyStroke {
    HostKey key = HostKey::None;
    unsigned mods = 0;
};
std::optional<KeyStroke> keyStrokeForChar(char ch);

// A key name as scripts write it: "a", "A" (Shift+a), "$", "Space", "Enter", "F5",
// "Shift+Tab", "Ctrl+Left", "Alt+X". Modifier names are case-blind; nullopt when unknown.
std::optional<KeyStroke> parseKeyName(const std::string& name);

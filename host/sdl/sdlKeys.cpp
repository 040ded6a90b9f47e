/*
 * Translates SDL key codes to HostKey values, by arithmetic for letters and digits and by table
 * search for the rest, and SDL's modifier bits to the host's. The table that holds a key decides
 * its typesText and keypad flags, so moving an entry to another table changes them. Nothing here
 * keeps state, so calls can come in any order.
 */
#include "host/sdl/sdlKeys.h"

namespace {

struct KeyEntry {
    SDL_Keycode sym;
    HostKey key;
};

// Keys that write a character when typed alone; letters and digits are computed.
constexpr KeyEntry textKeys[] = {
    {SDLK_MINUS, HostKey::Minus},
    {SDLK_EQUALS, HostKey::Equals},
    {SDLK_LEFTBRACKET, HostKey::LeftBracket},
    {SDLK_RIGHTBRACKET, HostKey::RightBracket},
    {SDLK_BACKSLASH, HostKey::Backslash},
    {SDLK_SEMICOLON, HostKey::Semicolon},
    {SDLK_QUOTE, HostKey::Apostrophe},
    {SDLK_BACKQUOTE, HostKey::Grave},
    {SDLK_COMMA, HostKey::Comma},
    {SDLK_PERIOD, HostKey::Period},
    {SDLK_SLASH, HostKey::Slash},
    {SDLK_SPACE, HostKey::Space},
};

constexpr KeyEntry commandKeys[] = {
    {SDLK_RETURN, HostKey::Enter}, {SDLK_ESCAPE, HostKey::Esc},
    {SDLK_TAB, HostKey::Tab},      {SDLK_BACKSPACE, HostKey::Backspace},
    {SDLK_F1, HostKey::F1},        {SDLK_F2, HostKey::F2},
    {SDLK_F3, HostKey::F3},        {SDLK_F4, HostKey::F4},
    {SDLK_F5, HostKey::F5},        {SDLK_F6, HostKey::F6},
    {SDLK_F7, HostKey::F7},        {SDLK_F8, HostKey::F8},
    {SDLK_F9, HostKey::F9},        {SDLK_F10, HostKey::F10},
    {SDLK_F11, HostKey::F11},      {SDLK_F12, HostKey::F12},
    {SDLK_UP, HostKey::Up},        {SDLK_DOWN, HostKey::Down},
    {SDLK_LEFT, HostKey::Left},    {SDLK_RIGHT, HostKey::Right},
    {SDLK_HOME, HostKey::Home},    {SDLK_END, HostKey::End},
    {SDLK_PAGEUP, HostKey::PgUp},  {SDLK_PAGEDOWN, HostKey::PgDn},
    {SDLK_INSERT, HostKey::Ins},   {SDLK_DELETE, HostKey::Del},
};

// SDL gives the keypad its own key codes, so its digits and Enter never match the main keys'
// entries.
constexpr KeyEntry keypadKeys[] = {
    {SDLK_KP_0, HostKey::Kp0},           {SDLK_KP_1, HostKey::Kp1},
    {SDLK_KP_2, HostKey::Kp2},           {SDLK_KP_3, HostKey::Kp3},
    {SDLK_KP_4, HostKey::Kp4},           {SDLK_KP_5, HostKey::Kp5},
    {SDLK_KP_6, HostKey::Kp6},           {SDLK_KP_7, HostKey::Kp7},
    {SDLK_KP_8, HostKey::Kp8},           {SDLK_KP_9, HostKey::Kp9},
    {SDLK_KP_PERIOD, HostKey::KpPeriod}, {SDLK_KP_PLUS, HostKey::KpPlus},
    {SDLK_KP_MINUS, HostKey::KpMinus},   {SDLK_KP_MULTIPLY, HostKey::KpMultiply},
    {SDLK_KP_DIVIDE, HostKey::KpDivide}, {SDLK_KP_ENTER, HostKey::KpEnter},
};

// None doubles as the "not in this table" answer, which lets sdlKey() go on to the next table; no
// entry may therefore map to None.
template <size_t N> HostKey find(const KeyEntry (&table)[N], SDL_Keycode sym) {
    for (const KeyEntry& entry : table)
        if (entry.sym == sym) return entry.key;
    return HostKey::None;
}

// Relies on HostKey listing A to Z and Digit0 to Digit9 consecutively and in order: SDLK_c is 2
// past SDLK_a and gives A + 2.
HostKey offset(HostKey first, int by) {
    return HostKey(int(first) + by);
}

} // namespace

SdlKey sdlKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return {offset(HostKey::A, sym - SDLK_a), true, false};
    if (sym >= SDLK_0 && sym <= SDLK_9) return {offset(HostKey::Digit0, sym - SDLK_0), true, false};
    if (HostKey key = find(textKeys, sym); key != HostKey::None) return {key, true, false};
    if (HostKey key = find(keypadKeys, sym); key != HostKey::None) return {key, false, true};
    // The last table's None goes out to the caller, with both flags false.
    return {find(commandKeys, sym), false, false};
}

// Covers more than hostModifiers() does: GUI, Mode and Scroll Lock count as modifiers here but set
// no host bit.
bool isModifierKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
        return true;
    default:
        return false;
    }
}

// The Shift, Ctrl and Alt masks cover both sides, so either key sets the one host bit.
unsigned hostModifiers(Uint16 sdlMods) {
    unsigned mods = 0;
    if (sdlMods & KMOD_SHIFT) mods |= modShift;
    if (sdlMods & KMOD_CTRL) mods |= modCtrl;
    if (sdlMods & KMOD_ALT) mods |= modAlt;
    if (sdlMods & KMOD_NUM) mods |= modNumLock;
    if (sdlMods & KMOD_CAPS) mods |= modCapsLock;
    return mods;
}

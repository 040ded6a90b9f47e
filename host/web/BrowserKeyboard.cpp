/*
 * Turns a key event's physical code, its text and its modifiers into calls on HostInput. A code is
 * looked up by browserKey, first by arithmetic for letters and digits, then in two tables whose
 * order decides whether the key counts as one that writes text. keyDown then picks one of two
 * ways: the character from the event's text, or the HostKey itself. Both keyDown and keyUp pass
 * the modifiers on first, through one remembered value that drops repeats.
 */
#include "host/web/BrowserKeyboard.h"

#include "host/keyboard/utf8.h"

#include <cstring>

namespace {

struct KeyEntry {
    const char* code;
    HostKey key;
};

// Keys that write a character when typed alone; letters and digits are computed.
constexpr KeyEntry textKeys[] = {
    {"Minus", HostKey::Minus},
    {"Equal", HostKey::Equals},
    {"BracketLeft", HostKey::LeftBracket},
    {"BracketRight", HostKey::RightBracket},
    {"Backslash", HostKey::Backslash},
    {"IntlBackslash", HostKey::Backslash},
    {"Semicolon", HostKey::Semicolon},
    {"Quote", HostKey::Apostrophe},
    {"Backquote", HostKey::Grave},
    {"Comma", HostKey::Comma},
    {"Period", HostKey::Period},
    {"Slash", HostKey::Slash},
    {"Space", HostKey::Space},
};

// Keys found here are reported as key presses even without Ctrl or Alt, so the text of their event
// is never used.
constexpr KeyEntry commandKeys[] = {
    {"Enter", HostKey::Enter},
    {"Escape", HostKey::Esc},
    {"Tab", HostKey::Tab},
    {"Backspace", HostKey::Backspace},
    {"F1", HostKey::F1},
    {"F2", HostKey::F2},
    {"F3", HostKey::F3},
    {"F4", HostKey::F4},
    {"F5", HostKey::F5},
    {"F6", HostKey::F6},
    {"F7", HostKey::F7},
    {"F8", HostKey::F8},
    {"F9", HostKey::F9},
    {"F10", HostKey::F10},
    {"F11", HostKey::F11},
    {"F12", HostKey::F12},
    {"ArrowUp", HostKey::Up},
    {"ArrowDown", HostKey::Down},
    {"ArrowLeft", HostKey::Left},
    {"ArrowRight", HostKey::Right},
    {"Home", HostKey::Home},
    {"End", HostKey::End},
    {"PageUp", HostKey::PgUp},
    {"PageDown", HostKey::PgDn},
    {"Insert", HostKey::Ins},
    {"Delete", HostKey::Del},
    // The keypad keys give their digits through the BIOS with Num Lock on, as the PC's do.
    {"Numpad0", HostKey::Kp0},
    {"Numpad1", HostKey::Kp1},
    {"Numpad2", HostKey::Kp2},
    {"Numpad3", HostKey::Kp3},
    {"Numpad4", HostKey::Kp4},
    {"Numpad5", HostKey::Kp5},
    {"Numpad6", HostKey::Kp6},
    {"Numpad7", HostKey::Kp7},
    {"Numpad8", HostKey::Kp8},
    {"Numpad9", HostKey::Kp9},
    {"NumpadDecimal", HostKey::KpPeriod},
    {"NumpadAdd", HostKey::KpPlus},
    {"NumpadSubtract", HostKey::KpMinus},
    {"NumpadMultiply", HostKey::KpMultiply},
    {"NumpadDivide", HostKey::KpDivide},
    {"NumpadEnter", HostKey::KpEnter},
};

// keyDown stops at these names once the modifiers are reported, so ContextMenu, though it changes
// no modifier, gives no press either.
constexpr const char* modifierKeys[] = {
    "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft",
    "AltRight",  "MetaLeft",   "MetaRight",   "OSLeft",       "OSRight",
    "CapsLock",  "NumLock",    "ScrollLock",  "ContextMenu",  "AltGraph",
};

// A linear search by exact name; None for a name not in the table is what lets browserKey go on to
// the next one.
template <size_t N> HostKey find(const KeyEntry (&table)[N], const std::string& code) {
    for (const KeyEntry& entry : table)
        if (code == entry.code) return entry.key;
    return HostKey::None;
}

// Holds only while HostKey numbers A to Z, and Digit0 to Digit9, consecutively in that order.
HostKey offset(HostKey first, int by) {
    return HostKey(int(first) + by);
}

// The one code point of a UTF-8 text, or 0 when it holds none or more than one (a key that
// names itself, such as "Enter" or "Dead").
char32_t singleCharacter(const std::string& utf8) {
    if (utf8.empty()) return 0;
    size_t at = 0;
    const char32_t code = nextCodePoint(utf8, at);
    // "é" is two bytes and leaves at at 2, the size, so it passes; "Enter" stops at 1 of 5 and
    // gives 0.
    return at == utf8.size() && code != 0xFFFD ? code : 0;
}

} // namespace

BrowserKey browserKey(const std::string& code) {
    // The length test comes first so that code[3] exists. "KeyC" gives A + 2.
    if (code.size() == 4 && code.rfind("Key", 0) == 0 && code[3] >= 'A' && code[3] <= 'Z')
        return {offset(HostKey::A, code[3] - 'A'), true};
    if (code.size() == 6 && code.rfind("Digit", 0) == 0 && code[5] >= '0' && code[5] <= '9')
        return {offset(HostKey::Digit0, code[5] - '0'), true};
    if (HostKey key = find(textKeys, code); key != HostKey::None) return {key, true};
    return {find(commandKeys, code), false};
}

bool isBrowserModifierKey(const std::string& code) {
    for (const char* name : modifierKeys)
        if (code == name) return true;
    return false;
}

void BrowserKeyboard::keyDown(const std::string& code, const std::string& key, unsigned mods,
                              HostInput& input) {
    reportModifiers(mods, input);
    if (isBrowserModifierKey(code)) return;
    const bool ctrlOrAlt = mods & (modCtrl | modAlt);
    const BrowserKey pc = browserKey(code);
    // With no modifiers, "KeyQ" carrying the text "a" (a French layout) types "a"; with Ctrl the
    // same event presses HostKey::Q.
    if (pc.key == HostKey::None || (pc.typesText && !ctrlOrAlt)) {
        // The character the layout writes; a key the PC lacks gives nothing with Ctrl or Alt.
        if (!ctrlOrAlt)
            if (char32_t typed = singleCharacter(key)) deliverTypedCharacter(input, typed, mods);
        return;
    }
    input.keyPressed(pc.key, mods);
}

void BrowserKeyboard::keyUp(unsigned mods, HostInput& input) {
    reportModifiers(mods, input);
}

// Since heldMods starts as ~0, the first event reports its modifiers even when they are 0.
void BrowserKeyboard::reportModifiers(unsigned mods, HostInput& input) {
    if (mods == heldMods) return;
    heldMods = mods;
    input.modifiersChanged(mods);
}

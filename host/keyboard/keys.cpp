/*
 * Turns host keys with modifiers into BIOS key codes and shift flags, and characters or script
 * names into key strokes. Both directions read the same table: biosKeyCode picks a column by
 * modifier, while keyStrokeForChar searches the low bytes of the plain and Shift columns for a
 * character. parseKeyName peels off the modifiers, hands a single character to keyStrokeForChar
 * and looks up longer names itself; the strokes have the form biosKeyCode takes. Letters are
 * computed from their scan codes, and keypad keys that depend on Num Lock have a table of their
 * own.
 */
#include "host/keyboard/keys.h"

#include "host/keyboard/biosKeys.h"

#include <cctype>
#include <cstring>

namespace {

// What the BIOS reports for a key: plain, with Shift, with Ctrl, with Alt (0: nothing).
struct KeyCodes {
    HostKey key;
    // The high byte is the scan code, the low byte the character: 0x0231 is scan code 2 and '1'.
    // keyStrokeForChar relies on the low bytes of plain and shift.
    uint16_t plain, shift, ctrl, alt;
    // A null name also marks a row that keyStrokeForChar may use; Space is the exception, named
    // and still usable.
    const char* name; // script name of non-character keys, else null
};

// Indexed by the key's distance from HostKey::A, so the order is the alphabet's, not the
// keyboard's.
constexpr uint16_t letterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

constexpr KeyCodes otherKeys[] = {
    {HostKey::Digit1, 0x0231, 0x0221, 0, 0x7800, nullptr},
    {HostKey::Digit2, 0x0332, 0x0340, 0x0300, 0x7900, nullptr},
    {HostKey::Digit3, 0x0433, 0x0423, 0, 0x7A00, nullptr},
    {HostKey::Digit4, 0x0534, 0x0524, 0, 0x7B00, nullptr},
    {HostKey::Digit5, 0x0635, 0x0625, 0, 0x7C00, nullptr},
    {HostKey::Digit6, 0x0736, 0x075E, 0x071E, 0x7D00, nullptr},
    {HostKey::Digit7, 0x0837, 0x0826, 0, 0x7E00, nullptr},
    {HostKey::Digit8, 0x0938, 0x092A, 0, 0x7F00, nullptr},
    {HostKey::Digit9, 0x0A39, 0x0A28, 0, 0x8000, nullptr},
    {HostKey::Digit0, 0x0B30, 0x0B29, 0, 0x8100, nullptr},
    {HostKey::Minus, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, nullptr},
    {HostKey::Equals, 0x0D3D, 0x0D2B, 0, 0x8300, nullptr},
    {HostKey::LeftBracket, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00, nullptr},
    {HostKey::RightBracket, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00, nullptr},
    {HostKey::Semicolon, 0x273B, 0x273A, 0, 0x2700, nullptr},
    {HostKey::Apostrophe, 0x2827, 0x2822, 0, 0x2800, nullptr},
    {HostKey::Grave, 0x2960, 0x297E, 0, 0x2900, nullptr},
    {HostKey::Backslash, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00, nullptr},
    {HostKey::Comma, 0x332C, 0x333C, 0, 0x3300, nullptr},
    {HostKey::Period, 0x342E, 0x343E, 0, 0x3400, nullptr},
    {HostKey::Slash, 0x352F, 0x353F, 0, 0x3500, nullptr},
    {HostKey::Space, kbSpace, kbSpace, kbSpace, kbSpace, "Space"},
    {HostKey::Enter, kbEnter, kbEnter, 0x1C0A, 0x1C00, "Enter"},
    {HostKey::Esc, kbEsc, kbEsc, kbEsc, 0x0100, "Esc"},
    {HostKey::Tab, kbTab, kbShiftTab, 0x9400, 0xA500, "Tab"},
    {HostKey::Backspace, kbBackspace, kbBackspace, 0x0E7F, 0x0E00, "Backspace"},
    {HostKey::F1, kbF1, 0x5400, 0x5E00, 0x6800, "F1"},
    {HostKey::F2, 0x3C00, 0x5500, 0x5F00, 0x6900, "F2"},
    {HostKey::F3, 0x3D00, 0x5600, 0x6000, 0x6A00, "F3"},
    {HostKey::F4, 0x3E00, 0x5700, 0x6100, 0x6B00, "F4"},
    {HostKey::F5, 0x3F00, 0x5800, 0x6200, 0x6C00, "F5"},
    {HostKey::F6, kbF6, 0x5900, 0x6300, 0x6D00, "F6"},
    {HostKey::F7, 0x4100, 0x5A00, 0x6400, 0x6E00, "F7"},
    {HostKey::F8, 0x4200, 0x5B00, 0x6500, 0x6F00, "F8"},
    {HostKey::F9, kbF9, 0x5C00, 0x6600, 0x7000, "F9"},
    {HostKey::F10, kbF10, 0x5D00, 0x6700, 0x7100, "F10"},
    {HostKey::F11, 0x8500, 0x8700, 0x8900, 0x8B00, "F11"},
    {HostKey::F12, 0x8600, 0x8800, 0x8A00, 0x8C00, "F12"},
    {HostKey::Up, kbUp, kbUp, 0x8D00, 0x9800, "Up"},
    {HostKey::Down, kbDown, kbDown, 0x9100, 0xA000, "Down"},
    {HostKey::Left, kbLeft, kbLeft, kbCtrlLeft, 0x9B00, "Left"},
    {HostKey::Right, kbRight, kbRight, kbCtrlRight, 0x9D00, "Right"},
    {HostKey::Home, kbHome, kbHome, 0x7700, 0x9700, "Home"},
    {HostKey::End, kbEnd, kbEnd, 0x7500, 0x9F00, "End"},
    {HostKey::PgUp, kbPgUp, kbPgUp, 0x8400, 0x9900, "PgUp"},
    {HostKey::PgDn, kbPgDn, kbPgDn, 0x7600, 0xA100, "PgDn"},
    {HostKey::Ins, kbIns, kbIns, 0x9200, 0xA200, "Ins"},
    {HostKey::Del, kbDel, kbDel, 0x9300, 0xA300, "Del"},
    {HostKey::KpMinus, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00, "KpMinus"},
    {HostKey::KpPlus, 0x4E2B, 0x4E2B, 0x9000, 0x4E00, "KpPlus"},
    {HostKey::KpMultiply, 0x372A, 0x372A, 0x9600, 0x3700, "KpMultiply"},
    {HostKey::KpDivide, 0x352F, 0x352F, 0x9500, 0xA400, "KpDivide"},
    {HostKey::KpEnter, kbEnter, kbEnter, 0x1C0A, 0xA600, "KpEnter"},
};

// Keypad keys that type digits with Num Lock on and move the cursor with it off: the digit code,
// then the cursor key's plain and Ctrl codes.
struct KeypadCodes {
    HostKey key;
    uint16_t digit, cursor, ctrl;
};
// These rows carry no script name; parseKeyName works out Kp0 to Kp9 by arithmetic, which needs
// them consecutive in HostKey.
constexpr KeypadCodes keypad[] = {
    {HostKey::Kp0, 0x5230, kbIns, 0x9200},        {HostKey::Kp1, 0x4F31, kbEnd, 0x7500},
    {HostKey::Kp2, 0x5032, kbDown, 0x9100},       {HostKey::Kp3, 0x5133, kbPgDn, 0x7600},
    {HostKey::Kp4, 0x4B34, kbLeft, kbCtrlLeft},   {HostKey::Kp5, 0x4C35, 0x4C00, 0x8F00},
    {HostKey::Kp6, 0x4D36, kbRight, kbCtrlRight}, {HostKey::Kp7, 0x4737, kbHome, 0x7700},
    {HostKey::Kp8, 0x4838, kbUp, 0x8D00},         {HostKey::Kp9, 0x4939, kbPgUp, 0x8400},
    {HostKey::KpPeriod, 0x532E, kbDel, 0x9300},
};

bool isLetter(HostKey key) {
    // Relies on A to Z being consecutive in HostKey, as the index arithmetic in biosKeyCode does.
    return key >= HostKey::A && key <= HostKey::Z;
}

const KeyCodes* findKey(HostKey key) {
    for (const auto& k : otherKeys)
        if (k.key == key) return &k;
    return nullptr;
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    // tolower is undefined for most negative values, which a plain char above 127 can become,
    // hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

} // namespace

uint8_t biosShiftFlags(unsigned mods) {
    uint8_t flags = 0;
    // The modifier does not tell which Shift key is down, so it is reported as the left one.
    if (mods & modShift) flags |= kbLeftShift;
    if (mods & modCtrl) flags |= kbCtrlShift;
    if (mods & modAlt) flags |= kbAltShift;
    if (mods & modNumLock) flags |= kbNumLockOn;
    if (mods & modCapsLock) flags |= kbCapsLockOn;
    return flags;
}

uint16_t biosKeyCode(HostKey key, unsigned mods) {
    bool shift = mods & modShift, ctrl = mods & modCtrl, alt = mods & modAlt;
    if (isLetter(key)) {
        int index = int(key) - int(HostKey::A);
        uint16_t scan = uint16_t(letterScan[index] << 8);
        // Alt outranks Ctrl, and Ctrl outranks Shift, here and for the table keys below. Alt with
        // E gives 0x1200, which is kbAltE.
        if (alt) return scan;
        // Ctrl with a letter types its place in the alphabet: Y has index 24, so 0x1500 | 25 is
        // 0x1519, kbCtrlY.
        if (ctrl) return uint16_t(scan | (index + 1));
        // Shift and Caps Lock together cancel out, back to small letters.
        bool upper = shift != bool(mods & modCapsLock);
        return uint16_t(scan | ((upper ? 'A' : 'a') + index));
    }
    for (const auto& k : keypad) {
        if (k.key != key) continue;
        if (alt) return 0; // Alt with keypad digits composes a character code; not supported
        if (ctrl) return k.ctrl;
        // Shift reverses Num Lock: Kp4 gives 0x4B34 with Num Lock on, and kbLeft when Shift is
        // held as well.
        bool digits = bool(mods & modNumLock) != shift;
        return digits ? k.digit : k.cursor;
    }
    const KeyCodes* k = findKey(key);
    // 0 stands both for a key in no table and for a combination whose column holds 0.
    if (!k) return 0;
    if (alt) return k->alt;
    if (ctrl) return k->ctrl;
    return shift ? k->shift : k->plain;
}

std::optional<KeyStroke> keyStrokeForChar(char ch) {
    unsigned char c = (unsigned char)ch;
    if (std::isalpha(c)) {
        HostKey key = HostKey(int(HostKey::A) + (std::toupper(c) - 'A'));
        return KeyStroke{key, std::isupper(c) ? unsigned(modShift) : 0u};
    }
    for (const auto& k : otherKeys) {
        // Passing over named keys makes '-' the Minus key, not KpMinus, and leaves a control
        // character such as Enter's without a stroke.
        if (k.name && k.key != HostKey::Space) continue;
        if ((k.plain & 0xFF) == c) return KeyStroke{k.key, 0};
        // For '!' the Digit1 row matches here, since 0x0221 ends in 0x21, and the stroke gets
        // Shift.
        if ((k.shift & 0xFF) == c && k.key != HostKey::Space) return KeyStroke{k.key, modShift};
    }
    return std::nullopt;
}

std::optional<KeyStroke> parseKeyName(const std::string& name) {
    unsigned mods = 0;
    std::string rest = name;
    for (;;) {
        size_t plus = rest.find('+');
        // A plus at the very start or end is no separator: "Ctrl++" leaves "+" as the key, while
        // "Shift+" stays whole and matches no name.
        if (plus == std::string::npos || plus == 0 || plus + 1 == rest.size()) break;
        std::string modifier = rest.substr(0, plus);
        if (equalsIgnoringCase(modifier, "Shift"))
            mods |= modShift;
        else if (equalsIgnoringCase(modifier, "Ctrl"))
            mods |= modCtrl;
        else if (equalsIgnoringCase(modifier, "Alt"))
            mods |= modAlt;
        else
            return std::nullopt;
        rest = rest.substr(plus + 1);
    }
    if (rest.empty()) return std::nullopt;
    if (rest.size() == 1) {
        auto stroke = keyStrokeForChar(rest[0]);
        if (!stroke) return std::nullopt;
        // With a modifier a letter names the key: "Alt+X" is Alt and the X key.
        if (mods && isLetter(stroke->key)) stroke->mods = 0;
        // Added rather than assigned, so a Shift the character itself needs survives: "Ctrl+!" is
        // Ctrl, Shift and Digit1.
        stroke->mods |= mods;
        return stroke;
    }
    for (const auto& k : otherKeys)
        if (k.name && equalsIgnoringCase(rest, k.name)) return KeyStroke{k.key, mods};
    // Num Lock is set so that "Kp4" types 4; for "Shift+Kp4" biosKeyCode sees both and gives the
    // cursor key.
    if (rest.size() == 3 && (rest[0] == 'K' || rest[0] == 'k') &&
        (rest[1] == 'p' || rest[1] == 'P') && std::isdigit((unsigned char)rest[2]))
        return KeyStroke{HostKey(int(HostKey::Kp0) + (rest[2] - '0')), mods | modNumLock};
    if (equalsIgnoringCase(rest, "KpPeriod"))
        return KeyStroke{HostKey::KpPeriod, mods | modNumLock};
    return std::nullopt;
}

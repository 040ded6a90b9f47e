/*
 * Checks the way of a key from a name, a character or a key press to the 16-bit code a program
 * reads. parseKeyName and keyStrokeForChar give a key with its modifiers, and biosKeyCode turns
 * these into the code. BiosKeyboard queues codes in order, and the last test sends keys through
 * Host and reads them back with the BIOS calls. The name tests compare codes rather than keys, so
 * they depend on biosKeyCode being right.
 */
#include "host/keyboard/keys.h"
#include "host/Host.h"

#include <gtest/gtest.h>

namespace {

// mods is a set of bits joined with |. In code the high byte is the scan code and the low byte the
// character: 0x1E61 is scan code 0x1E with 'a' (0x61). A low byte of 0 means a key without a
// character, such as F1 at 0x3B00.
struct KeyCase {
    HostKey key;
    unsigned mods;
    uint16_t code;
};

// What the PC BIOS reports for keys the programs rely on.
const KeyCase biosCases[] = {
    {HostKey::A, 0, 0x1E61},
    {HostKey::A, modShift, 0x1E41},
    {HostKey::A, modCapsLock, 0x1E41},
    {HostKey::A, modCapsLock | modShift, 0x1E61},
    {HostKey::A, modCtrl, 0x1E01},
    {HostKey::A, modAlt, 0x1E00},
    {HostKey::Y, modCtrl, 0x1519},
    {HostKey::M, modAlt, 0x3200},
    {HostKey::X, modAlt, 0x2D00},
    {HostKey::Digit1, 0, 0x0231},
    {HostKey::Digit4, modShift, 0x0524},
    {HostKey::Digit1, modAlt, 0x7800},
    {HostKey::Digit0, modAlt, 0x8100},
    {HostKey::Minus, modAlt, 0x8200},
    {HostKey::Equals, modAlt, 0x8300},
    {HostKey::Digit2, modCtrl, 0x0300},
    {HostKey::Slash, modShift, 0x353F},
    {HostKey::Backslash, 0, 0x2B5C},
    {HostKey::Grave, modShift, 0x297E},
    {HostKey::F1, 0, 0x3B00},
    {HostKey::F10, modShift, 0x5D00},
    {HostKey::F1, modCtrl, 0x5E00},
    {HostKey::F1, modAlt, 0x6800},
    {HostKey::F11, 0, 0x8500},
    {HostKey::F12, modAlt, 0x8C00},
    {HostKey::Up, 0, 0x4800},
    {HostKey::Down, 0, 0x5000},
    {HostKey::Left, modCtrl, 0x7300},
    {HostKey::Right, modCtrl, 0x7400},
    {HostKey::Home, 0, 0x4700},
    {HostKey::End, modCtrl, 0x7500},
    {HostKey::PgUp, 0, 0x4900},
    {HostKey::PgDn, modCtrl, 0x7600},
    {HostKey::Ins, 0, 0x5200},
    {HostKey::Del, 0, 0x5300},
    {HostKey::Enter, 0, 0x1C0D},
    {HostKey::Esc, 0, 0x011B},
    {HostKey::Tab, 0, 0x0F09},
    {HostKey::Tab, modShift, 0x0F00},
    {HostKey::Backspace, 0, 0x0E08},
    {HostKey::Space, 0, 0x3920},
    {HostKey::Kp7, modNumLock, 0x4737},
    {HostKey::Kp7, 0, 0x4700},
    {HostKey::Kp8, modNumLock | modShift, 0x4800},
    {HostKey::KpPlus, 0, 0x4E2B},
    {HostKey::KpEnter, 0, 0x1C0D},
};

class BiosKeyCode : public testing::TestWithParam<KeyCase> {};

TEST_P(BiosKeyCode, MatchesThePcBios) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(biosKeyCode(c.key, c.mods), c.code) << "key " << int(c.key) << " mods " << c.mods;
}

// Each row becomes a test of its own, so one wrong code does not hide the others.
INSTANTIATE_TEST_SUITE_P(Keys, BiosKeyCode, testing::ValuesIn(biosCases));

// Case counts for a single letter, where "A" means the shifted key, but not in "esc" or after a
// modifier, as in "alt+x". A lone "+" is the key itself, although the same sign joins modifiers to
// a key.
TEST(KeyNames, ScriptNamesGiveTheirKeys) {
    struct {
        const char* name;
        uint16_t code;
    } cases[] = {
        {"a", 0x1E61},     {"A", 0x1E41},     {"$", 0x0524},      {"1", 0x0231},
        {"Space", 0x3920}, {"Enter", 0x1C0D}, {"esc", 0x011B},    {"Shift+Tab", 0x0F00},
        {"Alt+X", 0x2D00}, {"alt+x", 0x2D00}, {"Ctrl+Y", 0x1519}, {"Ctrl+Left", 0x7300},
        {"Alt+1", 0x7800}, {"F12", 0x8600},   {"+", 0x0D2B},      {"PgDn", 0x5100},
        {"Alt+=", 0x8300}, {"Kp5", 0x4C35},
    };
    for (const auto& c : cases) {
        auto stroke = parseKeyName(c.name);
        // Stops here on a name that was not understood, before the empty result is dereferenced.
        ASSERT_TRUE(stroke) << c.name;
        EXPECT_EQ(biosKeyCode(stroke->key, stroke->mods), c.code) << c.name;
    }
    // In turn: no name, an unknown modifier, a letter too many, a modifier without a key, and a
    // function key past F12.
    for (const char* bad : {"", "Hyper+A", "Enterr", "Shift+", "F13"})
        EXPECT_FALSE(parseKeyName(bad)) << bad;
}

TEST(KeyNames, EveryPrintableAsciiCharacterHasAKey) {
    for (int ch = 0x20; ch < 0x7F; ++ch) {
        auto stroke = keyStrokeForChar(char(ch));
        ASSERT_TRUE(stroke) << ch;
        // Only the character byte is compared: '$' gives 0x0524, and the mask leaves 0x24.
        EXPECT_EQ(biosKeyCode(stroke->key, stroke->mods) & 0xFF, ch);
    }
}

TEST(BiosKeyboardBuffer, ASixteenthKeyIntoAFullBufferIsLost) {
    BiosKeyboard keyboard;
    for (int i = 0; i < BiosKeyboard::capacity; ++i)
        EXPECT_TRUE(keyboard.push(uint16_t(0x1E61 + i)));
    // The buffer is full at 15 keys. The refused key must not push out an older one, which the
    // pops below confirm by finding the first 15 in order.
    EXPECT_FALSE(keyboard.push(0x011B));
    EXPECT_EQ(keyboard.size(), 15);
    for (int i = 0; i < BiosKeyboard::capacity; ++i)
        EXPECT_EQ(keyboard.pop(), 0x1E61 + i);
    EXPECT_TRUE(keyboard.empty());
    // Popping an empty buffer gives 0.
    EXPECT_EQ(keyboard.pop(), 0);
    // The ring keeps its order across the wrap.
    keyboard.push(1);
    keyboard.push(2);
    // peek leaves the key in place, so the pop after it returns the same 1.
    EXPECT_EQ(keyboard.peek(), 1);
    EXPECT_EQ(keyboard.pop(), 1);
    EXPECT_EQ(keyboard.pop(), 2);
}

TEST(BiosKeyboardService, KeysAndShiftFlagsArriveThroughTheHost) {
    Host& h = Host::start(HostSettings::headlessDefaults());
    EXPECT_FALSE(h.biosKeyWaiting());
    h.keyPressed(HostKey::Tab, modShift);
    uint16_t code = 0;
    // Asking for the waiting key reports its code without taking it; biosReadKey below still gets
    // it.
    ASSERT_TRUE(h.biosKeyWaiting(&code));
    EXPECT_EQ(code, 0x0F00);
    // The low four bits are the held Shift, Ctrl and Alt keys, and 0x02 is left Shift. The mask
    // leaves out the lock states.
    EXPECT_EQ(h.biosShiftFlags() & 0x0F, 0x02);
    EXPECT_EQ(h.biosReadKey(), 0x0F00);
    EXPECT_FALSE(h.biosKeyWaiting());
    // A typed character has no key behind it, so its scan code byte is 0.
    h.charTyped(0x82); // é
    EXPECT_EQ(h.biosReadKey(), 0x0082);
}

} // namespace

#include "host/web/BrowserKeyboard.h"
#include "host/keyboard/keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Takes input as the host does: each key press as its BIOS code, a typed character as itself.
class BiosCodes final : public HostInput {
public:
    std::vector<uint16_t> codes;
    unsigned mods = 0;

    void keyPressed(HostKey key, unsigned held) override {
        if (uint16_t code = biosKeyCode(key, held)) codes.push_back(code);
    }
    void charTyped(uint8_t cp437) override { codes.push_back(cp437); }
    void modifiersChanged(unsigned held) override { mods = held; }
    void pointerMoved(int, int) override {}
    void buttonChanged(int, bool) override {}
    void quitRequested() override {}
    void screenshotRequested() override {}
};

struct PressCase {
    const char* code; // KeyboardEvent.code
    const char* key;  // KeyboardEvent.key
    unsigned mods;
    std::vector<uint16_t> bios; // what the program reads, nothing for a key it never sees
};

class BrowserKeyPress : public testing::TestWithParam<PressCase> {};

TEST_P(BrowserKeyPress, ReadsAsThePcKeyboardWould) {
    const PressCase& c = GetParam();
    BrowserKeyboard keyboard;
    BiosCodes input;
    keyboard.keyDown(c.code, c.key, c.mods, input);
    EXPECT_EQ(input.codes, c.bios) << c.code << " " << c.key << " mods " << c.mods;
    EXPECT_EQ(input.mods, c.mods);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserKeyPress,
    testing::Values(
        // Typed text follows the layout's character, the BIOS code the US key that types it.
        PressCase{"KeyA", "a", 0, {0x1E61}}, PressCase{"KeyA", "A", modShift, {0x1E41}},
        PressCase{"KeyA", "A", modCapsLock, {0x1E41}}, PressCase{"KeyQ", "a", 0, {0x1E61}},
        PressCase{"Digit4", "$", modShift, {0x0524}}, PressCase{"Slash", "?", modShift, {0x353F}},
        PressCase{"Backquote", "~", modShift, {0x297E}}, PressCase{"Space", " ", 0, {0x3920}},
        // Characters no US key writes arrive as their code page byte.
        PressCase{"KeyE", "é", 0, {0x82}}, PressCase{"Semicolon", "ö", 0, {0x94}},
        PressCase{"Digit2", "€", 0, {}},
        // Alt and Ctrl go by the physical key, whatever it writes.
        PressCase{"KeyF", "f", modAlt, {0x2100}}, PressCase{"KeyX", "≈", modAlt, {0x2D00}},
        PressCase{"Digit1", "1", modAlt, {0x7800}}, PressCase{"KeyY", "y", modCtrl, {0x1519}},
        PressCase{"Equal", "=", modAlt, {0x8300}},
        PressCase{"ArrowLeft", "ArrowLeft", modCtrl, {0x7300}},
        // Command keys.
        PressCase{"F1", "F1", 0, {0x3B00}}, PressCase{"F10", "F10", 0, {0x4400}},
        PressCase{"F12", "F12", modAlt, {0x8C00}}, PressCase{"Escape", "Escape", 0, {0x011B}},
        PressCase{"Enter", "Enter", 0, {0x1C0D}}, PressCase{"Tab", "Tab", modShift, {0x0F00}},
        PressCase{"Backspace", "Backspace", 0, {0x0E08}},
        PressCase{"ArrowUp", "ArrowUp", 0, {0x4800}}, PressCase{"Home", "Home", 0, {0x4700}},
        PressCase{"End", "End", 0, {0x4F00}}, PressCase{"PageUp", "PageUp", 0, {0x4900}},
        PressCase{"PageDown", "PageDown", 0, {0x5100}}, PressCase{"Insert", "Insert", 0, {0x5200}},
        PressCase{"Delete", "Delete", 0, {0x5300}},
        // The keypad gives digits with Num Lock, movement without.
        PressCase{"Numpad7", "7", modNumLock, {0x4737}}, PressCase{"Numpad7", "Home", 0, {0x4700}},
        // Keys that only change the modifiers, keys the PC lacks, and names that are no text.
        PressCase{"ShiftLeft", "Shift", modShift, {}}, PressCase{"AltLeft", "Alt", modAlt, {}},
        PressCase{"KeyE", "Dead", 0, {}}, PressCase{"AudioVolumeUp", "AudioVolumeUp", 0, {}},
        PressCase{"Pause", "Pause", modAlt, {}}),
    [](const testing::TestParamInfo<PressCase>& info) {
        return std::to_string(info.index) + "_" + info.param.code;
    });

TEST(BrowserKeyboard, ReportsEachChangeOfTheModifiersOnce) {
    BrowserKeyboard keyboard;
    struct Counting final : HostInput {
        int changes = 0;
        void keyPressed(HostKey, unsigned) override {}
        void charTyped(uint8_t) override {}
        void modifiersChanged(unsigned) override { ++changes; }
        void pointerMoved(int, int) override {}
        void buttonChanged(int, bool) override {}
        void quitRequested() override {}
        void screenshotRequested() override {}
    } input;
    keyboard.keyDown("ShiftLeft", "Shift", modShift, input);
    keyboard.keyDown("KeyA", "A", modShift, input);
    keyboard.keyUp(0, input);
    keyboard.keyUp(0, input);
    EXPECT_EQ(input.changes, 2);
}

} // namespace

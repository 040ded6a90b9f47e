#include "host/backends/Backend.h"
#include "host/keyboard/cp437.h"

void deliverTypedCharacter(HostInput& input, char32_t code, unsigned locks) {
    if (code >= 0x80) {
        if (int byte = unicodeToCp437(code); byte > 0) input.charTyped(uint8_t(byte));
        return;
    }
    auto stroke = keyStrokeForChar(char(code));
    if (!stroke) return;
    locks &= modNumLock | modCapsLock;
    unsigned mods = stroke->mods | locks;
    // With Caps Lock on a capital letter is typed without Shift, as the BIOS flags should say.
    if ((locks & modCapsLock) && stroke->key >= HostKey::A && stroke->key <= HostKey::Z)
        mods ^= modShift;
    input.keyPressed(stroke->key, mods);
}

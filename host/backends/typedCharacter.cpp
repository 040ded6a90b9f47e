#include "host/backends/Backend.h"
#include "host/keyboard/typedKey.h"

void deliverTypedCharacter(HostInput& input, char32_t code, unsigned locks) {
    const std::optional<TypedKey> typed = typedKey(code);
    if (!typed) return;
    if (typed->stroke.key == HostKey::None) {
        input.charTyped(typed->character);
        return;
    }
    locks &= modNumLock | modCapsLock;
    unsigned mods = typed->stroke.mods | locks;
    // With Caps Lock on a capital letter is typed without Shift, as the BIOS flags should say.
    if ((locks & modCapsLock) && typed->stroke.key >= HostKey::A && typed->stroke.key <= HostKey::Z)
        mods ^= modShift;
    input.keyPressed(typed->stroke.key, mods);
}

#pragma once
// Small routines the controls share: heap copies of their colour schemes, the keys that pick a
// label's hot letter, and the answer to the broadcasts that disable and enable a command. Texts
// are copied, and labels read and drawn, by the routines both programs share
// (toolkit/common/hotLabel.h); the set-up every drawing routine starts with is in
// toolkit/core/drawing.h.

#include "toolkit/common/hotLabel.h"
#include "toolkit/core/Event.h"

#include <cstddef>
#include <cstdint>

class View;

// Copies a colour scheme of the control's size; a null scheme leaves the entries as they are.
template <size_t count> void copyColors(uint16_t (&to)[count], const uint16_t* from) {
    for (size_t i = 0; from && i < count; ++i)
        to[i] = from[i];
}

// Whether a key press picks the control of this label by its hot letter: Alt and the letter, or
// the bare letter (either case) while the control's owner offers the keys that no focused view
// took (its post-process phase).
bool hotKeyPicks(const char* label, const View& control, const Event& event);

// The printed width of a label in pixels: its characters less the marks, 8 pixels each.
int labelPixels(const char* label);

// Answers a cmCommandDisabled or cmCommandEnabled broadcast about command: the control stops or
// starts being selectable, and enabled tells which. False, with nothing changed, for any other
// event.
bool followCommandState(View& control, const Event& event, uint16_t command, bool& enabled);

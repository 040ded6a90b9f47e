/*
 * Decides whether a key press or a broadcast concerns one control, and measures its label. Nothing
 * is kept between calls; the answers come from the arguments and the owner's phase.
 */
#include "toolkit/controls/controlSupport.h"

#include "gfx/gfx.h"
#include "toolkit/common/altKeys.h"
#include "toolkit/common/hotLabel.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/drawing.h"
#include "toolkit/core/message.h"

#include <cctype>
#include <cstring>
#include <new>

bool hotKeyPicks(const char* label, const View& control, const Event& event) {
    const char hot = hotLetterOf(label);
    if (hot == 0) return false;
    if (event.keyCode == altCodeOf(hot)) return true;
    const bool postProcess = control.owner && control.owner->phase == Group::phPostProcess;
    const char ch = char(event.keyCode & 0xFF);
    // The cast keeps toupper defined for characters above 7Fh. Both 'y' and 'Y' become 'Y' here
    // and so match a hot letter of 'Y'.
    return postProcess && std::toupper(static_cast<unsigned char>(ch)) == hot;
}

int labelPixels(const char* label) {
    return gfxColsToPixels(labelWidth(label, hotMark));
}

bool followCommandState(View& control, const Event& event, uint16_t command, bool& enabled) {
    // Only these two broadcasts carry a command number; others carry pointers.
    if (event.what != evBroadcast) return false;
    if (event.command != cmCommandDisabled && event.command != cmCommandEnabled) return false;
    // A broadcast about another command stops here, before options or enabled is touched.
    if (infoNumber(event.infoPtr) != command) return false;
    enabled = event.command == cmCommandEnabled;
    if (enabled)
        control.options |= ofSelectable;
    else
        control.options &= uint16_t(~ofSelectable);
    return true;
}

/*
 * Draws lines with the DOS clock read anew for each one, and fills the pane by replaying text
 * through handleKey.
 */
#include "promptbuilder/screens/PreviewPane.h"

#include "promptbuilder/model/promptModel.h"
#include "promptbuilder/model/promptRender.h"

#include "host/Host.h"
#include "promptkit/screen.h"

void PreviewPane::renderLine(char* line) {
    if (renderPreviewLine(line, host().dos.now())) beep();
}

void PreviewPane::feed(const char* promptText) {
    // A null promptText feeds nothing.
    for (const char* p = promptText; p && *p; ++p) {
        uint8_t ch = uint8_t(*p);
        handleKey(ch == pcNewLine ? uint16_t(13) : uint16_t(ch));
    }
}

/*
 * Connects the save logic in AutoexecUpdate to the screen. saveToAutoexec copies the input pane's
 * text and hands it to update.run with COMSPEC; the update asks its questions through
 * ScreenSaveDialogs, which forwards them to the save boxes.
 */
#include "promptbuilder/screens/saveToAutoexec.h"

#include "promptbuilder/model/AutoexecUpdate.h"
#include "promptbuilder/screens/InputPane.h"
#include "promptbuilder/screens/programState.h"
#include "promptbuilder/screens/saveBoxes.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "promptkit/CriticalErrorBox.h"
#include "promptkit/screen.h"

#include <string>
#include <vector>

namespace {

class ScreenSaveDialogs : public SaveDialogs {
public:
    // The leading :: is needed: without it the method would call itself instead of the box
    // function.
    bool askSaveWarning(int kind) override { return ::askSaveWarning(kind); }
    bool askLongLine(int length, int limit) override { return askLongLineBox(length, limit); }
    ReplaceAnswer askReplace(const char* oldPrompt) override { return askReplaceBox(oldPrompt); }
    void saveFailed(SaveOutcome why, bool oldFileThere) override {
        showSaveNotice(why, oldFileThere);
    }
    int takeLastError() override { return criticalErrorBox.takeLastError(); }
    void copyFinished() override {
        int colour = gfxGetColor();
        hidePointer();
        gfxSetColor(pcLightGrey);
        gfxFillRect(0, gfxMaxX(), 0, gfxMaxY());
        gfxSetColor(colour);
        showPointer();
    }
};

} // namespace

void saveToAutoexec() {
    // One zero byte makes an empty prompt when there is no usable pane; otherwise the buffer has
    // maxLength + 1 bytes, leaving room for the terminator.
    std::vector<char> text(1, '\0');
    if (inputPane && inputPane->maxLength > 0) {
        text.assign(size_t(inputPane->maxLength) + 1, '\0');
        inputPane->getText(text.data());
    }
    ScreenSaveDialogs dialogs;
    AutoexecUpdate update(dialogs, host().files);
    std::string comspec = host().dos.getEnv("COMSPEC").value_or("");
    if (update.run(text.data(), comspec) == SaveOutcome::saved) modified = false;
}

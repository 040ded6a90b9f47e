#include "survey/runSequence.h"

#include "gfx/gfx.h"
#include "host/Host.h"
#include "survey/AboutBox.h"
#include "survey/SurveyApp.h"
#include "survey/describeSurvey.h"
#include "survey/programState.h"
#include "survey/surveyTexts.h"
#include "toolkit/common/vgaPlanes.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"

#include <cstdio>
#include <new>

namespace {

constexpr int surveyVideoMode = 18;
constexpr uint16_t cmMenuTitles = 0;

// What the screen object does at exit, done now: the input hooks go and the start mode comes
// back, which closes the window. The objects themselves are destroyed later and find nothing
// left to undo.
void restoreTextScreen() {
    removeInput();
    enableAllPlanes();
    gfxSetMode(screen.startMode);
}

void queueNewSurvey(SurveyApp& app) {
    Event event;
    event.what = evCommand;
    event.command = cmNewSurvey;
    app.putEvent(event);
}

} // namespace

int runSurvey() {
    toolkitNoMouse = noMouse != 0;
    setVideoMode(surveyVideoMode, 0);
    gfxSetPage(1);
    gfxSetPalette(0, 16, programPalette);

    auto* app = new (std::nothrow) SurveyApp;
    if (!surveyAppBuilt(app)) {
        if (app) destroyView(app);
        restoreTextScreen();
        std::fputs(noMemoryText, stdout);
        return 1;
    }
    if (!noMouse) mouseShow();
    // Read by the host whenever the screen changed and a screen reader, the page or the
    // announcement log listens; the describer only reads the view tree.
    Host::get().announcer.setDescriber(describeSurveyScreen);
    app->setState(sfVisible, true, false);
    app->disableCommand(cmMenuTitles);
    app->drawView();
    runAboutBox();
    app->enableCommand(cmMenuTitles);
    menuBar->drawView();
    queueNewSurvey(*app);
    app->execute();

    Host::get().announcer.setDescriber({});
    destroyView(app);
    programDirectory.clear();
    programDirectory.shrink_to_fit();
    restoreTextScreen();
    return 0;
}

/*
 * Feeds the view tree with events and keeps state the whole program shares: the bands, the
 * disabled commands and the hot-key pauses. execute draws each event through getEvent, which runs
 * the idle step when nothing was found and turns a hot key into its command, then passes it to
 * handleEvent until endState is set. Changes to the command set go out as broadcasts from the
 * application, so that views below it can follow.
 */
#include "toolkit/core/Application.h"

#include "gfx/gfx.h"
#include "toolkit/common/hostLink.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/message.h"

#include <cstdint>

Application* application = nullptr;
View* menuBar = nullptr;
HintLine* statusLine = nullptr;

namespace {

// Entry 0 holds the toolkit's title in the place of the program hint, which getHint never
// reads from here.
const char* const hintTable[] = {
    "Zelphane's VGA Library",
    "Accept and continue",
    "Print this information",
    "Release the mouse to stop dragging",
    "Press Enter to Place, ESC to Cancel",
    "Cancel requested operation and continue",
};
constexpr uint16_t hintCount = sizeof hintTable / sizeof hintTable[0];

// A count rather than a flag: when an inner pause ends, the outer one still holds.
int hotKeyPauses = 0;

// The global becomes null before the view is destroyed, so code run by the destruction cannot
// reach the dying view through it.
template <typename T> void destroyBand(T*& band) {
    View* v = band;
    band = nullptr;
    destroyView(v);
}

} // namespace

// The limits are the last pixel's coordinates, hence the + 1: a maxX of 639 gives a width of 640.
// screen must hold them before this runs.
Application::Application()
    : Group(Point{0, 0}, Point{int16_t(screen.maxX + 1), int16_t(screen.maxY + 1)}, 0) {
    setName("Application");
    menuBar = nullptr;
    statusLine = nullptr;
    desktop = nullptr;
    application = this;
    applicationView = this;
    state |= sfVisible | sfSelected | sfFocused | sfExposed | sfModal;
}

Application::~Application() {
    destroyBands();
    if (application == this) application = nullptr;
    if (applicationView == this) applicationView = nullptr;
}

void Application::destroyBands() {
    destroyBand(menuBar);
    destroyBand(statusLine);
    destroyBand(desktop);
}

void Application::shutDown() {
    destroyBands();
    Group::shutDown();
}

// A nonzero endState ends only the inner loop; if valid refuses it, the outer loop clears it and
// events go on.
int Application::execute() {
    Event event;
    do {
        endState = 0;
        do {
            if (hostServices().quit.takeQuitRequest()) {
                event = Event{};
                event.what = evCommand;
                event.command = cmQuit;
            } else {
                getEvent(event);
            }
            handleEvent(event);
        } while (endState == 0);
    } while (!valid(uint16_t(endState)));
    return endState;
}

void Application::getEvent(Event& event) {
    takeEvent(event);
    afterTaking(event);
}

void Application::getEventOfKind(Event& event, uint16_t what) {
    takeEventOfKind(event, what);
    afterTaking(event);
}

void Application::afterTaking(Event& event) {
    if (event.what == evNothing) {
        idle();
        message(current, evBroadcast, cmIdle, this);
    } else if (event.what == evKeyDown) {
        for (const PairNode* pair = hotKeys.front(); pair; pair = pair->next) {
            // While paused only the menu key still becomes its command, which an open menu
            // answers itself.
            if (hotKeyPauses > 0 && pair->value != cmMenu) continue;
            // A disabled command does not end the search, so an older pair with the same key can
            // still match. The break is needed because command overwrites keyCode in the event's
            // union, and the next pair would be compared with the command.
            if (pair->key == event.keyCode && commandEnabled(pair->value)) {
                event.what = evCommand;
                event.command = pair->value;
                break;
            }
        }
    }
}

HotKeyPause::HotKeyPause() {
    ++hotKeyPauses;
}
HotKeyPause::~HotKeyPause() {
    --hotKeyPauses;
}

void Application::putEvent(const Event& event) {
    postEvent(event);
}

// The views see cmQuit first; only one still standing after them ends the loop.
void Application::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.what == evCommand && event.command == cmQuit) {
        clearEvent(event);
        endState = quitEndState;
    }
}

void Application::draw() {
    drawSubViews(first, nullptr);
}

void Application::disableCommand(uint16_t command) {
    // When no memory is left for the entry the command stays enabled, and the views bound to
    // it must not be told otherwise.
    if (!disabledCommands.containsValue(command) && !disabledCommands.pushFront(0, command)) return;
    message(this, evBroadcast, cmCommandDisabled, numberInfo(command));
}

// The broadcast goes out even when the command was not disabled.
void Application::enableCommand(uint16_t command) {
    disabledCommands.removeByValue(command);
    message(this, evBroadcast, cmCommandEnabled, numberInfo(command));
}

bool Application::commandEnabled(uint16_t command) {
    return !disabledCommands.containsValue(command);
}

void Application::idle() {
    if (statusLine) statusLine->update(getHelpCtx());
}

const char* Application::getHint(uint16_t helpCtx) {
    if (helpCtx == hcProgram) return programHint();
    // With six entries, context 5 gives the last hint and 6 the empty string.
    return helpCtx < hintCount ? hintTable[helpCtx] : "";
}

void Application::beep() {
    gfxSound(440, 3);
}

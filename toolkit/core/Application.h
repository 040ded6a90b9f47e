#pragma once
// The application: the root group of the screen and the event source of the whole view tree.
// It takes events from the queue, turns hot keys of enabled commands into commands, runs its
// idle step (the status-line hint, then the cmIdle broadcast) whenever the queue is empty, keeps
// the set of disabled commands (telling the tree about each change by broadcast), supplies the
// status-line hints and ends its event loop on cmQuit. A program derives its own application
// from it, which builds the menu bar, status line and desktop and supplies programHint.

#include "toolkit/core/Group.h"
#include "toolkit/core/PairList.h"

#include <cstdint>

class Desktop;

// The hint line at the bottom of the screen as the application sees it: it is told the help
// context of the focused view after every event and redraws itself when that changes.
class HintLine : public View {
public:
    static constexpr int schemeSize = 4;

    using View::View;
    virtual void update(uint16_t helpCtx) = 0;
    // The line's colour scheme (light and dark bevel, text, accent), which message boxes take
    // for their own; false when the line has none.
    virtual bool schemeColors(uint16_t* scheme) const {
        (void)scheme;
        return false;
    }
};

class Application : public Group {
public:
    Application();
    ~Application() override;

    // The event loop. Here, between two events, and only here, the host window's close button
    // asks to quit as the program's own Exit command does: a box or any other loop run while an
    // event is handled reads events of its own and would drop the request, which therefore
    // waits until they have all ended, and then comes before what was queued meanwhile, so that
    // it acts on the screen the box was opened over.
    int execute() override;
    void getEvent(Event& event) override;
    void getEventOfKind(Event& event, uint16_t what) override;
    void putEvent(const Event& event) override;
    // Destroys the menu bar, status line and desktop (clearing their globals), then the rest.
    void shutDown() override;
    // On cmQuit the event loop ends with quitEndState.
    void handleEvent(Event& event) override;
    void draw() override;
    void disableCommand(uint16_t command) override;
    void enableCommand(uint16_t command) override;
    bool commandEnabled(uint16_t command) override;

    virtual void idle();
    // Hints for the toolkit's help contexts (1 to 5); 0 gives programHint(), others "".
    virtual const char* getHint(uint16_t helpCtx);
    virtual void beep();
    virtual const char* programHint() = 0;

    PairList hotKeys;          // key code -> command, the newest first
    PairList disabledCommands; // values: the disabled commands

private:
    void afterTaking(Event& event);
    void destroyBands();
};

// While one lives, the application's getEvent hands keys on as keys instead of turning hot keys
// into commands (all but the one bound to cmMenu, which an open menu answers): the loops of an
// open menu and of the keyboard drag read keys of their own (arrows, Backspace) that must not
// become the program's commands. They nest.
class HotKeyPause {
public:
    HotKeyPause();
    ~HotKeyPause();
    HotKeyPause(const HotKeyPause&) = delete;
    HotKeyPause& operator=(const HotKeyPause&) = delete;
};

// The program's application (set by its constructor) and the views it owns. Null until made.
extern Application* application;
extern View* menuBar;
extern HintLine* statusLine;

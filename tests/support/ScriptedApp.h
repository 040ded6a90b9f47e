#pragma once
// The tests' application: the toolkit's own, run with a list of scripted steps and watched by
// the hang guard. Every ask for an event (from the application's loop or any loop run inside it)
// is a turn: the turn hook runs, then the next step (when one is due), then the event is taken.
// Input reaches it the way it reaches the program: pressed keys, pointer moves and button
// changes go through the host's mouse driver and BIOS keyboard into the event queue, or events
// are posted straight into the queue, by the steps or by the host's own script.
//
// By default a step runs at every turn, before the event is taken, so that a step sees the
// screen and the views as the loop left them, and an empty queue is answered as the program's
// is: the host is told that the program waits (its script then delivers the next input, and the
// virtual clock passes). A test may instead let a step wait until the loop has settled, and have
// the empty queue answered at once, the clock standing still. The application remembers every
// command and broadcast that reaches it, and a command nothing in the tree took may be carried
// out by the test's own hook, as a program's application carries out its commands.

#include "host/Host.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/message.h"

#include "tests/support/HangGuard.h"
#include "tests/support/testEvents.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ScriptedApp : public Application {
public:
    struct Sighting {
        uint16_t command;
        void* infoPtr;
    };

    explicit ScriptedApp(std::string hint = "Test program hint") : hint(std::move(hint)) {}

    const char* programHint() override { return hint.c_str(); }

    void getEvent(Event& event) override { take(event, nullptr); }
    void getEventOfKind(Event& event, uint16_t what) override { take(event, &what); }

    void handleEvent(Event& event) override {
        if (event.what == evCommand && event.command != cmQuit) commands.push_back(event.command);
        if (event.what == evBroadcast) broadcasts.push_back(Sighting{event.command, event.infoPtr});
        Application::handleEvent(event);
        if (event.what == evCommand && onCommand) onCommand(event);
    }

    void idle() override {
        ++idles;
        Application::idle();
        if (onIdle) onIdle();
    }

    // The broadcasts that came from sender, by command.
    std::vector<uint16_t> broadcastsFrom(const void* sender) const {
        std::vector<uint16_t> found;
        for (const Sighting& s : broadcasts)
            if (s.infoPtr == sender) found.push_back(s.command);
        return found;
    }
    // The senders of the broadcasts of command, in order.
    std::vector<void*> sendersOf(uint16_t command) const {
        std::vector<void*> found;
        for (const Sighting& s : broadcasts)
            if (s.command == command) found.push_back(s.infoPtr);
        return found;
    }
    bool sawCommand(uint16_t command) const {
        for (uint16_t c : commands)
            if (c == command) return true;
        return false;
    }

    TestSteps steps;
    // 0: a step at every turn. More: a step only once the queue has been found empty this many
    // turns in a row, so that every loop that opened has had its turns with the input as it is.
    int settleTurns = 0;
    // The empty queue answered at once (after the idle step), without the host being told that
    // the program waits: for a host without a script, whose wait would end the process.
    bool answerEmptyHere = false;

    std::string hint;
    std::function<void(int turn)> onTurn; // at the start of every turn, counted from 1
    std::function<void()> onIdle;         // after every idle step
    // A command that has been through the tree, still an evCommand when nothing took it: the
    // hook may carry it out and clear it.
    std::function<void(Event&)> onCommand;

    int turns = 0;
    int idles = 0;
    std::vector<uint16_t> commands; // every command that reached it but cmQuit, which ends loops
    std::vector<Sighting> broadcasts;
    HangGuard guard{this};

private:
    void take(Event& event, const uint16_t* kind) {
        ++turns;
        if (onTurn) onTurn(turns);
        // Whether the loop has settled is told by the queue with the host's input in it.
        if (settleTurns > 0) Host::get().pump();
        bool stepped = false;
        if (settleTurns == 0 || (eventQueue.size() == 0 && quietTurns >= settleTurns)) {
            stepped = runNextStep(steps);
            if (stepped) quietTurns = 0;
        }
        if (stepped || answerEmptyHere) Host::get().pump();
        if (answerEmptyHere && eventQueue.size() == 0) {
            event = Event{};
            event.buttons = mouseButtons();
            event.where = mousePosition();
            idle();
            message(current, evBroadcast, cmIdle, this);
        } else if (kind) {
            Application::getEventOfKind(event, *kind);
        } else {
            Application::getEvent(event);
        }
        quietTurns = event.what == evNothing ? quietTurns + 1 : 0;
        guard.turn(stepped || event.what != evNothing);
    }

    int quietTurns = 1 << 30; // the first step is due at once
};

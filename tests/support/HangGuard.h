#pragma once
// The one guard of every test's event loops: a loop that outlives its input would wait for ever,
// so the guard counts the turns (asks for an event) in a row in which nothing reached the loop,
// neither a scripted step, nor an event, nor a move or change of the pointer. At the limit the
// test fails with a message naming the loop that waits, and the loop is ended from outside, a
// little harder each time it is found waiting again: first the button is released and Esc is
// queued (a drag, a menu level, a box); then the modal view is ended with cmCancel (or, with
// none, cmQuit is queued for the application's own loop); and a loop that still waits is left by
// a HangGuard::Stuck exception, which the test reports as its failure, so that the binary goes on
// with its other tests.

#include "host/Host.h"
#include "host/keyboard/biosKeys.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Window.h"
#include "toolkit/core/codes.h"

#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

class HangGuard {
public:
    // Four times the most turns any test's loop goes on without input (a printout asking for
    // Esc between its lines, about 250), so that a loop under test is never cut short.
    static constexpr int turnLimit = 1000;

    struct Stuck : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // root: the tree's root, where the focus is looked for when naming the loop.
    explicit HangGuard(const Group* root) : root(root) {}

    // Called once a turn has been answered: moved when something reached the loop in it.
    void turn(bool moved) {
        const MouseDriver::State pointer = Host::get().mouse.state();
        moved = moved || pointer.x != lastPointer.x || pointer.y != lastPointer.y ||
                pointer.buttons != lastPointer.buttons;
        lastPointer = pointer;
        if (moved) {
            stillTurns = 0;
            return;
        }
        if (++stillTurns < turnLimit) return;
        stillTurns = 0;
        rescue();
    }

    // The times a loop was found waiting and ended from outside.
    int rescues() const { return rescued; }

    // The loop waiting now: the modal view run by execView, and the view holding the focus.
    std::string where() const {
        std::string text = modalView ? "in the modal " + describe(modalView)
                                     : std::string("in the application's own loop");
        const View* focus = root;
        while (const auto* group = dynamic_cast<const Group*>(focus)) {
            if (!group->current) break;
            focus = group->current;
        }
        if (focus && focus != root) text += ", the focus on " + describe(focus);
        return text;
    }

private:
    static std::string describe(const View* v) {
        std::string text = v->name ? v->name : "view";
        if (const auto* w = dynamic_cast<const Window*>(v); w && w->title && *w->title)
            text += " \"" + std::string(w->title) + "\"";
        return text;
    }

    void rescue() {
        const std::string message = "a loop kept waiting after its input ran out, " + where() +
                                    " (" + std::to_string(turnLimit) + " turns without input)";
        ++rescued;
        ADD_FAILURE() << message;
        if (rescued >= 3) throw Stuck(message);
        Host& host = Host::get();
        if (rescued == 1) {
            host.buttonChanged(MouseDriver::left, false);
            host.pump();
            postEvent(keyEvent(kbEsc));
        } else if (auto* modal = dynamic_cast<Group*>(modalView)) {
            modal->endState = int16_t(cmCancel);
        } else {
            postEvent(commandEvent(cmQuit));
        }
    }

    const Group* root;
    MouseDriver::State lastPointer{};
    int stillTurns = 0;
    int rescued = 0;
};

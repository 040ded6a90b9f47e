#pragma once
// A fresh headless machine in mode 18 with the input hooks installed, and a root group that
// stands in for the application: it takes events from the queue, running one scripted input
// step before each take, so a modal loop under test sees input arrive while it runs.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/MousePointer.h"

#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

class TestRoot : public Group {
public:
    TestRoot() : Group(Point{0, 0}, Point{640, 480}, 0) { state |= sfVisible | sfSelected; }

    void getEvent(Event& event) override {
        runNextStep(steps);
        Host::get().pump();
        if (eventQueue.size() > 0) {
            takeEvent(event);
            return;
        }
        // Never ask the queue twice with nothing in it: a headless host without a script would
        // end the process. A loop that outlives its steps is offered Esc, cmCancel and a release
        // to end it, and the run is stopped when even that does not.
        event = Event{};
        event.buttons = mouseButtons();
        event.where = mousePosition();
        if (!steps.empty() || ++idleCalls < 100) return;
        if (idleCalls > 1000) {
            std::fprintf(stderr, "a loop under test never ended\n");
            std::abort();
        }
        if (idleCalls == 100) {
            ADD_FAILURE() << "a loop kept asking for events after its input ran out";
            postEvent(keyEvent(kbEsc));
            postEvent(commandEvent(cmCancel));
            Host::get().buttonChanged(MouseDriver::left, false);
        }
    }
    void getEventOfKind(Event& event, uint16_t what) override {
        Host::get().pump();
        if (eventQueue.size() > 0)
            takeEventOfKind(event, what);
        else
            event = Event{};
    }
    void putEvent(const Event& event) override { postEvent(event); }
    void draw() override {
        ++draws;
        Group::draw();
    }

    TestSteps steps;
    int draws = 0;
    int idleCalls = 0;
};

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadlessHostBare();
        root = new TestRoot;
    }
    void TearDown() override {
        destroyView(root);
        removeInput();
    }

    // A view of the given class inserted into owner (root when null).
    template <class V, class... Args> V* add(Group* owner, Args&&... args) {
        V* v = new V(std::forward<Args>(args)...);
        (owner ? owner : root)->insert(v);
        return v;
    }

    TestRoot* root = nullptr;
};

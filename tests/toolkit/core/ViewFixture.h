#pragma once
// A fresh headless machine in mode 18 with the input hooks installed, and a root group that
// stands in for the application: it takes events from the queue, running one scripted input
// step before each take, so a modal loop under test sees input arrive while it runs. The tests'
// hang guard watches its loops.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/MousePointer.h"

#include "tests/support/HangGuard.h"
#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

class TestRoot : public Group {
public:
    TestRoot() : Group(Point{0, 0}, Point{640, 480}, 0) { state |= sfVisible | sfSelected; }

    void getEvent(Event& event) override {
        const bool stepped = runNextStep(steps);
        answer(event, [](Event& e) { takeEvent(e); });
        guard.turn(stepped || event.what != evNothing);
    }
    void getEventOfKind(Event& event, uint16_t what) override {
        answer(event, [what](Event& e) { takeEventOfKind(e, what); });
        guard.turn(event.what != evNothing);
    }
    void putEvent(const Event& event) override { postEvent(event); }
    void draw() override {
        ++draws;
        Group::draw();
    }

    TestSteps steps;
    int draws = 0;
    HangGuard guard{this};

private:
    // An empty queue is answered here at once, the clock standing still, and never asked twice
    // of the host.
    template <class Take> static void answer(Event& event, Take take) {
        Host::get().pump();
        if (eventQueue.size() > 0) {
            take(event);
            return;
        }
        event = Event{};
        event.buttons = mouseButtons();
        event.where = mousePosition();
    }
};

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadlessHostBare(scriptedHostSettings());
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

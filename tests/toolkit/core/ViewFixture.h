#pragma once
// A fresh headless machine in mode 18 with the input hooks installed, and a root group that
// stands in for the application: it takes events from the queue, running one scripted input
// step before each take, so a modal loop under test sees input arrive while it runs.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/MousePointer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

class TestRoot : public Group {
public:
    TestRoot() : Group(Point{0, 0}, Point{640, 480}, 0) { state |= sfVisible | sfSelected; }

    void getEvent(Event& event) override {
        if (!steps.empty()) {
            std::function<void()> step = std::move(steps.front());
            steps.pop_front();
            step();
        }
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
            Event esc;
            esc.what = evKeyDown;
            esc.keyCode = kbEsc;
            postEvent(esc);
            Event cancel;
            cancel.what = evCommand;
            cancel.command = cmCancel;
            postEvent(cancel);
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

    std::deque<std::function<void()>> steps;
    int draws = 0;
    int idleCalls = 0;
};

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        removeInput();
        Host::start(HostSettings::headlessDefaults());
        gfxSetMode(18);
        installInput();
        modalView = nullptr;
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

    static uint8_t pixel(int x, int y, int page = 0) {
        return Host::get().video.page(page)[y * 640 + x];
    }
    static void setPixel(int x, int y, uint8_t c, int page = 0) {
        Host::get().video.page(page)[y * 640 + x] = c;
    }
    static Event key(uint16_t code, uint16_t shift = 0) {
        Event e;
        e.what = evKeyDown;
        e.keyCode = code;
        e.shiftState = shift;
        return e;
    }
    static Event command(uint16_t code) {
        Event e;
        e.what = evCommand;
        e.command = code;
        return e;
    }
    static Event mouse(uint16_t events, int16_t x, int16_t y, uint16_t buttons = 0) {
        Event e;
        e.what = evMouse;
        e.mouseEvents = events;
        e.buttons = buttons;
        e.where = Point{x, y};
        return e;
    }

    TestRoot* root = nullptr;
};

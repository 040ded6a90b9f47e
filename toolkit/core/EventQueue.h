#pragma once
// The event queue and the two input hooks that fill it. A timer-tick handler moves one waiting
// BIOS key into the queue per tick, and the mouse driver's event handler queues every press and
// release, marking double clicks. The application takes events from the front; a view that
// waits for one kind of event (a button tracking the pointer) takes that kind from wherever it
// stands and leaves the rest queued. The hooks are removed before every real video-mode change
// and installed again after it.
//
// The queue is given its sources when it is installed (InputSources: a host's BIOS keyboard,
// timer tick, mouse driver and waits) and uses those, and only those, until it is removed, so
// that it unhooks the machine it hooked. A queue that is not installed stamps and answers with
// the sources of the host that stands. The program's queue comes off a host before that host
// goes (host/HostServices.h), so a fresh host is hooked only by installing again.
//
// Waiting: an evNothing answer means the caller found nothing to do. When the caller asks again
// and there is still nothing for it, the host is told that the program is waiting
// (WaitService::idleUntil: with a window it sleeps until the next input or tick; headless it
// delivers the next script step) before the queue is looked at again. The idle work the caller does
// between the two asks (the status-line hint, say) is therefore always on the screen before new
// input arrives, and a loop that asks until it gets an event makes progress without spinning.

#include "host/HostServices.h"
#include "toolkit/core/Event.h"

#include <array>
#include <cstdint>
#include <optional>

// What a queue is filled from and waits on. The queue reads the timer's own count (not the
// pumped one) wherever it may be inside the pump's handlers.
struct InputSources {
    BiosKeyboardService& keyboard;
    TimerTick& timer;
    MouseDriver& mouse;
    WaitService& waits;
};

// The sources of the host that stands (toolkit/common/hostLink.h).
InputSources hostInputSources();

class EventQueue {
public:
    static constexpr int capacity = 32;
    static constexpr uint32_t doubleClickTicks = 5;
    static constexpr int doubleClickDistance = 3;

    EventQueue() = default;
    // The hooks go with the queue (at exit the host outlives every static object; sources given
    // to a queue must outlive it).
    ~EventQueue() { remove(); }
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Queues a copy stamped with the clock. The event is lost without notice when the queue is
    // full; an evNothing record is never queued.
    void post(const Event& event);
    // The oldest queued event, or an evNothing record with the pointer's position and buttons.
    void take(Event& event);
    // The oldest queued event of kind what, wherever it stands, the others staying queued; or
    // the same evNothing record.
    void takeOfKind(Event& event, uint16_t what);
    int size() const { return count; }

    // Empties the queue, drops the keys waiting in the BIOS and hooks the timer tick and the
    // mouse driver of sources (when not hooked yet), which it then uses until it is removed.
    void install(const InputSources& sources);
    // Resets the mouse driver and unhooks the timer tick it was installed on (when hooked).
    void remove();
    bool installed() const { return hookedTo.has_value(); }

private:
    // What the double-click rule remembers of the last mouse event that left a button down.
    struct MouseRecord {
        uint16_t mouseEvents = 0;
        uint16_t buttons = 0;
        Point where;
    };

    InputSources sources() const;
    void clear();
    void takeSlot(Event& event, int pos);
    void closeGap(int pos);
    void answerNothing(Event& event, uint32_t time);
    bool holds(uint16_t what) const;
    void waitIfStillNothing(bool found);
    void timerTick();
    void mouseEvent(uint16_t condition, uint16_t buttons, int16_t x, int16_t y);
    void postMouse(uint16_t mouseEvents, uint16_t buttons, Point where);
    static int nextSlot(int pos) { return pos + 1 == capacity ? 0 : pos + 1; }

    std::array<Event, capacity> slots{}; // a slot is free when its what is evNothing
    int readPos = 0;
    int writePos = 0;
    uint16_t count = 0;
    MouseRecord lastDown;
    uint32_t lastDownTime = 0;
    std::optional<InputSources> hookedTo; // the sources while hooked
    bool timerBusy = false;
    bool mouseBusy = false;
    int tickHandlerId = 0;
    bool answeredNothing = false; // the last answer was evNothing and nothing came since
};

// The program's one event queue.
extern EventQueue eventQueue;

// Hooks the program's queue to the host that stands, and unhooks it: called by the video-mode
// switch after and before every real mode change.
void installInput();
void removeInput();

void postEvent(const Event& event);
void takeEvent(Event& event);
void takeEventOfKind(Event& event, uint16_t what);

#include "toolkit/core/EventQueue.h"

#include "toolkit/common/hostLink.h"
#include "toolkit/core/MousePointer.h"

#include <cstdlib>

EventQueue eventQueue;

namespace {

// Presses and releases of the three buttons; movement alone makes no event.
constexpr uint16_t mouseConditionMask = 0x7E;

// The program's queue comes off a host before the host goes, while its parts are still there.
void unhookFromGoingHost(const HostServices* services) {
    if (!services) eventQueue.remove();
}

[[maybe_unused]] const bool unhooking = (handHostServicesTo(unhookFromGoingHost), true);

} // namespace

InputSources hostInputSources() {
    const HostServices& host = hostServices();
    return InputSources{host.keyboard, host.timer, host.mouse, host.waits};
}

InputSources EventQueue::sources() const {
    return hookedTo ? *hookedTo : hostInputSources();
}

void EventQueue::clear() {
    slots.fill(Event{});
    readPos = writePos = 0;
    count = 0;
    lastDown = MouseRecord{};
    lastDownTime = 0;
    answeredNothing = false;
}

void EventQueue::post(const Event& event) {
    // An evNothing record would be counted without occupying a slot, and the count would then
    // promise events that are not there.
    if (event.what == evNothing || count >= capacity) return;
    Event stamped = event;
    // The timer's own count: posting happens inside the pump's handlers.
    stamped.time = sources().timer.ticks();
    ++count;
    int start = writePos;
    while (slots[writePos].what != evNothing) {
        writePos = nextSlot(writePos);
        if (writePos == start) {
            count = capacity;
            return;
        }
    }
    slots[writePos] = stamped;
    writePos = nextSlot(writePos);
    answeredNothing = false;
}

void EventQueue::takeSlot(Event& event, int pos) {
    event = slots[pos];
    slots[pos] = Event{};
    --count;
    answeredNothing = false;
}

void EventQueue::answerNothing(Event& event, uint32_t time) {
    MouseDriver::State pointer = sources().mouse.state();
    event = Event{};
    event.time = time;
    event.buttons = pointer.buttons;
    event.where = Point{pointer.x, pointer.y};
    answeredNothing = true;
}

// Moves the events queued after pos one slot back. The queued events then stay one unbroken run
// from the read position, so a post that wraps round can never land between older events.
void EventQueue::closeGap(int pos) {
    for (int next = nextSlot(pos); next != writePos; pos = next, next = nextSlot(next))
        slots[pos] = slots[next];
    slots[pos] = Event{};
    writePos = pos;
}

bool EventQueue::holds(uint16_t what) const {
    if (what == evNothing) return false;
    for (const Event& slot : slots)
        if (slot.what == what) return true;
    return false;
}

void EventQueue::waitIfStillNothing(bool found) {
    if (found || !answeredNothing) return;
    InputSources from = sources();
    // With a button held the views tracking it step on the ticks (repeats, auto events); with
    // none, only input or a view's own wakeBy request (a blinking cursor) gives work.
    bool held = from.mouse.state().buttons != 0;
    from.waits.idleUntil(held ? from.timer.ticks() + 1 : noWake);
    from.waits.pump();
}

void EventQueue::take(Event& event) {
    uint32_t now = sources().waits.ticks();
    waitIfStillNothing(count > 0);
    if (count > 0) {
        for (int steps = 0; steps < capacity && slots[readPos].what == evNothing; ++steps)
            readPos = nextSlot(readPos);
        if (slots[readPos].what != evNothing) {
            takeSlot(event, readPos);
            // Stepping on keeps the freed slot behind the queued events: left under the read
            // position, the next post to wrap round into it would be taken before them.
            readPos = nextSlot(readPos);
            return;
        }
        count = 0; // cannot happen while every queued event occupies a slot
    }
    answerNothing(event, now);
}

void EventQueue::takeOfKind(Event& event, uint16_t what) {
    uint32_t now = sources().waits.ticks();
    waitIfStillNothing(holds(what));
    int pos = readPos;
    // A free slot's what is evNothing; asking for that kind must not take free slots.
    for (int steps = 0; what != evNothing && steps < capacity && count > 0; ++steps) {
        if (slots[pos].what == what) {
            takeSlot(event, pos);
            closeGap(pos);
            return;
        }
        pos = nextSlot(pos);
    }
    answerNothing(event, now);
}

void EventQueue::install(const InputSources& sources) {
    if (hookedTo) return;
    clear();
    while (sources.keyboard.biosKeyWaiting())
        sources.keyboard.biosReadKey();
    hookedTo.emplace(sources);
    tickHandlerId = sources.timer.addHandler([this] { timerTick(); });
    // A driver that reports no mouse gets no handler and sends no events.
    int buttons = sources.mouse.reset();
    mousePointer.setButtonCount(buttons);
    if (buttons > 0)
        sources.mouse.setEventHandler(mouseConditionMask,
                                      [this](uint16_t condition, uint16_t down, int16_t x,
                                             int16_t y) { mouseEvent(condition, down, x, y); });
}

void EventQueue::remove() {
    if (!hookedTo) return;
    hookedTo->mouse.reset();
    mousePointer.setButtonCount(0);
    hookedTo->timer.removeHandler(tickHandlerId);
    tickHandlerId = 0;
    hookedTo.reset();
}

// The host calls tick handlers from its pump and never inside a BIOS keyboard call, so unlike
// an interrupt hook this needs no guard against a foreground keyboard call in progress; the busy
// flag only keeps a handler from running inside itself.
void EventQueue::timerTick() {
    if (timerBusy) return;
    timerBusy = true;
    BiosKeyboardService& keyboard = sources().keyboard;
    if (keyboard.biosKeyWaiting()) {
        Event key;
        key.what = evKeyDown;
        key.keyCode = keyboard.biosReadKey();
        key.shiftState = keyboard.biosShiftFlags();
        post(key);
    }
    timerBusy = false;
}

// An event that arrives while the previous one is still being queued is dropped.
void EventQueue::mouseEvent(uint16_t condition, uint16_t buttons, int16_t x, int16_t y) {
    if (mouseBusy) return;
    mouseBusy = true;
    postMouse(condition, uint16_t(buttons & 7), Point{x, y});
    mouseBusy = false;
}

void EventQueue::postMouse(uint16_t mouseEvents, uint16_t buttons, Point where) {
    Event mouse;
    mouse.what = evMouse;
    mouse.mouseEvents = mouseEvents;
    mouse.buttons = buttons;
    mouse.where = where;
    // Only events that leave a button down take part in the double-click rule; a release of
    // the last button leaves the memory as it was.
    if (buttons != 0) {
        uint32_t now = sources().timer.ticks();
        bool close = std::abs(where.x - lastDown.where.x) < doubleClickDistance &&
                     std::abs(where.y - lastDown.where.y) < doubleClickDistance;
        bool soon = now - lastDownTime <= doubleClickTicks;
        bool again = buttons == lastDown.buttons && (mouseEvents & meAnyPressed) != 0;
        mouse.doubleClick = close && soon && again ? 1 : 0;
        lastDown = MouseRecord{mouseEvents, buttons, where};
        lastDownTime = now;
    }
    post(mouse);
}

void installInput() {
    eventQueue.install(hostInputSources());
}
void removeInput() {
    eventQueue.remove();
}
void postEvent(const Event& event) {
    eventQueue.post(event);
}
void takeEvent(Event& event) {
    eventQueue.take(event);
}
void takeEventOfKind(Event& event, uint16_t what) {
    eventQueue.takeOfKind(event, what);
}

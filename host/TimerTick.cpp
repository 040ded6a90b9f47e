/*
 * Counts timer ticks from a microsecond clock and runs the handlers once for each tick passed. The
 * real clock measures from construction, while the virtual one moves only through the advance
 * methods. Neither reading nor advancing the time runs a handler; that happens in dispatch.
 */
#include "host/TimerTick.h"

#include <algorithm>
#include <chrono>

namespace {

int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr double microsPerTick = 1e6 / TimerTick::ticksPerSecond;

} // namespace

TimerTick::TimerTick(Clock clock) : mode(clock), startMicros(steadyMicros()) {}

int64_t TimerTick::nowMicros() const {
    return mode == Clock::real ? steadyMicros() - startMicros : virtualMicros;
}

uint32_t TimerTick::ticks() const {
    return uint32_t(double(nowMicros()) / microsPerTick);
}

int64_t TimerTick::milliseconds() const {
    return nowMicros() / 1000;
}

int64_t TimerTick::microseconds() const {
    return nowMicros();
}

// A product of 54925.4 becomes 54926.399 and is cut to 54926.
int64_t TimerTick::tickStartMicros(uint32_t tick) {
    // Rounded up so that the tick count at this time is exactly tick.
    return int64_t(double(tick) * microsPerTick + 0.999);
}

void TimerTick::advanceMicros(int64_t us) {
    if (mode == Clock::virtualClock && us > 0) virtualMicros += us;
}

// The larger time wins, so a tick already past never turns the clock back.
void TimerTick::advanceToTick(uint32_t tick) {
    if (mode == Clock::virtualClock) virtualMicros = std::max(virtualMicros, tickStartMicros(tick));
}

int TimerTick::addHandler(Handler handler) {
    handlers.emplace_back(nextId, std::move(handler));
    return nextId++;
}

void TimerTick::removeHandler(int id) {
    std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
}

void TimerTick::dispatch() {
    // A handler that calls dispatch returns here instead of starting a nested round.
    if (dispatching) return;
    dispatching = true;
    uint32_t now = ticks();
    // With 5 ticks dispatched and now at 8, three rounds run. Ticks that pass meanwhile wait for
    // the next call.
    while (dispatchedTicks != now) {
        ++dispatchedTicks;
        // A handler may remove itself or others; walk a copy of the ids.
        std::vector<int> ids;
        for (const auto& h : handlers)
            ids.push_back(h.first);
        for (int id : ids) {
            auto it = std::find_if(handlers.begin(), handlers.end(),
                                   [id](const auto& h) { return h.first == id; });
            if (it != handlers.end()) {
                // The copy keeps the function alive if the handler removes itself.
                Handler handler = it->second;
                handler();
            }
        }
    }
    dispatching = false;
}

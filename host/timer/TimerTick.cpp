#include "host/timer/TimerTick.h"

#include <algorithm>
#include <chrono>

namespace {

int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// A tick lasts countsPerTick * 10^6 / pitHz microseconds; the fraction in lowest terms keeps
// every product below in 64 bits.
constexpr int64_t gcd(int64_t a, int64_t b) {
    return b == 0 ? a : gcd(b, a % b);
}
constexpr int64_t microsNumerator = TimerTick::countsPerTick * 1000000;
constexpr int64_t common = gcd(microsNumerator, TimerTick::pitHz);
// tickMicrosDen ticks last exactly tickMicrosNum microseconds.
constexpr int64_t tickMicrosNum = microsNumerator / common;
constexpr int64_t tickMicrosDen = TimerTick::pitHz / common;

} // namespace

TimerTick::TimerTick(Clock clock) : mode(clock), startMicros(steadyMicros()) {}

int64_t TimerTick::nowMicros() const {
    return mode == Clock::real ? steadyMicros() - startMicros : virtualMicros;
}

uint32_t TimerTick::ticks() const {
    return uint32_t(tickAtMicros(nowMicros()));
}

int64_t TimerTick::milliseconds() const {
    return nowMicros() / 1000;
}

int64_t TimerTick::microseconds() const {
    return nowMicros();
}

int64_t TimerTick::tickStartMicros(uint32_t tick) {
    // ceil(tick * num / den), split so that the product stays small.
    const int64_t whole = int64_t(tick) / tickMicrosDen, part = int64_t(tick) % tickMicrosDen;
    return whole * tickMicrosNum + (part * tickMicrosNum + tickMicrosDen - 1) / tickMicrosDen;
}

int64_t TimerTick::tickAtMicros(int64_t us) {
    // floor(us * den / num) for us >= 0, split the same way.
    const int64_t whole = us / tickMicrosNum, part = us % tickMicrosNum;
    return whole * tickMicrosDen + part * tickMicrosDen / tickMicrosNum;
}

void TimerTick::advanceMicros(int64_t us) {
    if (mode == Clock::virtualClock && us > 0) virtualMicros += us;
}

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
    if (dispatching) return;
    dispatching = true;
    uint32_t now = ticks();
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
                Handler handler = it->second;
                handler();
            }
        }
    }
    dispatching = false;
}

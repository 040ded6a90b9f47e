#pragma once
// The BIOS timer tick: about 18.2 ticks a second, counted from program start. With the real clock
// the count follows the wall clock; with the virtual clock it moves only when the program waits,
// so scripted runs are repeatable and never sleep. Tick handlers stand in for the timer
// interrupt hook: the host's pump calls them once for every tick that has passed.

#include <cstdint>
#include <functional>
#include <vector>

// "No tick": a wait for input that nothing but input ends, wherever a wake tick is asked for.
constexpr uint32_t noWake = UINT32_MAX;

class TimerTick {
public:
    // The timer chip counts at pitHz and the BIOS tick comes every countsPerTick counts.
    static constexpr int64_t pitHz = 1193182;
    static constexpr int64_t countsPerTick = 65536;
    static constexpr double ticksPerSecond = double(pitHz) / double(countsPerTick); // 18.2065
    enum class Clock { real, virtualClock };

    explicit TimerTick(Clock clock = Clock::virtualClock);

    Clock clock() const { return mode; }
    // Ticks since start.
    uint32_t ticks() const;
    // Milliseconds since start on the same clock (used by the tone log and delays).
    int64_t milliseconds() const;
    int64_t microseconds() const;
    // Microseconds since start at which the given tick begins, and the tick under way at a
    // time (not wrapped to 32 bits). Both are exact, so the tick at tickStartMicros(t) is t and
    // the microsecond before it still belongs to t - 1: a wait for the next tick always ends.
    static int64_t tickStartMicros(uint32_t tick);
    static int64_t tickAtMicros(int64_t us);

    // Virtual clock only: move time forward (real clock: no effect).
    void advanceMicros(int64_t us);
    void advanceToTick(uint32_t tick);

    using Handler = std::function<void()>;
    int addHandler(Handler handler);
    void removeHandler(int id);

    // Calls the handlers once for each tick passed since the last call. The host's pump calls
    // this; it is never re-entered.
    void dispatch();
    // Counts the ticks passed so far as handled without calling the handlers (the handler would
    // have found the keyboard service busy and returned at once).
    void skipPending() { dispatchedTicks = ticks(); }

private:
    int64_t nowMicros() const;

    Clock mode;
    int64_t startMicros = 0;   // steady clock at start (real clock)
    int64_t virtualMicros = 0; // time since start (virtual clock)
    uint32_t dispatchedTicks = 0;
    bool dispatching = false;
    int nextId = 1;
    std::vector<std::pair<int, Handler>> handlers;
};

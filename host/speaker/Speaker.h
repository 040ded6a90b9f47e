#pragma once
// The PC speaker: a square wave at a frequency until turned off. The window back end plays it
// through its audio device; headless it is silent. Every tone can be logged, one line a tone:
// start in ms since program start, frequency in Hz, length in ms.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

class Speaker {
public:
    // The sink that makes the sound (the window back end's audio); may be empty.
    using Sink = std::function<void(int hz)>; // 0 silences

    Speaker() = default;
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void setSink(Sink sink) { output = std::move(sink); }
    // Opens (truncates) the tone log; false when it cannot be written.
    bool openLog(const std::string& path);

    // Tone on at hz from time nowMs (0 or below turns it off).
    void toneOn(int hz, int64_t nowMs);
    void toneOff(int64_t nowMs);
    int frequency() const { return currentHz; }

private:
    void logTone(int64_t endMs);

    Sink output;
    std::FILE* log = nullptr;
    int currentHz = 0;
    int64_t startMs = 0;
};

#pragma once
// The PC speaker through an SDL audio device: a square wave at the tone's frequency. SDL's audio
// and the device are started by the first tone and stopped again after a few quiet seconds,
// because an open device keeps SDL's audio thread (and the sound server) busy even when it plays
// nothing, and the audio subsystem alone keeps a device-watching thread waking ten times a
// second. When no device can be opened every tone is silent, and the user is told so once, in a
// line that names the program.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

class SdlAudio {
public:
    explicit SdlAudio(std::string programTitle);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The tone at hz, or silence with 0.
    void setTone(int hz);
    // Closes the device once it has been quiet for a while; called as the window polls.
    void closeWhenQuiet();
    // Milliseconds until closeWhenQuiet would close the device, or -1 when it is not open or
    // still sounding (a sleeping window wakes for it).
    int msUntilClose() const;

private:
    static void fill(void* self, Uint8* stream, int length);
    bool openDevice();
    // Starts SDL's audio and opens the device (device stays 0 when it cannot).
    void startDevice();
    void closeDevice();

    std::string programTitle;
    bool subsystemStarted = false;
    bool openFailed = false;
    SDL_AudioDeviceID device = 0;
    int sampleRate = 0;
    bool playing = false;
    uint64_t quietSinceMs = 0;
    std::atomic<uint32_t> phaseStep{0}; // the phase moved per sample, of 2^32 a period
    uint32_t phase = 0;                 // the audio thread's alone
};

#include "host/sdl/SdlAudio.h"

#include "host/sdl/QuietErrors.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr int16_t amplitude = 2500;
constexpr uint64_t quietMsBeforeClosing = 3000;

} // namespace

SdlAudio::SdlAudio(std::string programTitle) : programTitle(std::move(programTitle)) {}

SdlAudio::~SdlAudio() {
    closeDevice();
}

bool SdlAudio::openDevice() {
    if (device != 0) return true;
    // A machine without a device would fail (and complain) on every tone: one try is enough.
    if (openFailed) return false;
    {
        // The sound libraries tell at length of every card they look for and do not find; the
        // one thing the user needs to know is that there is no sound.
        QuietErrors quiet;
        startDevice();
        if (device == 0) closeDevice();
    }
    if (device != 0) return true;
    openFailed = true;
    std::fprintf(stderr, "%s: no sound device; sound is off\n", programTitle.c_str());
    return false;
}

void SdlAudio::startDevice() {
    if (!subsystemStarted) subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemStarted) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) return;
    sampleRate = got.freq;
    phase = 0;
    playing = false;
}

void SdlAudio::closeDevice() {
    // Closing talks to the same libraries, which may complain again.
    QuietErrors quiet;
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    playing = false;
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
}

void SdlAudio::setTone(int hz) {
    if (hz <= 0) {
        if (playing) SDL_PauseAudioDevice(device, 1);
        playing = false;
        phaseStep = 0;
        quietSinceMs = SDL_GetTicks64();
        return;
    }
    if (!openDevice()) return;
    // At or above half the sample rate a square wave only aliases; such a tone is inaudible.
    if (hz >= sampleRate / 2) {
        setTone(0);
        return;
    }
    phaseStep = uint32_t((uint64_t(hz) << 32) / uint64_t(sampleRate));
    if (!playing) SDL_PauseAudioDevice(device, 0);
    playing = true;
}

void SdlAudio::closeWhenQuiet() {
    if (device != 0 && !playing && SDL_GetTicks64() - quietSinceMs >= quietMsBeforeClosing)
        closeDevice();
}

int SdlAudio::msUntilClose() const {
    if (device == 0 || playing) return -1;
    uint64_t quiet = SDL_GetTicks64() - quietSinceMs;
    return quiet >= quietMsBeforeClosing ? 0 : int(quietMsBeforeClosing - quiet);
}

void SdlAudio::fill(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    uint32_t step = audio->phaseStep.load(std::memory_order_relaxed);
    int count = length / int(sizeof(int16_t));
    for (int i = 0; i < count; ++i) {
        int16_t sample = 0;
        if (step != 0) {
            sample = audio->phase < 0x80000000u ? amplitude : int16_t(-amplitude);
            audio->phase += step;
        }
        std::memcpy(stream + i * sizeof(int16_t), &sample, sizeof sample);
    }
}

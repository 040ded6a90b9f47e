#include "host/sdl/SdlAudio.h"

#include <cstring>

namespace {

constexpr int16_t amplitude = 2500;
constexpr uint64_t quietMsBeforeClosing = 3000;

} // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
    closeDevice();
}

bool SdlAudio::openDevice() {
    if (device != 0) return true;
    // A machine without a device would fail (and complain) on every tone: one try is enough.
    if (openFailed) return false;
    if (!subsystemStarted) subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemStarted) {
        openFailed = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        openFailed = true;
        closeDevice();
        return false;
    }
    sampleRate = got.freq;
    phase = 0;
    playing = false;
    return true;
}

void SdlAudio::closeDevice() {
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

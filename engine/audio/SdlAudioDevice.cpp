#include "engine/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include "engine/audio/AlsaMessages.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string* error, bool start) {
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 512; // about 12 ms: short enough for shots to feel immediate
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts if the hardware differs, our format stays fixed.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        if (error)
            *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(id));
    if (start)
        device->Start();
    return device;
}

void SdlAudioDevice::Start() {
    // Taken under the device lock the callback runs under, so the callback sees all the
    // rendering the previous device did.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_); // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* userdata, uint8_t* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    const int frames = len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    mixer->Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace engine

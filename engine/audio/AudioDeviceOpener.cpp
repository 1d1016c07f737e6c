/*
 * Runs one blocking device open on a worker thread and hands over the result. Until it finishes,
 * the worker alone writes `device_` and `error_`; Take joins it before reading either.
 */
#include "engine/audio/AudioDeviceOpener.h"

#include <SDL2/SDL.h>

#include "engine/audio/SdlAudioDevice.h"

namespace engine {

AudioDeviceOpener::AudioDeviceOpener(AudioMixer& mixer) : mixer_(mixer) {
    worker_ = SDL_CreateThread(&AudioDeviceOpener::Run, "audio open", this);
    if (!worker_) {
        error_ = std::string("no thread to open it on: ") + SDL_GetError();
        // Without a worker, done is set here so that polling Ready still leads to Take, which
        // returns null with this error.
        done_.store(true, std::memory_order_release);
    }
}

AudioDeviceOpener::~AudioDeviceOpener() {
    Join();
}

int AudioDeviceOpener::Run(void* self) {
    auto* opener = static_cast<AudioDeviceOpener*>(self);
    opener->device_ = SdlAudioDevice::Open(opener->mixer_, &opener->error_, false);
    opener->done_.store(true, std::memory_order_release);
    return 0;
}

void AudioDeviceOpener::Join() {
    if (worker_) {
        SDL_WaitThread(worker_, nullptr);
        worker_ = nullptr;
    }
}

std::unique_ptr<SdlAudioDevice> AudioDeviceOpener::Take(std::string& error) {
    Join();
    if (!device_)
        error = error_;
    return std::move(device_);
}

} // namespace engine

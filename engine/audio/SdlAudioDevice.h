#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The default SDL output device. SDL calls the mixer from its audio thread; nothing else is
// shared with that thread than what the mixer's queue and atomics carry.
class SdlAudioDevice final : public AudioDevice {
public:
    // Null with `error` set when SDL has no usable output. Without `start` the device opens
    // paused and leaves the mixer alone until Start, so another device can keep rendering
    // meanwhile. Safe on a worker thread once SDL video is up on the main one.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string* error, bool start = true);
    ~SdlAudioDevice() override;
    const char* name() const override { return "sdl"; }

    // From here SDL's audio thread renders the mixer.
    void Start();

private:
    explicit SdlAudioDevice(uint32_t device) : device_(device) {}
    static void Callback(void* userdata, uint8_t* stream, int len);
    uint32_t device_;
};

} // namespace engine

#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// Headless output: advances the mixer as fast as the engine clock runs, so voices move on and
// clips end exactly as they would with speakers. Nobody hears it, so no samples are mixed.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
    const char* name() const override { return "null"; }
    void Advance(float unscaledDeltaTime) override;

private:
    AudioMixer& mixer_;
    double pendingFrames_ = 0.0;
};

} // namespace engine

#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Headless output: renders into a scratch buffer as fast as the engine clock runs, so voices
// advance and clips end exactly as they would with speakers.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
    const char* name() const override { return "null"; }
    void Advance(float unscaledDeltaTime) override;

private:
    AudioMixer& mixer_;
    double pendingFrames_ = 0.0;
    std::vector<float> scratch_;
};

} // namespace engine

#include "engine/audio/NullAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Advance(float unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.0f))
        return;
    // Keep the fraction so 1/60 s frames add up to the exact sample count over time.
    pendingFrames_ += static_cast<double>(unscaledDeltaTime) * AudioMixer::kSampleRate;
    const auto frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    if (frames > 0)
        mixer_.Skip(frames);
}

} // namespace engine

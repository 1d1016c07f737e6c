#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Advance(float unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.0f))
        return;
    // Keep the fraction so 1/60 s frames add up to the exact sample count over time.
    pendingFrames_ += static_cast<double>(unscaledDeltaTime) * AudioMixer::kSampleRate;
    auto frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    constexpr int kBlock = 1024;
    scratch_.resize(static_cast<std::size_t>(kBlock) * AudioMixer::kChannels);
    while (frames > 0) {
        const int n = std::min(frames, kBlock);
        mixer_.Render(scratch_.data(), n);
        frames -= n;
    }
}

} // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class AssetDatabase;
struct AssetLoadRequest;

// Sound data from "<id>.wav" (16-bit PCM or 32-bit float, mono or stereo), converted once at
// load to the mixer's format: mono float at AudioMixer::kSampleRate. The samples are shared so
// the mixer can keep them alive while a voice still reads them.
class AudioClip : public Asset {
public:
    using AssetKind = AudioClip;
    static constexpr const char* kSuffix = ".wav";

    using Samples = std::vector<float>;

    // Seconds, sample frames at the mixer rate, and what the file had.
    float length() const;
    int samples() const { return static_cast<int>(data_ ? data_->size() : 0); }
    int sourceFrequency() const { return sourceFrequency_; }
    int sourceChannels() const { return sourceChannels_; }
    const std::shared_ptr<const Samples>& data() const { return data_; }

    // Mono float samples at `frequency`, resampled to the mixer rate.
    static std::unique_ptr<AudioClip> FromSamples(std::span<const float> mono, int frequency);
    // A whole WAV file in memory; null with `error` set when it is not one we read.
    static std::unique_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string* error);

    static void RegisterKind(AssetDatabase& database);
    static std::unique_ptr<Asset> Load(const AssetLoadRequest& request);

private:
    std::shared_ptr<const Samples> data_;
    int sourceFrequency_ = 0;
    int sourceChannels_ = 1;
};

} // namespace engine

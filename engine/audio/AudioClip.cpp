/*
 * Turns WAV bytes or raw mono samples into a shared, read-only buffer of mono floats at the
 * mixer's rate. Load reads the asset's bytes and passes them to FromWav, which walks the chunks,
 * checks the format and mixes the channels down; FromSamples then resamples and stores the result.
 * A parse failure comes back as null with a short reason, which Load reports as a fatal fault.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetDatabase.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Longest clip we accept: a bad header must not make us allocate gigabytes.
constexpr uint64_t kMaxSeconds = 600;

// WAV numbers are little-endian; building them byte by byte works on any host and at unaligned
// addresses.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Linear interpolation is enough for short effects; it runs once per clip at load.
AudioClip::Samples Resample(std::span<const float> in, int from, int to) {
    if (from == to || in.empty())
        return AudioClip::Samples(in.begin(), in.end());
    // Input samples per output sample: going from 22050 to 44100 gives 0.5, so 100 samples become
    // 200.
    const double ratio = static_cast<double>(from) / to;
    const auto outCount = static_cast<std::size_t>(std::llround(static_cast<double>(in.size()) / ratio));
    AudioClip::Samples out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double pos = static_cast<double>(i) * ratio;
        const auto i0 = static_cast<std::size_t>(pos);
        // The last outputs can fall past the final input sample, which is then held: with 100
        // inputs and ratio 0.5, output 199 sits at 99.5 and both neighbours are sample 99.
        const std::size_t i1 = std::min(i0 + 1, in.size() - 1);
        const auto frac = static_cast<float>(pos - static_cast<double>(i0));
        out[i] = in[std::min(i0, in.size() - 1)] * (1.0f - frac) + in[i1] * frac;
    }
    return out;
}

} // namespace

float AudioClip::length() const {
    return static_cast<float>(samples()) / static_cast<float>(AudioMixer::kSampleRate);
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::span<const float> mono, int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->sourceFrequency_ = frequency;
    clip->sourceChannels_ = 1;
    // A frequency of zero or less means the samples are taken as already at the mixer rate.
    Samples s = Resample(mono, frequency > 0 ? frequency : AudioMixer::kSampleRate, AudioMixer::kSampleRate);
    for (float& v : s)
        if (!std::isfinite(v))
            v = 0.0f;
    clip->data_ = std::make_shared<const Samples>(std::move(s));
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::unique_ptr<AudioClip> {
        if (error)
            *error = why;
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    std::size_t pcmSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        const std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk body, so a shorter chunk would be
            // read past its end.
            if (size < 16 || size > available)
                return fail("broken fmt chunk");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            if (format == kFormatExtensible) {
                if (size < 40)
                    return fail("broken extensible fmt chunk");
                format = U16(chunk + 32); // first two bytes of the sub-format GUID
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = chunk + 8;
            pcmSize = std::min(size, available); // a truncated file keeps what it has
        }
        // Chunks are padded to an even length, and the size field leaves the pad out: a size of 5
        // advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // Checked after the walk, so the fmt and data chunks may come in either order.
    if (format == 0)
        return fail("no fmt chunk");
    if (!pcm)
        return fail("no data chunk");
    if (channels < 1 || channels > 2)
        return fail("only mono and stereo clips are supported");
    if (rate < 8000 || rate > 192000)
        return fail("sample rate out of range (8000..192000)");
    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool float32 = format == kFormatFloat && bits == 32;
    if (!pcm16 && !float32)
        return fail("only 16-bit PCM and 32-bit float WAV are supported");
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and the rest
    // is dropped.
    const std::size_t frames = pcmSize / frameBytes;
    if (frames > kMaxSeconds * rate)
        return fail("clip is longer than 10 minutes");

    Samples mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            const uint8_t* p = pcm + f * frameBytes + c * (bits / 8);
            if (pcm16) {
                // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
                sum += static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
            } else {
                uint32_t raw = U32(p);
                float v;
                std::memcpy(&v, &raw, sizeof v);
                // The finite test comes first because std::clamp would let a NaN through.
                sum += std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            }
        }
        // Averaging keeps the mix within -1..1, even with both channels at full scale.
        mono[f] = sum / static_cast<float>(channels);
    }
    auto clip = FromSamples(mono, static_cast<int>(rate));
    // FromSamples records one channel, so the file's own count is put back here.
    clip->sourceChannels_ = channels;
    return clip;
}

void AudioClip::RegisterKind(AssetDatabase& database) {
    database.RegisterKind<AudioClip>(kSuffix, &AudioClip::Load);
}

std::unique_ptr<Asset> AudioClip::Load(const AssetLoadRequest& request) {
    std::string bytes, error;
    if (!request.ReadBytes(bytes))
        return nullptr;
    auto clip = FromWav({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &error);
    if (!clip) {
        request.report.Add(FaultLevel::Fatal, request.file, "", "bad WAV: " + error);
        return nullptr;
    }
    return clip;
}

} // namespace engine

// Mixer cost of one audio callback (512 stereo frames, the SDL device's block) with 16 voices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

// Makes a sine of amplitude 0.2. At 440 Hz and 2 s it holds 880 whole cycles, so the loop joins
// without a jump.
std::unique_ptr<engine::AudioClip> Tone(float hz, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * engine::AudioMixer::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.2f * std::sin(6.2831853f * hz * static_cast<float>(i) / engine::AudioMixer::kSampleRate);
    return engine::AudioClip::FromSamples(s, engine::AudioMixer::kSampleRate);
}

void BM_MixerCallback(benchmark::State& state) {
    const int sources = static_cast<int>(state.range(0));
    engine::AudioMixer mixer;
    auto clip = Tone(440.0f, 2.0f);
    for (int i = 0; i < sources; ++i) {
        const int slot = mixer.AcquireSlot();
        // Each voice gets its own gain: 0.5 for the first, 0.95 for the sixteenth.
        mixer.SetGain(slot, 0.5f + 0.03f * static_cast<float>(i));
        // Looping keeps every started voice busy however many blocks the benchmark renders.
        mixer.Play(slot, *clip, /*loop=*/true);
    }
    constexpr int kFrames = 512;
    std::vector<float> out(kFrames * engine::AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // Asked of the mixer after the loop, so it shows the voices really playing, not the number
    // requested.
    state.counters["voices"] = mixer.ActiveVoices();
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixerCallback)->Arg(16)->Arg(64);

} // namespace

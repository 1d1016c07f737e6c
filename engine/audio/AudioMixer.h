#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

// Mixes every playing voice into interleaved stereo float frames.
//
// Two sides. The main thread owns slots (one per AudioSource) and sends play, stop and pause
// commands through a lock-free queue; gains travel as per-slot atomics. The rendering side
// (SDL's audio thread, or the main thread with the null device) drains the queue, mixes and
// publishes what it did (gain applied, position, voices, clip ended) back through atomics.
// Render must be called from one thread at a time.
class AudioMixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kMaxSlots = 128;
    static constexpr int kMaxVoices = 64;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer sources use; null when audio is not running.
    static AudioMixer* Current();
    static void SetCurrent(AudioMixer* mixer);
    // Distinguishes mixers so a source notices when the one it had a slot on is gone.
    uint32_t id() const { return id_; }

    // Main thread.
    int AcquireSlot(); // -1 when every slot is taken
    void ReleaseSlot(int slot);
    // Starts the slot's main voice; returns the serial that Ended() reports for it.
    uint32_t Play(int slot, const AudioClip& clip, bool loop);
    void PlayOneShot(int slot, const AudioClip& clip, float volumeScale);
    // Stops the main voice and the one-shots of the slot.
    void Stop(int slot);
    void SetPaused(int slot, bool paused);
    void SetGain(int slot, float gain);

    // Published by the rendering side; readable from any thread.
    bool Ended(int slot, uint32_t serial) const;
    float Position(int slot) const; // seconds into the main voice's clip
    float AppliedGain(int slot) const;
    int SlotVoices(int slot) const;
    int ActiveVoices() const { return activeVoices_.load(std::memory_order_acquire); }
    uint64_t FramesRendered() const { return framesRendered_.load(std::memory_order_acquire); }
    int DroppedCommands() const { return dropped_; }

    // Rendering side: fills `frames` stereo frames.
    void Render(float* out, int frames);
    // Rendering side, for output nobody hears: everything Render does (commands, positions,
    // ends, gains, counts) except producing the samples.
    void Skip(int frames);

private:
    enum class Op : uint8_t { Play, OneShot, Stop, Pause, Resume };
    struct Command {
        Op op = Op::Stop;
        int16_t slot = 0;
        bool loop = false;
        float scale = 1.0f;
        uint32_t serial = 0;
        const float* samples = nullptr;
        uint32_t length = 0;
    };
    struct Voice {
        bool active = false;
        bool main = false;
        bool loop = false;
        int16_t slot = 0;
        float scale = 1.0f;
        uint32_t serial = 0;
        const float* samples = nullptr;
        uint32_t length = 0;
        uint32_t position = 0;
    };
    struct SlotShared {
        std::atomic<float> gain{1.0f};
        std::atomic<float> appliedGain{0.0f};
        std::atomic<uint32_t> endedSerial{0};
        std::atomic<uint32_t> position{0};
        std::atomic<int> voices{0};
    };
    struct SlotMix {
        float lastGain = 0.0f;
        bool paused = false;
    };

    void Process(float* out, int frames); // null `out`: no samples
    // False once a voice that does not loop has run out.
    static bool MixVoice(Voice& v, float* out, int frames, float from, float step);
    static bool SkipVoice(Voice& v, int frames);
    void Send(const Command& c);
    void Retain(const AudioClip& clip);
    void Apply(const Command& c);
    bool ValidSlot(int slot) const { return slot >= 0 && slot < kMaxSlots; }

    uint32_t id_;
    // Main-thread state.
    std::array<bool, kMaxSlots> slotUsed_{};
    std::array<uint32_t, kMaxSlots> serials_{};
    std::vector<std::shared_ptr<const AudioClip::Samples>> retained_;
    int dropped_ = 0;
    // Shared.
    SpscQueue<Command, 4096> commands_;
    std::array<SlotShared, kMaxSlots> shared_;
    std::atomic<int> activeVoices_{0};
    std::atomic<uint64_t> framesRendered_{0};
    // Rendering-side state.
    std::array<Voice, kMaxVoices> voices_{};
    std::array<SlotMix, kMaxSlots> mix_{};
};

} // namespace engine

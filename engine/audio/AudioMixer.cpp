/*
 * Turns main-thread calls into queued commands, and rendered blocks into published slot state.
 * Process, reached through Render or Skip, first drains the queue through Apply and then moves the
 * active voices on by one block, so a command takes effect only with the next block. Commands
 * carry raw sample pointers, which stay valid because Retain holds their buffers. A finished main
 * voice is reported by storing its serial in the slot, where Ended compares it with the one Play
 * returned.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// The facade pointer AudioSubsystem installs for the run.
AudioMixer*& CurrentMixer() {
    static AudioMixer* current = nullptr;
    return current;
}
uint32_t NextMixerId() {
    static std::atomic<uint32_t> next{1};
    return next.fetch_add(1);
}
} // namespace

AudioMixer::AudioMixer() : id_(NextMixerId()) {}

AudioMixer::~AudioMixer() {
    // Cleared only if it still points here, so destroying an old mixer leaves a newer current one
    // in place.
    if (CurrentMixer() == this)
        CurrentMixer() = nullptr;
}

AudioMixer* AudioMixer::Current() {
    return CurrentMixer();
}
void AudioMixer::SetCurrent(AudioMixer* mixer) {
    CurrentMixer() = mixer;
}

int AudioMixer::AcquireSlot() {
    for (int i = 0; i < kMaxSlots; ++i) {
        if (!slotUsed_[static_cast<std::size_t>(i)]) {
            slotUsed_[static_cast<std::size_t>(i)] = true;
            // Gain outlives the slot's owner, so a reused slot has to be set back to full.
            SetGain(i, 1.0f);
            return i;
        }
    }
    return -1;
}

void AudioMixer::ReleaseSlot(int slot) {
    if (!ValidSlot(slot))
        return;
    // Queued before any later Play on the reused slot, so old voices never leak into it.
    Stop(slot);
    // Stop leaves the paused flag alone. Without this resume, the next owner's voices would start
    // frozen.
    SetPaused(slot, false);
    slotUsed_[static_cast<std::size_t>(slot)] = false;
}

void AudioMixer::Send(const Command& c) {
    if (commands_.Push(c))
        return;
    // Each drop is counted but only the first is logged.
    if (dropped_++ == 0)
        Debug::EngineError("audio: command queue full, dropping commands");
}

void AudioMixer::Retain(const AudioClip& clip) {
    // Clips are few and long-lived; keeping each one until the mixer dies means the audio
    // thread never frees memory and never reads a freed buffer.
    const auto& data = clip.data();
    // Compared by buffer pointer, so playing the same clip again adds nothing.
    if (data && std::find(retained_.begin(), retained_.end(), data) == retained_.end())
        retained_.push_back(data);
}

uint32_t AudioMixer::Play(int slot, const AudioClip& clip, bool loop) {
    if (!ValidSlot(slot))
        return 0;
    Retain(clip);
    // The first Play on a slot gets serial 1, leaving 0 to mean that nothing was started. Serials
    // carry on when a slot is reused, so the end of a former owner's clip is not taken for the new
    // owner's.
    const uint32_t serial = ++serials_[static_cast<std::size_t>(slot)];
    Command c;
    c.op = Op::Play;
    c.slot = static_cast<int16_t>(slot);
    c.loop = loop;
    c.serial = serial;
    // An empty clip is still sent: Apply then cuts off the old main voice and reports this serial
    // as ended at once.
    c.samples = clip.data() ? clip.data()->data() : nullptr;
    c.length = static_cast<uint32_t>(clip.samples());
    Send(c);
    return serial;
}

void AudioMixer::PlayOneShot(int slot, const AudioClip& clip, float volumeScale) {
    // One-shots report no end, so an empty one can simply be dropped. The check also guards the
    // unchecked use of data() below.
    if (!ValidSlot(slot) || clip.samples() == 0)
        return;
    Retain(clip);
    Command c;
    c.op = Op::OneShot;
    c.slot = static_cast<int16_t>(slot);
    c.scale = std::max(0.0f, volumeScale);
    c.samples = clip.data()->data();
    c.length = static_cast<uint32_t>(clip.samples());
    Send(c);
}

void AudioMixer::Stop(int slot) {
    if (!ValidSlot(slot))
        return;
    Command c;
    c.op = Op::Stop;
    c.slot = static_cast<int16_t>(slot);
    Send(c);
}

void AudioMixer::SetPaused(int slot, bool paused) {
    if (!ValidSlot(slot))
        return;
    Command c;
    c.op = paused ? Op::Pause : Op::Resume;
    c.slot = static_cast<int16_t>(slot);
    Send(c);
}

void AudioMixer::SetGain(int slot, float gain) {
    if (ValidSlot(slot))
        shared_[static_cast<std::size_t>(slot)].gain.store(std::clamp(gain, 0.0f, 1.0f),
                                                           std::memory_order_release);
}

bool AudioMixer::Ended(int slot, uint32_t serial) const {
    // Only a main voice that runs out or cannot start stores its serial. One cut off by Stop or by
    // a newer Play does not, so this stays false for it.
    return ValidSlot(slot) &&
           shared_[static_cast<std::size_t>(slot)].endedSerial.load(std::memory_order_acquire) == serial;
}
float AudioMixer::Position(int slot) const {
    if (!ValidSlot(slot))
        return 0.0f;
    return static_cast<float>(
               shared_[static_cast<std::size_t>(slot)].position.load(std::memory_order_acquire)) /
           static_cast<float>(kSampleRate);
}
float AudioMixer::AppliedGain(int slot) const {
    return ValidSlot(slot)
               ? shared_[static_cast<std::size_t>(slot)].appliedGain.load(std::memory_order_acquire)
               : 0.0f;
}
int AudioMixer::SlotVoices(int slot) const {
    return ValidSlot(slot) ? shared_[static_cast<std::size_t>(slot)].voices.load(std::memory_order_acquire)
                           : 0;
}

void AudioMixer::Apply(const Command& c) {
    const auto slot = static_cast<std::size_t>(c.slot);
    switch (c.op) {
    case Op::Play: {
        // Only the slot's main voice gives way to the new one; its one-shots play on.
        for (Voice& v : voices_)
            if (v.active && v.main && v.slot == c.slot)
                v.active = false;
        if (!c.samples || c.length == 0) {
            shared_[slot].endedSerial.store(c.serial, std::memory_order_release);
            return;
        }
        [[fallthrough]];
    }
    case Op::OneShot: {
        // All slots share one pool of voices. For a Play, the voice just freed above can be picked
        // again.
        auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
        if (free == voices_.end()) {
            // Out of voices: a main voice that cannot start counts as ended at once.
            if (c.op == Op::Play)
                shared_[slot].endedSerial.store(c.serial, std::memory_order_release);
            return;
        }
        *free = Voice{true,      c.op == Op::Play, c.loop && c.op == Op::Play,
                      c.slot,    c.scale,          c.serial,
                      c.samples, c.length,         0};
        if (free->main)
            shared_[slot].position.store(0, std::memory_order_release);
        return;
    }
    case Op::Stop:
        for (Voice& v : voices_)
            if (v.active && v.slot == c.slot)
                v.active = false;
        shared_[slot].position.store(0, std::memory_order_release);
        return;
    case Op::Pause:
        mix_[slot].paused = true;
        return;
    case Op::Resume:
        mix_[slot].paused = false;
        return;
    }
}

void AudioMixer::Render(float* out, int frames) {
    Process(out, frames);
}

void AudioMixer::Skip(int frames) {
    Process(nullptr, frames);
}

// Adds a mono clip to both channels while the gain moves in a straight line. Using i + 1 makes the
// last frame land on the target: from 0 with step 0.25 over 4 frames, the gains are 0.25, 0.5,
// 0.75 and 1. The clip must not be empty, since a sample is read before the length is checked.
bool AudioMixer::MixVoice(Voice& v, float* out, int frames, float from, float step) {
    for (int i = 0; i < frames; ++i) {
        const float sample = v.samples[v.position] * (from + step * static_cast<float>(i + 1)) * v.scale;
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
        if (++v.position >= v.length) {
            if (!v.loop)
                return false;
            v.position = 0;
        }
    }
    return true;
}

// Reaches the same position and end as MixVoice without touching samples. For a clip of 100
// samples at position 90, skipping 25 gives 115: a looping voice goes on at 15, any other has
// ended. The sum is 64-bit so it cannot wrap.
bool AudioMixer::SkipVoice(Voice& v, int frames) {
    const uint64_t end = static_cast<uint64_t>(v.position) + static_cast<uint64_t>(frames);
    if (end < v.length) {
        v.position = static_cast<uint32_t>(end);
        return true;
    }
    if (!v.loop)
        return false;
    v.position = static_cast<uint32_t>(end % v.length);
    return true;
}

void AudioMixer::Process(float* out, int frames) {
    Command c;
    // Drained before the frame check, so commands are applied even when no frames are asked for.
    while (commands_.Pop(c))
        Apply(c);
    if (frames <= 0)
        return;
    // Voices add to the buffer, so it has to start at zero.
    if (out)
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);

    std::array<float, kMaxSlots> target{};
    // Gains are read once per block, so all voices of a slot ramp to the same value and `lastGain`
    // below matches what was mixed.
    for (int s = 0; s < kMaxSlots; ++s)
        target[static_cast<std::size_t>(s)] =
            shared_[static_cast<std::size_t>(s)].gain.load(std::memory_order_acquire);
    std::array<int, kMaxSlots> voiceCount{};
    int active = 0;
    const float invFrames = 1.0f / static_cast<float>(frames);

    for (Voice& v : voices_) {
        if (!v.active)
            continue;
        const auto slot = static_cast<std::size_t>(v.slot);
        // A paused voice keeps its place and still counts as a voice, but it neither moves on nor
        // ends.
        if (mix_[slot].paused) {
            ++voiceCount[slot];
            ++active;
            continue;
        }
        // Ramp from the last block's gain to this one's so gain changes never click.
        const float from = mix_[slot].lastGain;
        const float step = (target[slot] - from) * invFrames;
        if (!(out ? MixVoice(v, out, frames, from, step) : SkipVoice(v, frames))) {
            v.active = false;
            if (v.main)
                shared_[slot].endedSerial.store(v.serial, std::memory_order_release);
        }
        if (v.main)
            shared_[slot].position.store(v.active ? v.position : 0, std::memory_order_release);
        if (v.active) {
            ++voiceCount[slot];
            ++active;
        }
    }
    // Covers slots without voices too, so a voice that starts later ramps from its slot's recent
    // gain and not from a stale one.
    for (std::size_t s = 0; s < static_cast<std::size_t>(kMaxSlots); ++s) {
        mix_[s].lastGain = target[s];
        shared_[s].appliedGain.store(target[s], std::memory_order_release);
        shared_[s].voices.store(voiceCount[s], std::memory_order_release);
    }
    // Limited only after all voices are summed: two voices at 0.8 give 1.6, which becomes 1.0.
    if (out)
        for (int i = 0; i < frames * kChannels; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
    activeVoices_.store(active, std::memory_order_release);
    framesRendered_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_acq_rel);
}

} // namespace engine

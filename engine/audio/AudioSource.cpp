/*
 * Keeps a source's wanted state on the main thread and forwards it to a slot in the current mixer.
 * Mixer() takes that slot on first use and again when the mixer has changed. The end of a clip is
 * found by polling: isPlaying asks the mixer whether the serial of the last Play has ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip);
    f.Field("volume", &AudioSource::volume_);
    f.Field("mute", &AudioSource::mute_);
    f.Field("loop", &AudioSource::loop);
    f.Field("playOnAwake", &AudioSource::playOnAwake);
}

AudioMixer* AudioSource::Mixer() {
    AudioMixer* m = AudioMixer::Current();
    if (!m)
        return nullptr;
    // The id is stored before the slot is known, so a failed acquire is not retried against the
    // same mixer and its error is not logged on each call. A slot number from an earlier mixer is
    // overwritten without a release.
    if (mixerId_ != m->id()) {
        mixerId_ = m->id();
        slot_ = m->AcquireSlot();
        if (slot_ < 0)
            Debug::EngineError("audio: every mixer slot is taken; a source stays silent");
    }
    return slot_ >= 0 ? m : nullptr;
}

void AudioSource::PushGain() {
    if (AudioMixer* m = Mixer())
        m->SetGain(slot_, mute_ ? 0.0f : volume_);
}

void AudioSource::SetVolume(float value) {
    // std::clamp would let NaN through, so non-finite values are turned into silence first.
    volume_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    PushGain();
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    PushGain();
}

void AudioSource::Play() {
    const AudioClip* c = clip.get();
    playing_ = c != nullptr;
    paused_ = false;
    if (!c)
        return;
    if (AudioMixer* m = Mixer()) {
        // The slot's pause flag survives a new Play in the mixer, so it is cleared first or the
        // clip would start held.
        m->SetPaused(slot_, false);
        PushGain();
        serial_ = m->Play(slot_, *c, loop);
    }
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot was called with no clip");
        return;
    }
    if (AudioMixer* m = Mixer()) {
        PushGain();
        m->PlayOneShot(slot_, *oneShot, volumeScale);
    }
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    PlayOneShot(oneShot.get(), volumeScale);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    if (AudioMixer* m = Mixer())
        m->Stop(slot_);
}

void AudioSource::Pause() {
    if (paused_)
        return;
    paused_ = true;
    if (AudioMixer* m = Mixer())
        m->SetPaused(slot_, true);
}

void AudioSource::UnPause() {
    if (!paused_)
        return;
    paused_ = false;
    if (AudioMixer* m = Mixer())
        m->SetPaused(slot_, false);
}

bool AudioSource::isPlaying() const {
    if (!playing_)
        return false;
    const AudioMixer* m = AudioMixer::Current();
    // The id check keeps a serial from one mixer from being compared with another's. playing_ is
    // mutable so that an end, once seen, sticks.
    if (m && m->id() == mixerId_ && slot_ >= 0 && m->Ended(slot_, serial_))
        playing_ = false;
    return playing_ && !paused_;
}

float AudioSource::time() const {
    const AudioMixer* m = AudioMixer::Current();
    return (isPlaying() || paused_) && m && m->id() == mixerId_ ? m->Position(slot_) : 0.0f;
}

Tween AudioSource::Fade(float endVolume, float duration) {
    // The callbacks hold a Ref instead of this, so each can check that the source still exists.
    Ref<AudioSource> ref(this);
    return TweenManager::Current()
        .ToClamped01([ref] { return ref ? ref->volume() : 0.0f; },
                     [ref](float v) {
                         if (AudioSource* s = ref.get())
                             s->SetVolume(v);
                     },
                     endVolume, duration)
        .SetTarget(this, [ref] { return static_cast<bool>(ref); });
}

void AudioSource::OnEnable() {
    PushGain();
    if (playOnAwake && !clip.empty())
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Reads Current directly, because Mixer() could acquire a slot in a new mixer just to give it
    // back.
    AudioMixer* m = AudioMixer::Current();
    if (m && m->id() == mixerId_ && slot_ >= 0)
        m->ReleaseSlot(slot_);
    slot_ = -1;
    mixerId_ = 0;
}

} // namespace engine

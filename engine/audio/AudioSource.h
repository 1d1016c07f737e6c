#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioMixer;

// Plays clips through the running mixer. One main clip (Play, Stop, Pause, loop) plus any
// number of overlapping one-shots; volume and mute apply to both. Without a running mixer the
// calls keep their state but nothing is heard and nothing ends on its own.
class AudioSource : public Behaviour {
public:
    static void Describe(Fields<AudioSource>& f);

    AssetRef<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;

    float volume() const { return volume_; }
    void SetVolume(float value);
    bool mute() const { return mute_; }
    void SetMute(bool value);

    void Play();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // The main clip is playing (not paused, not yet at its end).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    // Tweens the volume to `endVolume` (clamped to [0, 1]); the source is the tween's target.
    Tween Fade(float endVolume, float duration);

    // The mixer slot, for tests and tools that read the mixer side (-1 when none).
    int mixerSlot() const { return slot_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioMixer* Mixer();
    void PushGain();

    float volume_ = 1.0f;
    bool mute_ = false;
    mutable bool playing_ = false;
    bool paused_ = false;
    uint32_t serial_ = 0;
    int slot_ = -1;
    uint32_t mixerId_ = 0;
};

} // namespace engine

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/GameSound.h"

// Every sound of the game. Playback joins with the audio engine.
class SoundManager : public engine::Behaviour {
public:
    static SoundManager* Instance() { return instance_.get(); }

    void Awake() override { instance_ = this; }
    void PlaySound(GameSound /*sound*/) {}
    void StopSound(GameSound /*sound*/) {}
    void PlaySoundRevive() {}
    void PlaySoundButton() {}

private:
    inline static engine::Ref<SoundManager> instance_;
};

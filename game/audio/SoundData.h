#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"

// Every clip the sound manager plays, set in content ("data/SoundData").
class SoundData : public engine::DataAsset {
public:
    using Clip = engine::AssetRef<engine::AudioClip>;
    static void Describe(engine::Fields<SoundData>& f);

    Clip AudioClickBtn;
    Clip AudioFootStep;
    Clip AudioRevive;
    Clip AudioReward;
    Clip AudioSpinWheel;
    Clip AudioWin;
    Clip AudioLose;
    Clip AudioLobby;
    Clip AudioHalloweenLobby;
    Clip AudioHalloweenBgs;
    std::vector<Clip> AudioBgs;
    Clip AudioOverTime;
    Clip AudioUpgradeFx;
    Clip AudioMineExplode;
    Clip AudioFireExtinguished;
    Clip ObjectExploded;
    std::vector<Clip> ListAudioCollects;
    Clip BuildingCollsionSound;
    Clip BulletExplosionSound;
    Clip PumpkinExplosionSound;
    Clip EnemyDeathSound;
    Clip EnemyInjuredSound;
    Clip EnemyAttackSound;
    std::vector<Clip> EnemyFootStepSounds;
    Clip BulletReloadSound;
    Clip BulletSlowmoSound;
    std::vector<Clip> GunSounds;    // by gun type: Normal, Cannon, Bazooka, Plasma
    std::vector<Clip> HostageDeath; // 0: by a monster or a shot, 1: by a fall
};

/*
 * Ties each clip member of SoundData to the field name used for it in content.
 */
#include "game/audio/SoundData.h"

#include "engine/content/Fields.h"

// Each string equals its member's name, odd spellings such as "BuildingCollsionSound" included.
// Changing a string changes the name content has to use.
void SoundData::Describe(engine::Fields<SoundData>& f) {
    f.Field("AudioClickBtn", &SoundData::AudioClickBtn);
    f.Field("AudioFootStep", &SoundData::AudioFootStep);
    f.Field("AudioRevive", &SoundData::AudioRevive);
    f.Field("AudioReward", &SoundData::AudioReward);
    f.Field("AudioSpinWheel", &SoundData::AudioSpinWheel);
    f.Field("AudioWin", &SoundData::AudioWin);
    f.Field("AudioLose", &SoundData::AudioLose);
    f.Field("AudioLobby", &SoundData::AudioLobby);
    f.Field("AudioHalloweenLobby", &SoundData::AudioHalloweenLobby);
    f.Field("AudioHalloweenBgs", &SoundData::AudioHalloweenBgs);
    // SoundManager picks one of these at random for level music, so their order carries no meaning
    // there.
    f.Field("AudioBgs", &SoundData::AudioBgs);
    f.Field("AudioOverTime", &SoundData::AudioOverTime);
    f.Field("AudioUpgradeFx", &SoundData::AudioUpgradeFx);
    f.Field("AudioMineExplode", &SoundData::AudioMineExplode);
    f.Field("AudioFireExtinguished", &SoundData::AudioFireExtinguished);
    f.Field("ObjectExploded", &SoundData::ObjectExploded);
    // Order matters here: SoundManager reads the entry at the TypeSoundIngame value minus 1, so
    // PICK_COIN (1) uses entry 0 and COLLECT_SPEED (2) entry 1.
    f.Field("ListAudioCollects", &SoundData::ListAudioCollects);
    f.Field("BuildingCollsionSound", &SoundData::BuildingCollsionSound);
    f.Field("BulletExplosionSound", &SoundData::BulletExplosionSound);
    f.Field("PumpkinExplosionSound", &SoundData::PumpkinExplosionSound);
    f.Field("EnemyDeathSound", &SoundData::EnemyDeathSound);
    f.Field("EnemyInjuredSound", &SoundData::EnemyInjuredSound);
    f.Field("EnemyAttackSound", &SoundData::EnemyAttackSound);
    f.Field("EnemyFootStepSounds", &SoundData::EnemyFootStepSounds);
    f.Field("BulletReloadSound", &SoundData::BulletReloadSound);
    f.Field("BulletSlowmoSound", &SoundData::BulletSlowmoSound);
    // Indexed by the numeric gun type, so entries cannot be reordered freely.
    f.Field("GunSounds", &SoundData::GunSounds);
    f.Field("HostageDeath", &SoundData::HostageDeath);
}

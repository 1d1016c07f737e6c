/*
 * Plays the game's audio through three sources: one for music, one for one-shot effects and one
 * for the footstep loop. The PlayFxSound and StopSound overloads route enum values to these
 * sources, with clips looked up in the SoundData asset when a sound is requested. Missing data or
 * a missing source means silence, while an enum value that a routing method does not handle
 * throws. OnAwake has to run before Start, which applies the player's settings to the sources.
 */
#include "game/audio/SoundManager.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "game/data/PlayerDataManager.h"
#include "services/analytics/Analytics.h"

namespace {
// Shared by the fade-in and the fade-out, so both take equally long.
constexpr float kMusicFade = 1.0f;

// Returns null instead of reading outside the list. The index is signed so that -1, which
// PlaySoundCollectible produces for NONE, is caught. The pointer refers into the list and is meant
// for immediate use.
const engine::AssetRef<engine::AudioClip>* Entry(const std::vector<engine::AssetRef<engine::AudioClip>>& list,
                                                 long index) {
    if (index < 0 || index >= static_cast<long>(list.size()))
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}
} // namespace

void SoundManager::Describe(engine::Fields<SoundManager>& f) {
    f.Field("soundData", &SoundManager::soundData);
    f.Field("bgMusic", &SoundManager::bgMusic);
    f.Field("fxSound", &SoundManager::fxSound);
    f.Field("fxSoundFootStep", &SoundManager::fxSoundFootStep);
    f.Field("playerDataManager", &SoundManager::playerDataManager);
    f.Field("bgVol", &SoundManager::bgVol);
}

void SoundManager::NotSupported(const std::string& text) {
    throw InvalidEnumArgumentException(text + " is not supported");
}
// Always throws. PlayBGM(int) and PlaySoundCollectible rely on that, as they dereference the clip
// pointer right after the null check that leads here.
void SoundManager::OutOfRange(const char* operation, const std::string& text) {
    throw std::out_of_range(std::string(operation) + ": value " + text + " is out of range");
}

void SoundManager::OnAwake() {
    // Sources not wired in content are made here; the footstep source holds its looping clip.
    auto ensure = [this](engine::Ref<engine::AudioSource>& source) {
        if (!source) {
            engine::AudioSource* s = gameObject().AddComponent<engine::AudioSource>();
            // Keeps a source made here from starting by itself; playback begins only when a method
            // asks for it.
            s->playOnAwake = false;
            source = s;
        }
    };
    ensure(bgMusic);
    ensure(fxSound);
    ensure(fxSoundFootStep);
    bgMusic->loop = true;
    fxSoundFootStep->loop = true;
    // A clip already set on the source in content wins over the one from SoundData.
    if (fxSoundFootStep->clip.empty())
        if (const ::SoundData* d = Data())
            fxSoundFootStep->clip = d->AudioFootStep;
}

// Looks in three places, nearest first: the wired reference, this game object, then the first
// store found by FindAll. The result can be null, and callers must allow for it.
PlayerDataManager* SoundManager::FindPlayerData() {
    if (playerDataManager)
        return playerDataManager.get();
    if (PlayerDataManager* p = gameObject().GetComponent<PlayerDataManager>())
        return p;
    auto all = singleton_detail::FindAll<PlayerDataManager>();
    return all.empty() ? nullptr : all.front();
}

void SoundManager::Start() {
    PlayerDataManager* data = FindPlayerData();
    // Without a data store both settings keep their defaults: on.
    SettingFxSound(data ? data->GetSoundSetting() : true);
    SettingMusic(data ? data->GetMusicSetting() : true);
    // Clears the guard so that the first PlayFootStep really starts the loop.
    isPlayFootStep = false;
}

// Tells two kinds of missing data apart: a reference left empty is silently null, while one that
// is set but cannot be resolved also logs a warning on each request.
const ::SoundData* SoundManager::Data() const {
    std::string error;
    const ::SoundData* d = soundData.get(&error);
    if (!d && !soundData.empty())
        engine::Debug::LogWarning("SoundManager: " + error);
    return d;
}

void SoundManager::OneShot(const engine::AssetRef<engine::AudioClip>& clip) {
    if (fxSound && !clip.empty())
        fxSound->PlayOneShot(clip);
}

// Takes a pointer to a SoundData member, so the short play methods below only name their field and
// share the null checks for data, source and clip.
void SoundManager::OneShot(SoundData::Clip SoundData::*field) {
    if (const ::SoundData* d = Data())
        OneShot(d->*field);
}

// Covers effects and footsteps only; music has its own setting. Sources that do not exist are
// skipped.
void SoundManager::SettingFxSound(bool isOn) {
    for (engine::AudioSource* s : {fxSound.get(), fxSoundFootStep.get()}) {
        if (s) {
            s->SetVolume(isOn ? 1.0f : 0.0f);
            s->SetMute(!isOn);
        }
    }
}

void SoundManager::SettingMusic(bool isOn) {
    // Stored even without a music source, because PlayBGM uses it as the aim of its fade-in. Music
    // started while the setting is off therefore fades from 0 to 0.
    bgVol = isOn ? 1.0f : 0.0f;
    // A fade-in still running would pull the volume back to its old aim.
    if (bgFadeIn_.IsActive())
        bgFadeIn_.Kill();
    if (bgMusic) {
        bgMusic->SetVolume(bgVol);
        bgMusic->SetMute(!isOn);
    }
}

void SoundManager::PlayBGM(const engine::AssetRef<engine::AudioClip>& clip) {
    if (!bgMusic)
        return;
    bgMusic->loop = true;
    bgMusic->clip = clip;
    bgMusic->SetVolume(0.0f);
    // Ends tweens on this source before the new fade starts. A fade-out still running from
    // FadeOutMusic would otherwise work against the fade-in and then stop the new track on
    // completion.
    engine::TweenManager::Current().Kill(bgMusic.get());
    bgFadeIn_ = bgMusic->Fade(bgVol, kMusicFade);
    bgMusic->Play();
}

// Missing data is ignored, but an index outside AudioBgs throws: with three clips, 0 to 2 are
// valid.
void SoundManager::PlayBGM(int index) {
    const ::SoundData* d = Data();
    if (!d)
        return;
    const auto* clip = Entry(d->AudioBgs, index);
    if (!clip)
        OutOfRange("PlayBGM", std::to_string(index));
    PlayBGM(*clip);
}

void SoundManager::FadeOutMusic() {
    if (!bgMusic)
        return;
    // Stops a fade-in that is still under way, so that only one tween moves the volume.
    engine::TweenManager::Current().Kill(bgMusic.get());
    // The callback captures its own reference to the source and not this manager, so it does not
    // depend on the manager still existing. It tests the reference again because the source may be
    // gone when the fade ends.
    engine::Ref<engine::AudioSource> music = bgMusic;
    bgMusic->Fade(0.0f, kMusicFade).OnComplete([music] {
        if (music)
            music->Stop();
    });
}

// The switch runs before the data check takes effect, so an unhandled result throws even when
// there is no sound data.
void SoundManager::PlayFxSound(LevelResult value) {
    const ::SoundData* d = Data();
    switch (value) {
    case LevelResult::Win:
        if (d)
            OneShot(d->AudioWin);
        return;
    case LevelResult::Lose:
        if (d)
            OneShot(d->AudioLose);
        return;
    default:
        OutOfRange("PlayFxSound(LevelResult)", TextOf(value));
    }
}

void SoundManager::PlayFxSound(GameSound value) {
    const ::SoundData* d = Data();
    switch (value) {
    // The three values share one path: the theme decides between the Halloween track and a random
    // level track, not the value passed in.
    case GameSound::BGM:
    case GameSound::BGM_BONUS:
    case GameSound::BGM_BONUS_2:
        if (!d)
            return;
        if (IsHalloweenTheme())
            PlayBGM(d->AudioHalloweenBgs);
        else if (!d->AudioBgs.empty())
            PlayBGM(engine::Random::Range(0, static_cast<int>(d->AudioBgs.size())));
        return;
    case GameSound::Footstep:
        PlayFootStep();
        return;
    case GameSound::Spin:
        PlaySoundSpin();
        return;
    case GameSound::Lobby:
        if (d)
            PlayBGM(IsHalloweenTheme() ? d->AudioHalloweenLobby : d->AudioLobby);
        return;
    }
    // Each listed value returns above, so only a number outside the enum gets here.
    OutOfRange("PlayFxSound(GameSound)", TextOf(value));
}

void SoundManager::PlayFxSound(::Other value) {
    const ::SoundData* d = Data();
    switch (value) {
    case ::Other::MineExplode:
        if (d)
            OneShot(d->AudioMineExplode);
        return;
    case ::Other::ObjectExploded:
        if (d)
            OneShot(d->ObjectExploded);
        return;
    default:
        OutOfRange("PlayFxSound(Other)", TextOf(value));
    }
}

void SoundManager::PlayFxSound(TypeSoundIngame value) {
    PlaySoundCollectible(value);
}

// Music values fade out, while footsteps and the spin sound stop at once.
void SoundManager::StopSound(GameSound value) {
    switch (value) {
    case GameSound::BGM:
    case GameSound::Lobby:
        FadeOutMusic();
        return;
    case GameSound::Footstep:
        StopFootStep();
        return;
    case GameSound::Spin:
        StopFxSound();
        return;
    default:
        // Level music is started with BGM_BONUS_2 but stopped with BGM.
        OutOfRange("StopSound(GameSound)", TextOf(value));
    }
}

// The value is ignored, since results play on the shared effects source.
void SoundManager::StopSound(LevelResult) {
    StopFxSound();
}
void SoundManager::StopSound(TypeSoundIngame) {
    StopFxSound();
}
// Accepts only MineExplode; other values throw before anything is stopped.
void SoundManager::StopSound(::Other value) {
    if (value != ::Other::MineExplode)
        OutOfRange("StopSound(Other)", TextOf(value));
    StopFxSound();
}

void SoundManager::PlaySoundButton() {
    OneShot(&SoundData::AudioClickBtn);
}
void SoundManager::PlaySoundReward() {
    OneShot(&SoundData::AudioReward);
}
void SoundManager::PlaySoundSpin() {
    OneShot(&SoundData::AudioSpinWheel);
}
void SoundManager::PlaySoundRevive() {
    OneShot(&SoundData::AudioRevive);
}
void SoundManager::PlaySoundOverTime() {
    OneShot(&SoundData::AudioOverTime);
}
void SoundManager::PlayUpgradeSoundFx() {
    OneShot(&SoundData::AudioUpgradeFx);
}
void SoundManager::PlayReloadSoundFx() {
    OneShot(&SoundData::BulletReloadSound);
}
void SoundManager::PlaySlowBulletSoundFx() {
    OneShot(&SoundData::BulletSlowmoSound);
}
void SoundManager::PlayBulletExplosionSoundFx() {
    OneShot(&SoundData::BulletExplosionSound);
}
void SoundManager::PlayExplodePumpkin() {
    OneShot(&SoundData::PumpkinExplosionSound);
}
void SoundManager::PlayBrokenBuildingSound() {
    OneShot(&SoundData::BuildingCollsionSound);
}

void SoundManager::PlayShootSoundFx(GunTypeName type) {
    const ::SoundData* d = Data();
    if (!d || type == GunTypeName::B52)
        return; // the bomber has no shot sound
    // The gun type's number is the list position. A type without an entry stays silent instead of
    // throwing.
    if (const auto* clip = Entry(d->GunSounds, static_cast<long>(type)))
        OneShot(*clip);
}

void SoundManager::PlayEnemyCollsionSound(SoundEnenmyType type) {
    const ::SoundData* d = Data();
    if (!d)
        return;
    switch (type) {
    case SoundEnenmyType::Die:
        OneShot(d->EnemyDeathSound);
        return;
    case SoundEnenmyType::Injured:
        OneShot(d->EnemyInjuredSound);
        return;
    case SoundEnenmyType::Footstep:
        // Picks one of the footstep clips at random per call; the test keeps an empty list from
        // being indexed.
        if (!d->EnemyFootStepSounds.empty())
            OneShot(d->EnemyFootStepSounds[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(d->EnemyFootStepSounds.size())))]);
        return;
    case SoundEnenmyType::Attack:
        OneShot(d->EnemyAttackSound);
        return;
    // Silent on this path; the building clip is played by PlayBrokenBuildingSound.
    case SoundEnenmyType::BuildingCollsion:
        return;
    }
}

// Unlike PlaySoundCollectible, a missing list entry here is silence and not an error.
void SoundManager::PlayHostageCollsionSound(SoundHostageType type) {
    if (const ::SoundData* d = Data())
        if (const auto* clip = Entry(d->HostageDeath, static_cast<long>(type)))
            OneShot(*clip);
}

void SoundManager::PlaySoundCollectible(TypeSoundIngame type) {
    const ::SoundData* d = Data();
    if (!d)
        return;
    // The values start at 1 and the list at 0: PICK_COIN reads entry 0, COLLECT_SPEED entry 1.
    // NONE becomes -1, which Entry turns into null and so into an exception.
    const auto* clip = Entry(d->ListAudioCollects, static_cast<long>(type) - 1);
    if (!clip)
        OutOfRange("PlaySoundCollectible", TextOf(type));
    OneShot(*clip);
}

void SoundManager::PlayFootStep() {
    // Can be called every frame while walking: only the first call after a stop starts the loop
    // and reaches the analytics call.
    if (isPlayFootStep)
        return;
    isPlayFootStep = true;
    if (fxSoundFootStep)
        fxSoundFootStep->Play();
    Analytics::LogFirstLogJoystick();
}

void SoundManager::StopFootStep() {
    if (fxSoundFootStep)
        fxSoundFootStep->Stop();
    // Cleared even without a source, so that the next PlayFootStep is let through again.
    isPlayFootStep = false;
}

// One-shot effects share this source, so a stop cannot single out the sound the caller named.
void SoundManager::StopFxSound() {
    if (fxSound)
        fxSound->Stop();
}

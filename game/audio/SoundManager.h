#pragma once

#include <functional>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EnumTable.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundEnums.h"
#include "game/data/GunTypeName.h"
#include "game/data/LevelEnumNames.h"
#include "game/data/LevelEnums.h"
#include "game/data/Singleton.h"

class PlayerDataManager;

// Thrown for an enumeration type the dispatch does not know: "<value> is not supported".
class InvalidEnumArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The one place that plays sound: music with fades, one-shot effects and the footstep loop,
// all following the player's sound and music settings.
class SoundManager : public Singleton<SoundManager> {
public:
    // Whether the running level wears the Halloween theme; the game manager installs it, so
    // the sound code needs nothing from the game flow.
    std::function<bool()> halloweenTheme;
    bool IsHalloweenTheme() const { return halloweenTheme && halloweenTheme(); }

    static void Describe(engine::Fields<SoundManager>& f);

    engine::AssetRef<::SoundData> soundData;
    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::AudioSource> fxSound;
    engine::Ref<engine::AudioSource> fxSoundFootStep;
    // Where the settings are read at start; found on this object or in the scene when unset.
    engine::Ref<::PlayerDataManager> playerDataManager;
    float bgVol = 1.0f; // what music fades aim at: 1 or 0
    bool isPlayFootStep = false;

    void Start() override;

    // Settings
    void SettingFxSound(bool isOn);
    void SettingMusic(bool isOn);

    // Music
    void PlayBGM(const engine::AssetRef<engine::AudioClip>& clip);
    void PlayBGM(int index);

    // Dispatch by enumeration. Known types with a value that has no sound throw
    // std::out_of_range; other enumeration types (and no value) throw InvalidEnumArgumentException.
    void PlayFxSound(LevelResult value);
    void PlayFxSound(GameSound value);
    void PlayFxSound(::Other value);
    void PlayFxSound(TypeSoundIngame value);
    void PlayFxSound(std::nullptr_t) { NotSupported(""); }
    template <class E> void PlayFxSound(E value) { NotSupported(TextOf(value)); }

    void StopSound(GameSound value);
    void StopSound(LevelResult value);
    void StopSound(TypeSoundIngame value);
    void StopSound(::Other value);
    void StopSound(std::nullptr_t) { NotSupported(""); }
    template <class E> void StopSound(E value) { NotSupported(TextOf(value)); }

    // Older name the flow still calls; same as PlayFxSound.
    void PlaySound(GameSound value) { PlayFxSound(value); }

    // Named effects, each a one-shot on fxSound.
    void PlaySoundButton();
    void PlaySoundReward();
    void PlaySoundSpin();
    void PlaySoundRevive();
    void PlaySoundOverTime();
    void PlayUpgradeSoundFx();
    void PlayReloadSoundFx();
    void PlaySlowBulletSoundFx();
    void PlayBulletExplosionSoundFx();
    void PlayExplodePumpkin();
    void PlayBrokenBuildingSound();
    void PlayShootSoundFx(GunTypeName type);
    void PlayEnemyCollsionSound(SoundEnenmyType type);
    void PlayHostageCollsionSound(SoundHostageType type);
    void PlaySoundCollectible(TypeSoundIngame type);

    // Footstep loop
    void PlayFootStep();
    void StopFootStep();
    void StopFxSound();

protected:
    void OnAwake() override;

private:
    template <class E> static std::string TextOf(E value) {
        if constexpr (std::is_enum_v<E>) {
            if (const std::string* name = engine::EnumTableOf<E>().NameOf(static_cast<std::int64_t>(value)))
                return *name;
            return std::to_string(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_arithmetic_v<E>) {
            return std::to_string(value);
        } else {
            return "";
        }
    }
    [[noreturn]] static void NotSupported(const std::string& text);
    [[noreturn]] static void OutOfRange(const char* operation, const std::string& text);

    const ::SoundData* Data() const;
    void OneShot(const engine::AssetRef<engine::AudioClip>& clip);
    void OneShot(SoundData::Clip SoundData::*field);
    void FadeOutMusic();
    PlayerDataManager* FindPlayerData();

    engine::Tween bgFadeIn_; // the fade-in a settings change replaces at once
};

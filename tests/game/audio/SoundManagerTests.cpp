/*
 * Drives the sound manager through its public calls and checks the outcome as clip ids, source
 * state, mixer gain and voice counts. Every test first calls StartScene, which stores the two
 * sound settings and then builds the manager object, so the manager starts with those settings in
 * place. From there a test plays or stops sounds, ticks whole frames and reads the mixer. Fades
 * are checked by frame count, while wrong arguments are checked by the exception they raise. The
 * clips come from the real content folder, so a missing or broken clip fails here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSubsystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/tween/TweenSubsystem.h"
#include "game/audio/AudioRegistration.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/PopupDialogCanvas.h"
#include "services/analytics/Analytics.h"
#include <optional>

#include "tests/services/analytics/ServicesUp.h"
#include "tests/support/TempDir.h"

namespace {

// Finds the content folder; a set environment variable wins over the compiled-in path.
std::filesystem::path ContentRoot() {
    // ctest names the source tree; run by hand, the tree this file is in.
    const char* source = std::getenv("PLUSH_SOURCE_DIR");
    if (source)
        return std::filesystem::path(source) / "content";
    // Three steps up from tests/game/audio reach the root of the tree. A relative __FILE__ gives a
    // path relative to the working directory.
    return std::filesystem::path(__FILE__).parent_path() / "../../../content";
}

// The game's sound manager on a headless engine with the null audio device, the real clips
// from content and a real preference store; settings are stored before the scene starts.
class SoundManagerTest : public ::testing::Test {
protected:
    // The preference file lives in this test's own folder, so stored settings do not carry over
    // between tests. Recent analytics events are static state, so they are cleared for the
    // footstep test to count only its own.
    SoundManagerTest() {
        app = std::make_unique<engine::ApplicationContext>(
            engine::Prefs::Open(dir.path() / "prefs.db"),
            engine::AppPaths{dir.path(), dir.path(), dir.path()});
        RegisterAudioComponents(registry);
        engine::AudioClip::RegisterKind(db);
        Analytics::ClearRecentEvents();
    }
    // Leaves logging on for the next test, whatever happened to the static switch during this one.
    ~SoundManagerTest() override { engine::Debug::SetLogEnabled(true); }

    void StartScene(bool music = true, bool sound = true) {
        engine::Application::prefs().SetInt("MUSIC_SETTING", music ? 1 : 0);
        engine::Application::prefs().SetInt("SOUND_SETTING", sound ? 1 : 0);
        services.emplace();
        engine::GameObject* go = engine::GameObject::Create("Managers");
        // The object stays inactive until the data manager, the disabled game manager and the
        // sound data are set, so activation finds all of them in place.
        go->SetActive(false);
        auto* data = go->AddComponent<PlayerDataManager>();
        gm = go->AddComponent<GameManager>();
        gm->playerDataManager = data;
        gm->SetEnabled(false); // only its theme flag is needed here
        sm = go->AddComponent<SoundManager>();
        sm->soundData = engine::AssetRef<SoundData>("data/SoundData", &db);
        go->SetActive(true);
        Tick();
        // ASSERT macros need a void function, and a failure here leaves only this helper: the test
        // body still goes on.
        ASSERT_EQ(SoundManager::Instance(), sm);
        std::string error;
        // Loads the sound data now, with its error text, so that Data() can dereference it later
        // without a check.
        ASSERT_TRUE(sm->soundData.get(&error)) << error;
    }
    // Each frame advances by the same fixed step, so a frame count stands for a time. The fade
    // checks rely on this: another step size would move every count in them.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(engine::Engine::kHeadlessDelta);
    }
    // What the mixer really applied, not the volume set on the source: a muted source reads 0 here
    // even while it has a voice. Tick first so that the mixer has seen the change.
    float MixerGain(engine::AudioSource& s) { return audio.mixer().AppliedGain(s.mixerSlot()); }
    // Counts the sounds running in the source's slot, audible or not; overlapping effects count
    // separately.
    int Voices(engine::AudioSource& s) { return audio.mixer().SlotVoices(s.mixerSlot()); }
    // The mixer's gain on the music after each of `frames` ticks.
    std::vector<float> MusicGains(int frames) {
        std::vector<float> g;
        for (int i = 0; i < frames; ++i) {
            Tick();
            // Element i is the gain after i + 1 frames, so in[29] is the 30th frame.
            g.push_back(MixerGain(*sm->bgMusic));
        }
        return g;
    }
    // Valid only after StartScene, which sets sm and checks that the data loads.
    const SoundData& Data() { return *sm->soundData.get(); }

    // Declared first so that it is destroyed last, after the preference store opened inside it.
    TempDir dir;
    std::unique_ptr<engine::ApplicationContext> app;
    engine::ComponentRegistry registry;
    engine::AssetDatabase db{ContentRoot(), registry};
    // The tween and audio subsystems are built on this engine, so they must be declared after it;
    // they are then also destroyed before it.
    engine::Engine engine{engine::EngineConfig{42}};
    engine::TweenSubsystem tweens{engine};
    engine::AudioSubsystem audio{engine};
    // Empty until StartScene has stored the settings; destroyed before the engine and the
    // subsystems.
    std::optional<ServicesUp> services;
    // Both are null until StartScene adds the components; the fixture does not delete them.
    GameManager* gm = nullptr;
    SoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, MusicOffFadesInToSilenceAndTurningItOnIsImmediate) {
    StartScene(/*music=*/false);
    sm->PlayFxSound(GameSound::Lobby);
    EXPECT_EQ(sm->bgMusic->clip.id(), "audio/Lobby");
    EXPECT_TRUE(sm->bgMusic->mute());
    for (float g : MusicGains(70))
        EXPECT_EQ(g, 0.0f);
    // Music that is off still runs, muted and at volume 0, which is why switching it on needs no
    // new start.
    EXPECT_TRUE(sm->bgMusic->isPlaying());
    EXPECT_EQ(sm->bgMusic->volume(), 0.0f);

    // Turned on in the middle of a new track's fade-in: full volume at once, and it stays.
    sm->PlayFxSound(GameSound::Lobby);
    Tick(10);
    // Ten frames in, the fade is still under way. The setting has to end it as well as raise the
    // volume, or the fade would go on pulling the volume to 0; the 70 frames below outlast a whole
    // fade and would show that.
    sm->SettingMusic(true);
    EXPECT_EQ(sm->bgMusic->volume(), 1.0f);
    EXPECT_FALSE(sm->bgMusic->mute());
    for (float g : MusicGains(70))
        EXPECT_EQ(g, 1.0f);
}

TEST_F(SoundManagerTest, MusicFadesInAndStopFadesOutThenStops) {
    StartScene();
    sm->PlayFxSound(GameSound::BGM_BONUS_2);
    const std::string track = sm->bgMusic->clip.id();
    // This sound may pick any of the AudioBgs tracks, so the test checks membership and not one
    // fixed id.
    EXPECT_TRUE(std::any_of(Data().AudioBgs.begin(), Data().AudioBgs.end(), [&](const auto& c) {
        return c.id() == track;
    })) << track;
    std::vector<float> in = MusicGains(70);
    EXPECT_LT(in[0], 0.1f);
    // Together with the checks around it this pins the length of the fade: past half but not done
    // at frame 30, at exactly full gain by frame 70, and never dipping on the way.
    EXPECT_GT(in[29], 0.5f);
    EXPECT_LT(in[29], 1.0f);
    EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
    EXPECT_EQ(in.back(), 1.0f);

    sm->StopSound(GameSound::BGM);
    std::vector<float> out = MusicGains(30);
    EXPECT_TRUE(sm->bgMusic->isPlaying());
    // Sorted when read backwards means the gain never rises from one frame to the next.
    EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend()));
    EXPECT_GT(out.back(), 0.0f);
    // 30 + 35 = 65 frames since the stop: the fade has ended and the source itself has stopped,
    // not just gone silent.
    Tick(35);
    EXPECT_FALSE(sm->bgMusic->isPlaying());
    EXPECT_EQ(MixerGain(*sm->bgMusic), 0.0f);

    // A new track cancels a fade-out still running, so its stop never cuts the new music.
    sm->StopSound(GameSound::BGM);
    Tick(20);
    sm->PlayFxSound(GameSound::Lobby);
    // Only 20 frames of the fade-out have run, fewer than the 30 at which the music above was
    // still playing. Ninety more go past the point where the old stop would fall, and past the new
    // track's own fade-in.
    Tick(90);
    EXPECT_TRUE(sm->bgMusic->isPlaying());
    EXPECT_EQ(MixerGain(*sm->bgMusic), 1.0f);
}

TEST_F(SoundManagerTest, HalloweenThemeUsesTheHalloweenTracks) {
    StartScene();
    const struct {
        bool halloween;
        GameSound sound;
        const char* track; // null: one of AudioBgs
    } cases[] = {
        {false, GameSound::Lobby, "audio/Lobby"},
        {true, GameSound::Lobby, "audio/HalloweenLobby"},
        {true, GameSound::BGM, "audio/HalloweenBgs"},
        {true, GameSound::BGM_BONUS, "audio/HalloweenBgs"},
        {true, GameSound::BGM_BONUS_2, "audio/HalloweenBgs"},
        {false, GameSound::BGM_BONUS_2, nullptr},
    };
    // The game manager installs this hook when the game scene starts.
    sm->halloweenTheme = [this] { return gm->IsHalloweenTheme; };
    for (const auto& c : cases) {
        gm->IsHalloweenTheme = c.halloween;
        sm->PlayFxSound(c.sound);
        const std::string id = sm->bgMusic->clip.id();
        // With start position 0, rfind can match only at the beginning: an id starting with
        // audio/Bgs gives 0, while audio/HalloweenBgs gives npos and fails.
        if (c.track)
            EXPECT_EQ(id, c.track) << static_cast<int>(c.sound) << " halloween " << c.halloween;
        else
            EXPECT_EQ(id.rfind("audio/Bgs", 0), 0u) << id;
    }
}

// Support depends on the direction as well as the value: NotDecided throws when played but is
// accepted when stopped.
TEST_F(SoundManagerTest, UnsupportedValuesFailLoudly) {
    StartScene();
    // In this table, out_of_range marks unhandled values of enum types the call otherwise knows,
    // while the enemy and hostage enums and a null argument give the "not supported" exception.
    enum Kind { Fine, OutOfRange, NotSupported };
    const struct {
        const char* call;
        std::function<void()> run;
        Kind kind;
        // Set only for NotSupported rows. It is the value's name plus a fixed ending, so the row
        // without a value starts with a space.
        const char* message = nullptr;
    } cases[] = {
        // Level music starts with BGM_BONUS_2 but only BGM stops it.
        {"StopSound(BGM_BONUS_2)", [&] { sm->StopSound(GameSound::BGM_BONUS_2); }, OutOfRange},
        {"StopSound(BGM_BONUS)", [&] { sm->StopSound(GameSound::BGM_BONUS); }, OutOfRange},
        {"PlayFxSound(NotDecided)", [&] { sm->PlayFxSound(LevelResult::NotDecided); }, OutOfRange},
        {"PlayFxSound(Other::Gun)", [&] { sm->PlayFxSound(::Other::Gun); }, OutOfRange},
        {"PlayFxSound(FireExtinguished)", [&] { sm->PlayFxSound(::Other::FireExtinguished); }, OutOfRange},
        {"StopSound(ObjectExploded)", [&] { sm->StopSound(::Other::ObjectExploded); }, OutOfRange},
        {"PlayFxSound(NONE)", [&] { sm->PlayFxSound(TypeSoundIngame::NONE); }, OutOfRange},
        {"PlayFxSound(Die)", [&] { sm->PlayFxSound(SoundEnenmyType::Die); }, NotSupported,
         "Die is not supported"},
        {"StopSound(GroundCollision)", [&] { sm->StopSound(SoundHostageType::GroundCollision); },
         NotSupported, "GroundCollision is not supported"},
        {"PlayFxSound(no value)", [&] { sm->PlayFxSound(nullptr); }, NotSupported, " is not supported"},
        {"StopSound(NotDecided)", [&] { sm->StopSound(LevelResult::NotDecided); }, Fine},
        {"StopSound(MineExplode)", [&] { sm->StopSound(::Other::MineExplode); }, Fine},
        {"StopSound(PICK_COIN)", [&] { sm->StopSound(TypeSoundIngame::PICK_COIN); }, Fine},
        {"StopSound(Spin)", [&] { sm->StopSound(GameSound::Spin); }, Fine},
    };
    for (const auto& c : cases) {
        switch (c.kind) {
        case Fine:
            EXPECT_NO_THROW(c.run()) << c.call;
            break;
        case OutOfRange:
            EXPECT_THROW(c.run(), std::out_of_range) << c.call;
            break;
        case NotSupported:
            // Caught by hand because the text is compared too. The failure line is reached only if
            // nothing was thrown; an exception of another type leaves the loop and fails the test.
            try {
                c.run();
                ADD_FAILURE() << c.call << " did not fail";
            } catch (const InvalidEnumArgumentException& e) {
                EXPECT_STREQ(e.what(), c.message) << c.call;
            }
            break;
        }
    }
}

TEST_F(SoundManagerTest, EffectsPlayOnTheEffectSourceAndSilentValuesPlayNothing) {
    StartScene();
    const struct {
        const char* call;
        std::function<void()> run;
        // 0 marks values that are accepted but make no sound. The double button press gives 2
        // because the second click overlaps the first instead of replacing it.
        int voices;
    } cases[] = {
        {"Shoot Normal", [&] { sm->PlayShootSoundFx(GunTypeName::Normal); }, 1},
        {"Shoot Plasma", [&] { sm->PlayShootSoundFx(GunTypeName::Plasma); }, 1},
        {"Shoot B52", [&] { sm->PlayShootSoundFx(GunTypeName::B52); }, 0},
        {"Enemy BuildingCollsion", [&] { sm->PlayEnemyCollsionSound(SoundEnenmyType::BuildingCollsion); }, 0},
        {"Enemy Footstep", [&] { sm->PlayEnemyCollsionSound(SoundEnenmyType::Footstep); }, 1},
        {"Hostage fall", [&] { sm->PlayHostageCollsionSound(SoundHostageType::GroundCollision); }, 1},
        {"Win", [&] { sm->PlayFxSound(LevelResult::Win); }, 1},
        {"MineExplode", [&] { sm->PlayFxSound(::Other::MineExplode); }, 1},
        {"Collect coin", [&] { sm->PlayFxSound(TypeSoundIngame::COLLECT_SPEED); }, 1},
        {"Spin", [&] { sm->PlayFxSound(GameSound::Spin); }, 1},
        {"Button twice", [&] { sm->PlaySoundButton(), sm->PlaySoundButton(); }, 2},
    };
    for (const auto& c : cases) {
        // Clears the voices of the row before, which could still be sounding and would be added to
        // this row's count.
        sm->StopFxSound();
        c.run();
        Tick();
        EXPECT_EQ(Voices(*sm->fxSound), c.voices) << c.call;
    }
}

TEST_F(SoundManagerTest, FootstepLoopStartsOnceAndLogsOnce) {
    StartScene();
    auto joystickEvents = [] {
        const auto& e = Analytics::RecentEvents();
        return std::count(e.begin(), e.end(), "first_use_joystik");
    };
    sm->PlayFxSound(GameSound::Footstep);
    // The second start, by the direct call, finds the loop already running and must not log the
    // event again.
    sm->PlayFootStep();
    EXPECT_EQ(joystickEvents(), 1);
    EXPECT_TRUE(sm->isPlayFootStep);
    EXPECT_EQ(sm->fxSoundFootStep->clip.id(), "audio/FootStep");
    Tick(90); // longer than the clip: it loops
    EXPECT_TRUE(sm->fxSoundFootStep->isPlaying());
    // The loop stops at once, without the fade that music gets, so no tick is needed before the
    // checks.
    sm->StopSound(GameSound::Footstep);
    EXPECT_FALSE(sm->isPlayFootStep);
    EXPECT_FALSE(sm->fxSoundFootStep->isPlaying());
}

TEST_F(SoundManagerTest, SoundSettingIsAppliedAtStart) {
    StartScene(/*music=*/true, /*sound=*/false);
    EXPECT_TRUE(sm->fxSound->mute());
    EXPECT_TRUE(sm->fxSoundFootStep->mute());
    sm->PlaySoundReward();
    Tick();
    // Muting does not skip the effect: it takes a voice at gain 0, and turning the setting on lets
    // it be heard.
    EXPECT_EQ(Voices(*sm->fxSound), 1);
    EXPECT_EQ(MixerGain(*sm->fxSound), 0.0f);
    sm->SettingFxSound(true);
    Tick();
    EXPECT_EQ(MixerGain(*sm->fxSound), 1.0f);
    EXPECT_EQ(sm->fxSoundFootStep->volume(), 1.0f);
}

TEST_F(SoundManagerTest, ContentHasEveryClip) {
    StartScene();
    const SoundData& d = Data();
    // Kept by hand: a clip field added to SoundData is checked only once it is listed here or in
    // the lists below.
    std::vector<const SoundData::Clip*> clips = {&d.AudioClickBtn,
                                                 &d.AudioFootStep,
                                                 &d.AudioRevive,
                                                 &d.AudioReward,
                                                 &d.AudioSpinWheel,
                                                 &d.AudioWin,
                                                 &d.AudioLose,
                                                 &d.AudioLobby,
                                                 &d.AudioHalloweenLobby,
                                                 &d.AudioHalloweenBgs,
                                                 &d.AudioOverTime,
                                                 &d.AudioUpgradeFx,
                                                 &d.AudioMineExplode,
                                                 &d.AudioFireExtinguished,
                                                 &d.ObjectExploded,
                                                 &d.BuildingCollsionSound,
                                                 &d.BulletExplosionSound,
                                                 &d.PumpkinExplosionSound,
                                                 &d.EnemyDeathSound,
                                                 &d.EnemyInjuredSound,
                                                 &d.EnemyAttackSound,
                                                 &d.BulletReloadSound,
                                                 &d.BulletSlowmoSound};
    for (const auto* list :
         {&d.AudioBgs, &d.ListAudioCollects, &d.EnemyFootStepSounds, &d.GunSounds, &d.HostageDeath})
        for (const auto& c : *list)
            clips.push_back(&c);
    for (const auto* c : clips) {
        std::string error;
        const engine::AudioClip* clip = c->get(&error);
        // Stops the test at the first clip that does not load, since the next lines dereference
        // it.
        ASSERT_TRUE(clip) << c->id() << ": " << error;
        EXPECT_GT(clip->length(), 0.0f) << c->id();
        EXPECT_LE(clip->length(), 2.0f) << c->id();
    }
    // An empty list adds nothing to the loop above and would pass it, so the sizes of these lists
    // are checked separately.
    EXPECT_EQ(d.GunSounds.size(), 4u);
    EXPECT_EQ(d.HostageDeath.size(), 2u);
    EXPECT_EQ(d.ListAudioCollects.size(), 2u);
    EXPECT_FALSE(d.AudioBgs.empty());
}

// The message dialog hides itself when it is created, and hiding plays the button click, so
// a scene with a dialog clicks once as it starts.
TEST_F(SoundManagerTest, MessageDialogClicksWhenItHidesOnCreation) {
    StartScene();
    // Starting from no voices shows that the one counted at the end comes from the dialog.
    ASSERT_EQ(Voices(*sm->fxSound), 0);
    engine::GameObject* go = engine::GameObject::Create("PopupDialogCanvas");
    go->SetActive(false);
    go->AddComponent<PopupDialogCanvas>();
    // The dialog switches its object off again during this call, so it is already inactive on
    // return; the tick is only for the mixer to take up the click.
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf());
    Tick();
    EXPECT_EQ(Voices(*sm->fxSound), 1);
}

} // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/Vibration.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSubsystem.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// Every sample has the same value, so a mixed level can be read from any frame while the clip
// lasts. The samples are already at the mixer rate, and a fraction of a frame is cut off.
std::unique_ptr<AudioClip> Constant(float value, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * AudioMixer::kSampleRate), value);
    return AudioClip::FromSamples(s, AudioMixer::kSampleRate);
}

// A headless engine with tweens and the null audio device, ticked at the fixed 1/60 s.
class AudioPlaybackTest : public ::testing::Test {
protected:
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(Engine::kHeadlessDelta);
    }
    // Ticks until the source stops playing; the frame count, or -1 past `limit`.
    int FramesUntilSilent(AudioSource& s, int limit) {
        for (int f = 1; f <= limit; ++f) {
            Tick();
            if (!s.isPlaying())
                return f;
        }
        return -1;
    }
    // With playOnAwake off, a test decides itself when the main clip starts.
    AudioSource& NewSource() {
        auto* s = GameObject::Create("source")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return *s;
    }
    // A clip set through an asset reference, as content does.
    AssetRef<AudioClip> Ref(const std::string& id, float seconds) {
        // Written at 22050 Hz, so loading these clips also goes through resampling; the length in
        // seconds stays the same.
        auto bytes = WavBytes::Pcm16(std::vector<int16_t>(std::size_t(seconds * 22050), 8192)).Build();
        std::filesystem::create_directories(dir.path() / "audio");
        std::ofstream(dir.path() / ("audio/" + id + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return AssetRef<AudioClip>("audio/" + id, &db);
    }
    AudioMixer& mixer() { return audio.mixer(); }

    // Declaration order matters: db is built from dir and registry, and both subsystems from
    // engine. Destruction runs in reverse, so the subsystems go before the engine they were given.
    TempDir dir;
    ComponentRegistry registry;
    AssetDatabase db{dir.path(), registry};
    Engine engine;
    TweenSubsystem tweens{engine};
    AudioSubsystem audio{engine};
    // The comma expression registers the clip kind during construction, after db exists and before
    // a test body can load a clip.
    bool registered = (AudioClip::RegisterKind(db), true);
};

TEST_F(AudioPlaybackTest, NullDeviceEndsAClipWithTheEngineClock) {
    AudioSource& s = NewSource();
    s.clip = Ref("Half", 0.5f);
    s.Play();
    EXPECT_TRUE(s.isPlaying()); // at once, before the mixer saw the command
    Tick(15);
    EXPECT_NEAR(s.time(), 0.25f, 0.02f);
    const int frames = FramesUntilSilent(s, 120);
    EXPECT_NEAR(frames + 15, 30, 1); // 0.5 s at 60 frames a second
    // A clip that ran out goes back to position 0, unlike a paused one.
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(mixer().ActiveVoices(), 0);

    // Looping never ends; Stop ends it at once; a replay starts over.
    s.loop = true;
    s.Play();
    // 90 ticks are 1.5 s, three times the clip's length.
    EXPECT_EQ(FramesUntilSilent(s, 90), -1);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // isPlaying() turns false at once, but the voice is only gone after the mixer has handled the
    // stop.
    Tick();
    EXPECT_EQ(mixer().SlotVoices(s.mixerSlot()), 0);
}

TEST_F(AudioPlaybackTest, PauseHoldsThePosition) {
    AudioSource& s = NewSource();
    s.clip = Ref("One", 1.0f);
    s.Play();
    Tick(12);
    s.Pause();
    const float at = s.time();
    Tick(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), at);
    s.UnPause();
    // Six ticks are 0.1 s, counted from the held position; the 30 paused ticks add nothing.
    Tick(6);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), at + 0.1f, 0.01f);
}

TEST_F(AudioPlaybackTest, OneShotsOverlapAndFollowTheSource) {
    AudioSource& s = NewSource();
    auto shot = Constant(0.25f, 0.5f);
    s.PlayOneShot(shot.get());
    Tick(6);
    s.PlayOneShot(shot.get(), 0.5f);
    Tick();
    EXPECT_EQ(mixer().SlotVoices(s.mixerSlot()), 2);
    EXPECT_FALSE(s.isPlaying()); // one-shots are not the main clip
    // The first shot lasts 30 ticks and has now had 32; the second has had 26 and still sounds.
    Tick(25);
    EXPECT_EQ(mixer().SlotVoices(s.mixerSlot()), 1); // the first one ended
    // Stop ends one-shots too, not only the main clip.
    s.Stop();
    Tick();
    EXPECT_EQ(mixer().SlotVoices(s.mixerSlot()), 0);
}

TEST(AudioMixerTest, SumsVoicesWithGainAndClamps) {
    AudioMixer m;
    const int slot = m.AcquireSlot();
    auto quarter = Constant(0.25f, 0.1f);
    std::vector<float> out(2 * 64);
    const struct {
        int shots;
        float scale;
        float gain;
        float expected;
    } cases[] = {
        {1, 1.0f, 1.0f, 0.25f}, {2, 1.0f, 1.0f, 0.5f}, {2, 0.5f, 0.5f, 0.125f}, {6, 1.0f, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        // Clears the voices of the previous case, which would otherwise still sound: the clip has
        // 4410 frames and a case renders only 128.
        m.Stop(slot);
        m.SetGain(slot, c.gain);
        for (int i = 0; i < c.shots; ++i)
            m.PlayOneShot(slot, *quarter, c.scale);
        m.Render(out.data(), 64);
        m.Render(out.data(), 64); // the second block runs at the settled gain
        EXPECT_FLOAT_EQ(out[0], c.expected) << c.shots << " shots";
        EXPECT_FLOAT_EQ(out[1], out[0]); // mono into both channels
        // The applied gain belongs to the slot and leaves out the scale of a single shot.
        EXPECT_FLOAT_EQ(m.AppliedGain(slot), c.gain);
    }
}

TEST(AudioMixerTest, SkippingKeepsEveryVoiceInStepWithRendering) {
    // The same commands on two mixers, one rendering and one skipping in uneven blocks:
    // positions, ends, voice counts and gains must agree after every block.
    AudioMixer rendered;
    AudioMixer skipped;
    auto shortClip = Constant(0.1f, 0.01f); // 441 frames
    auto longClip = Constant(0.2f, 0.05f);
    std::vector<float> out(2 * 2048);
    const int blocks[] = {1, 440, 735, 2048, 3, 1000, 735, 735, 1500, 7, 2048, 736};
    std::vector<int> slots;
    for (AudioMixer* m : {&rendered, &skipped}) {
        slots = {m->AcquireSlot(), m->AcquireSlot(), m->AcquireSlot(), m->AcquireSlot()};
        m->Play(slots[0], *shortClip, true); // loops across block edges
        m->Play(slots[1], *longClip, false); // ends in the middle of a block
        m->PlayOneShot(slots[2], *shortClip, 0.5f);
        m->Play(slots[3], *shortClip, false);
        m->SetPaused(slots[3], true);
    }
    int step = 0;
    for (int frames : blocks) {
        for (AudioMixer* m : {&rendered, &skipped}) {
            if (step == 4) {
                m->SetPaused(slots[3], false);
                m->SetGain(slots[0], 0.3f);
            }
            if (step == 7) {
                m->Stop(slots[2]);
                m->Play(slots[1], *shortClip, false);
                m->PlayOneShot(slots[2], *longClip, 1.0f);
            }
        }
        rendered.Render(out.data(), frames);
        skipped.Skip(frames);
        for (int slot : slots) {
            EXPECT_EQ(rendered.Position(slot), skipped.Position(slot)) << "block " << step;
            EXPECT_EQ(rendered.SlotVoices(slot), skipped.SlotVoices(slot)) << "block " << step;
            EXPECT_EQ(rendered.AppliedGain(slot), skipped.AppliedGain(slot)) << "block " << step;
            for (uint32_t serial = 1; serial <= 2; ++serial)
                EXPECT_EQ(rendered.Ended(slot, serial), skipped.Ended(slot, serial)) << "block " << step;
        }
        EXPECT_EQ(rendered.ActiveVoices(), skipped.ActiveVoices()) << "block " << step;
        EXPECT_EQ(rendered.FramesRendered(), skipped.FramesRendered());
        ++step;
    }
    // The walk reached the interesting states: a clip ended, a loop wrapped.
    EXPECT_TRUE(skipped.Ended(slots[1], 2));
    EXPECT_GT(skipped.Position(slots[0]), 0.0f);
}

TEST(AudioMixerTest, RendersOnItsOwnThreadWhileTheMainThreadSends) {
    // The device's situation: one thread mixes while the other plays, stops and sets gains.
    AudioMixer m;
    auto clip = Constant(0.1f, 0.05f);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!done.load())
            m.Render(out.data(), 256);
    });
    std::vector<int> slots;
    for (int i = 0; i < 8; ++i)
        slots.push_back(m.AcquireSlot());
    for (int round = 0; round < 3000; ++round) {
        const int slot = slots[static_cast<std::size_t>(round % 8)];
        m.SetGain(slot, static_cast<float>(round % 10) / 10.0f);
        if (round % 3 == 0)
            m.Play(slot, *clip, round % 2 == 0);
        else if (round % 3 == 1)
            m.PlayOneShot(slot, *clip, 0.5f);
        else
            m.Stop(slot);
    }
    for (int slot : slots)
        m.Stop(slot);
    // Must be set before the join, as the device loop has no other way to end.
    done = true;
    device.join();
    std::vector<float> out(2 * 16);
    // The thread may have finished before it saw the last stops, so one more block handles them.
    // After the join this is the only thread rendering.
    m.Render(out.data(), 16);
    EXPECT_EQ(m.ActiveVoices(), 0);
    // A full queue would show up here: the loop sends two commands a round, about 6000 in all.
    EXPECT_EQ(m.DroppedCommands(), 0);
}

TEST_F(AudioPlaybackTest, FadeIsMeasuredOnTheMixerGain) {
    AudioSource& s = NewSource();
    s.clip = Ref("Loop", 2.0f);
    s.loop = true;
    s.Play();
    // Lets the mixer apply the starting gain, so the fade is measured from 1.
    Tick();
    ASSERT_FLOAT_EQ(mixer().AppliedGain(s.mixerSlot()), 1.0f);
    s.Fade(0.0f, 1.0f).SetEase(Ease::Linear);
    std::vector<float> gains;
    // The fade takes 60 ticks; the other 10 show that it stays at zero. Index 29 is the 30th tick,
    // half a second in, hence 0.5.
    for (int i = 0; i < 70; ++i) {
        Tick();
        gains.push_back(mixer().AppliedGain(s.mixerSlot()));
    }
    EXPECT_NEAR(gains[29], 0.5f, 0.02f);
    for (std::size_t i = 1; i < gains.size(); ++i)
        EXPECT_LE(gains[i], gains[i - 1]);
    EXPECT_EQ(gains.back(), 0.0f);
    EXPECT_TRUE(s.isPlaying()); // a fade only changes the volume

    // The end is clamped to [0, 1]; mute silences without touching the volume.
    s.Fade(3.0f, 0.5f);
    Tick(40);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    s.SetMute(true);
    Tick();
    EXPECT_EQ(mixer().AppliedGain(s.mixerSlot()), 0.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST(AudioSubsystemTest, NoDeviceRunsSilentWithOneLogLine) {
    std::vector<std::string> lines;
    Debug::SetSink([&](int, std::string_view m) { lines.emplace_back(m); });
    setenv("SDL_AUDIODRIVER", "plush_no_such_driver", 1);
    {
        Engine engine;
        // The config asks for a real device; as the driver cannot be opened, the subsystem falls
        // back to the null one.
        AudioSubsystem audio(engine, AudioConfig{true});
        EXPECT_STREQ(audio.device().name(), "null");
        EXPECT_EQ(AudioMixer::Current(), &audio.mixer());
        // Still plays and ends, just silently.
        auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
        auto clip = Constant(0.5f, 0.1f);
        s->PlayOneShot(clip.get());
        engine.Tick(Engine::kHeadlessDelta);
        EXPECT_EQ(audio.mixer().ActiveVoices(), 1);
        // The shot lasts 0.1 s, or 6 ticks, so 11 in all are enough to end it.
        for (int i = 0; i < 10; ++i)
            engine.Tick(Engine::kHeadlessDelta);
        EXPECT_EQ(audio.mixer().ActiveVoices(), 0);
    }
    unsetenv("SDL_AUDIODRIVER");
    // Comes before the assertion, which returns on failure and would leave a sink pointing at the
    // dead local vector.
    Debug::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("running silent"), std::string::npos) << lines[0];
    // The subsystem was destroyed with the inner scope and took the current mixer with it.
    EXPECT_EQ(AudioMixer::Current(), nullptr);
}

TEST(AudioSubsystemTest, SdlDeviceMixesOnItsOwnThread) {
    // SDL's dummy driver runs the real callback thread without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Engine engine;
        AudioSubsystem audio(engine, AudioConfig{true});
        ASSERT_STREQ(audio.device().name(), "sdl");
        auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
        auto clip = Constant(0.5f, 0.05f);
        s->PlayOneShot(clip.get());
        // Wait for the device thread, not for a speed: generous, and it usually takes ms.
        for (int i = 0; i < 400 && audio.mixer().FramesRendered() < 4096; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(audio.mixer().FramesRendered(), 4096u);
        EXPECT_EQ(audio.mixer().ActiveVoices(), 0); // the 50 ms shot played out
    }
    unsetenv("SDL_AUDIODRIVER");
}

// A device opened in the background takes over from the null device at a frame boundary:
// voices started before it keep playing, nothing waits for it, and a failed open leaves the
// null device running.
TEST(AudioSubsystemTest, BackgroundOpenHandsOverOrStaysSilent) {
    struct Case {
        const char* driver;
        const char* deviceAfter;
        std::size_t logLines;
    };
    for (const Case& c : {Case{"dummy", "sdl", 0}, Case{"plush_no_such_driver", "null", 1}}) {
        SCOPED_TRACE(c.driver);
        std::vector<std::string> lines;
        Debug::SetSink([&](int, std::string_view m) { lines.emplace_back(m); });
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        {
            Engine engine;
            AudioSubsystem audio(engine);
            auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
            auto clip = Constant(0.5f, 30.0f);
            s->PlayOneShot(clip.get());
            audio.OpenDeviceInBackground();
            EXPECT_STREQ(audio.device().name(), "null") << "the open does not block the caller";
            // Wait for the worker, not for a speed.
            for (int i = 0; i < 400 && audio.deviceOpening(); ++i) {
                engine.Tick(Engine::kHeadlessDelta);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            engine.Tick(Engine::kHeadlessDelta);
            ASSERT_FALSE(audio.deviceOpening());
            EXPECT_STREQ(audio.device().name(), c.deviceAfter);
            EXPECT_EQ(audio.mixer().ActiveVoices(), 1);
            // Whoever renders now, the mixer keeps going.
            const uint64_t before = audio.mixer().FramesRendered();
            for (int i = 0; i < 400 && audio.mixer().FramesRendered() < before + 4096; ++i) {
                engine.Tick(Engine::kHeadlessDelta);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_GE(audio.mixer().FramesRendered(), before + 4096);

            audio.CloseDevice();
            EXPECT_STREQ(audio.device().name(), "null");
            engine.Tick(Engine::kHeadlessDelta);
            EXPECT_EQ(audio.mixer().ActiveVoices(), 1);
            // Closing while an open is still under way waits for it and stays on the null device.
            audio.OpenDeviceInBackground();
            audio.CloseDevice();
            EXPECT_FALSE(audio.deviceOpening());
            EXPECT_STREQ(audio.device().name(), "null");
        }
        unsetenv("SDL_AUDIODRIVER");
        Debug::SetSink({});
        EXPECT_EQ(lines.size(), c.logLines);
    }
}

TEST(VibrationTest, PulsesReachTheRumbleHook) {
    Vibration::Vibrate(30); // no hook: nothing happens
    std::vector<long> pulses;
    Vibration::SetRumbleHook([&](long ms) { pulses.push_back(ms); });
    Vibration::Vibrate(30);
    // A pulse of zero length is dropped before it reaches the hook.
    Vibration::Vibrate(0);
    Vibration::Vibrate(40);
    // The hook captures a local vector by reference and must not outlive it.
    Vibration::SetRumbleHook({});
    EXPECT_EQ(pulses, (std::vector<long>{30, 40}));
}

} // namespace
} // namespace engine::test

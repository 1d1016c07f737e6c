/*
 * Checks how WAV bytes become clips: conversion to mono at the mixer rate, refusal with a telling
 * error, and loading by asset id. The first two tests feed bytes from WavBytes straight to
 * FromWav. The last one writes real files to a temporary directory and goes through the asset
 * database, which needs the clip kind registered before the first load.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

TEST(AudioClipTest, ConvertsToMonoAtTheMixerRate) {
    // 16-bit mono at half the mixer rate: twice the frames, same length, values kept.
    std::vector<int16_t> half(2205, 16384);
    // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at 44100. The sample 16384 / 32768
    // gives 0.5.
    auto pcm = AudioClip::FromWav(WavBytes::Pcm16(half, 1, 22050).Build(), nullptr);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->samples(), 4410);
    EXPECT_NEAR(pcm->length(), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(pcm->data()->at(100), 0.5f);
    // The source rate is still reported after resampling.
    EXPECT_EQ(pcm->sourceFrequency(), 22050);

    // Float stereo at the mixer rate: left and right averaged.
    auto stereo = AudioClip::FromWav(WavBytes::Float32({1.0f, 0.0f, 0.5f, -0.5f}, 2, 44100).Build(), nullptr);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->sourceChannels(), 2);
    ASSERT_EQ(stereo->samples(), 2);
    EXPECT_FLOAT_EQ(stereo->data()->at(0), 0.5f);
    EXPECT_FLOAT_EQ(stereo->data()->at(1), 0.0f);
}

TEST(AudioClipTest, RefusesFilesItCannotRead) {
    // Each broken file starts from a good one and changes one header field or drops the data
    // chunk, so one rule is tested at a time.
    WavBytes eightBit = WavBytes::Pcm16({0, 0});
    eightBit.bits = 8;
    WavBytes noData = WavBytes::Pcm16({0, 0});
    noData.withData = false;
    WavBytes surround = WavBytes::Pcm16({0, 0, 0});
    surround.channels = 3;
    WavBytes badRate = WavBytes::Pcm16({0, 0});
    badRate.rate = 100;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // A fragment the message must contain, not the whole text.
        const char* error;
    } cases[] = {
        {"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "RIFF"},
        {"empty", {}, "RIFF"},
        {"8-bit", eightBit.Build(), "16-bit"},
        {"no data", noData.Build(), "data"},
        {"3 channels", surround.Build(), "stereo"},
        {"rate", badRate.Build(), "rate"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    // A data chunk cut short keeps the frames that are there.
    auto bytes = WavBytes::Pcm16({100, 200, 300, 400}, 1, 44100).Build();
    // Four samples take 8 bytes; cutting 3 leaves 5, which is two whole frames and a stray byte.
    // The header still announces 8.
    bytes.resize(bytes.size() - 3);
    auto clip = AudioClip::FromWav(bytes, nullptr);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2);
}

TEST(AudioClipTest, LoadsAsWavAssetKind) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "audio");
    auto good = WavBytes::Pcm16(std::vector<int16_t>(441, 0), 1, 44100).Build();
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(dir.path() / "audio/Beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size()));
    std::ofstream(dir.path() / "audio/Broken.wav") << "not a wav";

    ComponentRegistry registry;
    AssetDatabase db(dir.path(), registry);
    std::vector<ContentFault> faults;
    db.SetFaultSink([&](const ContentFault& f) { faults.push_back(f); });
    AudioClip::RegisterKind(db);

    const AudioClip* beep = db.Load<AudioClip>("audio/Beep");
    ASSERT_TRUE(beep);
    // 441 frames at 44100 Hz last 0.01 s.
    EXPECT_NEAR(beep->length(), 0.01f, 1e-5f);
    std::string error;
    EXPECT_FALSE(db.Load<AudioClip>("audio/Broken", &error));
    EXPECT_NE(error.find("bad WAV"), std::string::npos) << error;
    EXPECT_FALSE(db.Load<AudioClip>("audio/Missing", &error));
}

} // namespace
} // namespace engine::test

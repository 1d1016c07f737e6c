/*
 * Builds small WAV files for the audio tests: a factory fills in header fields and sample bytes, a
 * test may then spoil a field, and Build writes the chunks in order. Fields are not checked
 * against each other, which is what lets a test produce a contradictory file.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// A WAV file in memory, built the way the tests need it (also broken on purpose).
struct WavBytes {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::vector<uint8_t> data;
    bool withData = true;

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> out;
        // WAV numbers are little-endian: 0x1234 becomes 34 12.
        auto u16 = [&](uint16_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); };
        auto u32 = [&](uint32_t v) { u16(uint16_t(v)), u16(uint16_t(v >> 16)); };
        auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
        tag("RIFF");
        u32(0);
        tag("WAVE");
        tag("fmt ");
        // Size of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
        u32(16);
        u16(format);
        u16(channels);
        u32(rate);
        u32(rate * channels * bits / 8);
        u16(uint16_t(channels * bits / 8));
        u16(bits);
        if (withData) {
            tag("data");
            u32(uint32_t(data.size()));
            out.insert(out.end(), data.begin(), data.end());
        }
        return out;
    }
    // Samples are interleaved values, not frames: four values in two channels make two frames.
    static WavBytes Pcm16(std::vector<int16_t> samples, uint16_t channels = 1, uint32_t rate = 22050) {
        WavBytes w;
        w.channels = channels;
        w.rate = rate;
        w.data.resize(samples.size() * 2);
        std::memcpy(w.data.data(), samples.data(), w.data.size());
        return w;
    }
    static WavBytes Float32(std::vector<float> samples, uint16_t channels, uint32_t rate) {
        WavBytes w;
        // Format 3 is IEEE float; 1 is integer PCM.
        w.format = 3;
        w.bits = 32;
        w.channels = channels;
        w.rate = rate;
        w.data.resize(samples.size() * 4);
        std::memcpy(w.data.data(), samples.data(), w.data.size());
        return w;
    }
};

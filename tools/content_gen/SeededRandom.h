#pragma once

#include <cstdint>

// A small generator whose sequence is fixed by this code alone (the standard distributions
// may differ between libraries), so generated levels come out the same everywhere.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo .. hi - 1.
    int Int(int lo, int hi) {
        return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
    }
    // lo .. hi in steps of 0.1 (whole tenths keep the written numbers short).
    float Tenths(float lo, float hi) {
        const int a = static_cast<int>(lo * 10.0f + (lo < 0 ? -0.5f : 0.5f));
        const int b = static_cast<int>(hi * 10.0f + (hi < 0 ? -0.5f : 0.5f));
        return static_cast<float>(Int(a, b + 1)) / 10.0f;
    }
    bool Percent(int chance) { return Int(0, 100) < chance; }

private:
    uint64_t state_;
};

// Writes the game's placeholder sounds into content/audio: small mono 16-bit WAV files at
// 22050 Hz, made from tones, sweeps and seeded noise so every run writes the same bytes.
//   synth_sounds <content dir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Turns a table of recipes into WAV files, one per row. For each row, main has the samples
// computed in memory as 16-bit values, then writes them behind a 44-byte header. Clips share no
// state: phase and noise seed start afresh for each one, so adding or reordering rows leaves the
// other files unchanged. The sample rate sets both the frame count and the header fields, so pitch
// and length stay right if it changes.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// What a clip is made of: a tone sweeping from f0 to f1, some noise, a decay, and for music a
// note pattern played over the length.
struct Recipe {
    const char* name;
    double seconds;
    double f0, f1;
    double noise;                // 0..1 share of noise
    double decay;                // per second; 0 keeps the level
    int wave;                    // 0 sine, 1 square, 2 triangle
    // When set, the pattern replaces both the sweep to f1 and the decay. Digits reach 0 to 9
    // semitones above f0.
    const char* notes = nullptr; // semitones from f0, one per beat ('.' rest), loops seamlessly
};

// The name becomes the file name, so two rows with the same name would overwrite each other.
const Recipe kRecipes[] = {
    {"ClickBtn", 0.06, 1800, 1200, 0.1, 40, 0},
    {"FootStep", 0.5, 90, 60, 0.7, 0, 0, "0.0."},
    {"Revive", 0.6, 400, 900, 0.0, 2, 2},
    {"Reward", 0.5, 880, 1320, 0.0, 3, 2},
    {"SpinWheel", 1.0, 600, 600, 0.2, 1, 1, "02470247"},
    {"Win", 0.9, 523, 523, 0.0, 1.5, 2, "0479"},
    {"Lose", 0.9, 392, 392, 0.0, 1.5, 2, "9740"},
    {"Lobby", 2.0, 262, 262, 0.0, 0, 2, "0.4.7.4.5.9.7.4."},
    {"HalloweenLobby", 2.0, 220, 220, 0.0, 0, 1, "0.3.6.3.5.8.6.3."},
    {"HalloweenBgs", 2.0, 196, 196, 0.05, 0, 1, "03060306"},
    {"Bgs1", 2.0, 294, 294, 0.0, 0, 2, "0477045704770457"},
    {"Bgs2", 2.0, 330, 330, 0.0, 0, 0, "0.2.4.7.9.7.4.2."},
    {"Bgs3", 2.0, 247, 247, 0.0, 0, 1, "00770055"},
    {"OverTime", 0.15, 1000, 1000, 0.0, 15, 1},
    {"UpgradeFx", 0.4, 500, 1500, 0.0, 4, 2},
    {"MineExplode", 0.7, 120, 30, 0.9, 5, 0},
    {"FireExtinguished", 0.5, 0, 0, 1.0, 6, 0},
    {"ObjectExploded", 0.6, 150, 40, 0.85, 6, 0},
    {"CollectCoin", 0.15, 1320, 1760, 0.0, 12, 2},
    {"CollectSpeed", 0.3, 600, 1800, 0.1, 6, 0},
    {"BuildingCollision", 0.5, 80, 40, 0.8, 6, 1},
    {"BulletExplosion", 0.4, 200, 50, 0.8, 8, 0},
    {"PumpkinExplosion", 0.35, 300, 90, 0.6, 9, 2},
    {"EnemyDeath", 0.5, 500, 150, 0.1, 4, 2},
    {"EnemyInjured", 0.2, 700, 400, 0.1, 10, 2},
    {"EnemyAttack", 0.3, 160, 260, 0.3, 6, 1},
    {"EnemyFootStep1", 0.12, 110, 70, 0.6, 20, 0},
    {"EnemyFootStep2", 0.12, 130, 80, 0.6, 20, 0},
    {"BulletReload", 0.25, 900, 500, 0.5, 10, 1},
    {"BulletSlowmo", 1.0, 300, 80, 0.2, 1.5, 0},
    {"GunNormal", 0.25, 400, 100, 0.7, 14, 0},
    {"GunCannon", 0.5, 120, 40, 0.7, 7, 0},
    {"GunBazooka", 0.6, 220, 60, 0.6, 5, 1},
    {"GunPlasma", 0.35, 1400, 300, 0.1, 8, 2},
    {"HostageDeathHit", 0.4, 800, 300, 0.0, 5, 2},
    {"HostageDeathFall", 0.6, 600, 120, 0.2, 4, 2},
};

double Wave(int wave, double phase) {
    const double s = std::sin(phase);
    if (wave == 1)
        return s >= 0 ? 0.6 : -0.6;
    // asin undoes sin only within a quarter turn either side of zero, which folds the phase into a
    // triangle; 2/pi scales it to -1..1. A phase of pi/4 gives 0.5.
    if (wave == 2)
        return 2.0 / kPi * std::asin(s);
    return s;
}

std::vector<int16_t> Synthesise(const Recipe& r) {
    // Part frames are dropped: 0.35 s gives 7717 frames, not 7717.5.
    const int frames = static_cast<int>(r.seconds * kRate);
    std::vector<int16_t> out(static_cast<std::size_t>(frames));
    uint32_t seed = 0x1234567u;
    double phase = 0.0;
    const std::string notes = r.notes ? r.notes : "";
    const int beats = notes.empty() ? 1 : static_cast<int>(notes.size());
    // Must not come out as 0, since the loop divides by it: a pattern needs no more notes than the
    // clip has frames.
    const int beatFrames = frames / beats;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = r.f0 + (r.f1 - r.f0) * (static_cast<double>(i) / frames);
        double envelope = r.decay > 0 ? std::exp(-r.decay * t) : 1.0;
        if (!notes.empty()) {
            // The division above rounds down, so leftover frames go to the last beat. With 44100
            // frames and 16 beats a beat is 2756 frames, and frame 44096 would land in beat 16
            // without the min.
            const int beat = std::min(i / beatFrames, beats - 1);
            const char n = notes[static_cast<std::size_t>(beat)];
            const double inBeat = static_cast<double>(i - beat * beatFrames) / kRate;
            // Each note is struck anew and fades within its beat; a rest is silent.
            envelope = n == '.' ? 0.0 : std::exp(-6.0 * inBeat);
            // Twelve semitones double the frequency: '7' over 262 Hz gives about 393 Hz.
            if (n != '.')
                f = r.f0 * std::pow(2.0, (n - '0') / 12.0);
        }
        // Phase is summed step by step rather than computed as f * t, so the wave stays continuous
        // when the frequency changes.
        phase += 2.0 * kPi * f / kRate;
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed are scaled to -1 up to just under 1.
        const double noise = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        double v = (1.0 - r.noise) * Wave(r.wave, phase) + r.noise * noise;
        // Short ramps at both ends: no click at the start, and loops join smoothly.
        const double edge = std::min({1.0, t / 0.005, (r.seconds - t) / 0.005});
        // Halving keeps peaks near 16384, so the clamp below is only a guard.
        v *= 0.5 * envelope * edge;
        out[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 is written as 34 12.
void Put16(std::ofstream& o, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    o.write(b, 2);
}
void Put32(std::ofstream& o, uint32_t v) {
    Put16(o, static_cast<uint16_t>(v & 0xFFFF));
    Put16(o, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
    std::ofstream o(path, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    o.write("RIFF", 4);
    // Counts all that follows this field: 36 header bytes plus the samples. ClickBtn has 1323
    // frames, so 2646 data bytes and 2682 here.
    Put32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    // Format 1 is uncompressed PCM; then follow one channel, the frame rate, bytes per second,
    // bytes per frame and bits per sample. Stereo or another sample width would change several of
    // these together.
    Put16(o, 1);
    Put16(o, 1);
    Put32(o, kRate);
    Put32(o, kRate * 2);
    Put16(o, 2);
    Put16(o, 16);
    o.write("data", 4);
    Put32(o, dataBytes);
    for (int16_t s : samples)
        Put16(o, static_cast<uint16_t>(s));
    // A failed open makes the writes above do nothing and leaves the stream false here.
    return static_cast<bool>(o);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth_sounds <content dir>\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "audio";
    std::error_code ec;
    // A folder that already exists is not an error, so the tool can be run again over its own
    // output.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "synth_sounds: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Recipe& r : kRecipes) {
        // Stops at the first failure; clips already written stay in place.
        if (!WriteWav(dir / (std::string(r.name) + ".wav"), Synthesise(r))) {
            std::fprintf(stderr, "synth_sounds: cannot write %s\n", r.name);
            return 1;
        }
    }
    std::printf("wrote %zu clips to %s\n", std::size(kRecipes), dir.c_str());
    return 0;
}
